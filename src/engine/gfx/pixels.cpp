/*
 * Draws a frame's jobs into memory, four pixels at a time in the row loops where SSE2 is there.
 * draw_pixel_frame hands the frame to the Crew, whose threads and caller take bands of it;
 * draw_band clears a band, then runs the jobs in order, cut to that band, through fill, copy or
 * map. These go row by row and blend premultiplied texels over the pixels. Bands share no pixels,
 * so drawing them needs no lock, but the Crew holds the state of a single frame: one must be done
 * before the next is asked for.
 */
#include "engine/gfx/pixels.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint32_t kAlpha = 0xFF000000u, kTwoChannels = 0x00FF00FFu;

// x / 255, rounded, for x up to 255 * 255.
constexpr std::uint32_t by_255(std::uint32_t x) {
    // Adding x >> 8 makes the shift by 8 act as a division by 255. For 255 * 255 = 65025: 65153 +
    // 254 = 65407, and 65407 >> 8 = 255.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// A channel's factor, out of 256, that multiplies it as the tint does: its colour and its alpha, as the texels are
// premultiplied.
struct Factors {
    // Factors run to 256, not 255, so that a full tint leaves a channel as it was after the shift
    // by 8. An alpha of 255 becomes 255 + 1 = 256, one of 128 becomes 129, and 0 stays 0.
    std::uint32_t b, g, r, a;
    explicit Factors(Tint tint)
        : b(by_255(tint.b * tint.a * 256u / 255u)),
          g(by_255(tint.g * tint.a * 256u / 255u)),
          r(by_255(tint.r * tint.a * 256u / 255u)),
          a(tint.a + (tint.a >> 7)) {}
};

std::uint32_t tinted(std::uint32_t texel, const Factors& k) {
    const auto channel = [&](int shift, std::uint32_t factor) { return ((texel >> shift & 255) * factor + 128) >> 8; };
    return channel(0, k.b) | channel(8, k.g) << 8 | channel(16, k.r) << 16 | channel(24, k.a) << 24;
}

// A premultiplied texel over a pixel.
std::uint32_t over(std::uint32_t texel, std::uint32_t pixel) {
    // The share of the pixel that shows through, out of 255. The two early returns give what the
    // blend would, without its multiplications.
    const std::uint32_t clear = 255 - (texel >> 24);
    if (clear == 0) return texel;
    if (clear == 255) return pixel;
    // Two channels are blended in one multiplication, each with 16 bits to itself. The largest
    // sum, 65025 + 128 + 254 = 65407, still fits, so nothing carries into the neighbour.
    std::uint32_t blue_red = (pixel & kTwoChannels) * clear, alpha_green = (pixel >> 8 & kTwoChannels) * clear;
    blue_red = (blue_red + 0x00800080u + (blue_red >> 8 & kTwoChannels)) >> 8 & kTwoChannels;
    alpha_green = (alpha_green + 0x00800080u + (alpha_green >> 8 & kTwoChannels)) >> 8 & kTwoChannels;
    // No channel overflows as long as the texel is premultiplied: its colours are at most its
    // alpha, and what is left of the pixel is at most 255 less that alpha.
    return texel + (blue_red | alpha_green << 8);
}

#if defined(__SSE2__)

// In 16-bit lanes: blue, green, red and alpha of two pixels.
__m128i low_half(__m128i pixels) {
    return _mm_unpacklo_epi8(pixels, _mm_setzero_si128());
}
__m128i high_half(__m128i pixels) {
    return _mm_unpackhi_epi8(pixels, _mm_setzero_si128());
}

// The same sum as by_255, in eight lanes. It can pass 32767, so the lanes count as unsigned and
// the shifts must be logical ones.
__m128i lanes_by_255(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

__m128i over_lanes(__m128i texels, __m128i pixels) {
    // Lane 3 of each half is that pixel's alpha; 0xFF picks it for all four lanes, so that one
    // multiplication serves every channel.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(texels, 0xFF), 0xFF);
    const __m128i clear = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(texels, lanes_by_255(_mm_mullo_epi16(pixels, clear)));
}

// The lanes hold the largest case, 255 * 256 + 128 = 65408, as unsigned numbers.
__m128i tinted_lanes(__m128i texels, __m128i factors) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(texels, factors), _mm_set1_epi16(128)), 8);
}

bool all_clear(__m128i texels) {
    return _mm_movemask_epi8(_mm_cmpeq_epi32(texels, _mm_setzero_si128())) == 0xFFFF;
}

bool all_opaque(__m128i texels) {
    const __m128i ones = _mm_set1_epi32(-1);
    // Every bit but the alpha's is set first, so a lane is all ones just when its alpha is 255.
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(texels, _mm_set1_epi32(~kAlpha)), ones)) == 0xFFFF;
}

__m128i factor_lanes(const Factors& k) {
    const auto b = static_cast<short>(k.b), g = static_cast<short>(k.g), r = static_cast<short>(k.r),
               a = static_cast<short>(k.a);
    return _mm_setr_epi16(b, g, r, a, b, g, r, a);
}

#endif

// Texels over a row of pixels, tinted unless `k` is none.
void copy_row(std::uint32_t* to, const std::uint32_t* from, int count, const Factors* k) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i factors = k ? factor_lanes(*k) : _mm_setzero_si128();
    // Loads and stores are the unaligned kind, as a row may start at any pixel.
    for (; i + 4 <= count; i += 4) {
        __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        if (all_clear(texels)) continue;
        auto* out = reinterpret_cast<__m128i*>(to + i);
        // Opaque texels replace the pixels outright, but only untinted: a tint's alpha could let
        // the pixels show through.
        if (!k && all_opaque(texels)) {
            _mm_storeu_si128(out, texels);
            continue;
        }
        const __m128i pixels = _mm_loadu_si128(out);
        __m128i low = low_half(texels), high = high_half(texels);
        if (k) low = tinted_lanes(low, factors), high = tinted_lanes(high, factors);
        _mm_storeu_si128(out, _mm_packus_epi16(over_lanes(low, low_half(pixels)), over_lanes(high, high_half(pixels))));
    }
#endif
    // The last three pixels at most, or the whole row without SSE2. Testing for 0 is enough to
    // find clear texels, as premultiplied() turns every clear pixel into 0.
    for (; i < count; ++i) {
        if (from[i] != 0) to[i] = over(k ? tinted(from[i], *k) : from[i], to[i]);
    }
}

void fill_row(std::uint32_t* to, int count, std::uint32_t colour) {
    // The colour is premultiplied already, so an opaque one is stored as it is.
    if (colour >> 24 == 255) return std::fill(to, to + count, colour);
    int i = 0;
#if defined(__SSE2__)
    const __m128i texels = low_half(_mm_set1_epi32(static_cast<int>(colour)));
    for (; i + 4 <= count; i += 4) {
        auto* out = reinterpret_cast<__m128i*>(to + i);
        const __m128i pixels = _mm_loadu_si128(out);
        _mm_storeu_si128(out,
                         _mm_packus_epi16(over_lanes(texels, low_half(pixels)), over_lanes(texels, high_half(pixels))));
    }
#endif
    for (; i < count; ++i) to[i] = over(colour, to[i]);
}

std::uint32_t* row_of(const PixelTarget& target, int y) {
    return target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
}

void fill(const PixelTarget& target, const PixelJob& job) {
    const PixelBox box = job.box.cut_to(job.clip);
    if (box.empty() || job.tint.a == 0) return;
    const Tint& t = job.tint;
    // The tint is plain, so its colours are multiplied by its alpha here, as over() expects.
    const std::uint32_t colour =
        static_cast<std::uint32_t>(t.a) << 24 | by_255(t.r * t.a) << 16 | by_255(t.g * t.a) << 8 | by_255(t.b * t.a);
    for (int y = box.top; y < box.bottom; ++y) fill_row(row_of(target, y) + box.left, box.right - box.left, colour);
}

void copy(const PixelTarget& target, const PixelJob& job) {
    // Only the texels that there are: the box goes no farther than the part within them.
    const PixelBox part = job.part.cut_to({0, 0, job.texels.width, job.texels.height});
    // Each side of the box moves by as much as that side of the part did. If the part starts at -2
    // and is cut to 0, the box starts 2 pixels farther right, and the remaining texels stay where
    // they were.
    const PixelBox within{job.box.left + part.left - job.part.left, job.box.top + part.top - job.part.top,
                          job.box.right + part.right - job.part.right, job.box.bottom + part.bottom - job.part.bottom};
    const PixelBox box = within.cut_to(job.clip);
    if (box.empty() || job.tint.a == 0) return;
    const Factors factors(job.tint);
    // A white tint changes nothing; passing none spares the multiplication and allows the opaque
    // shortcut in copy_row.
    const Factors* k = job.tint.white() ? nullptr : &factors;
    const Texels& texels = job.texels;
    // The texel column under the box's left side. With the part at 10, its box at 100 and a clip
    // from 103, it is 10 + 103 - 100 = 13.
    const int left = job.part.left + box.left - job.box.left, width = box.right - box.left;
    for (int y = box.top; y < box.bottom; ++y) {
        const int row = job.part.top + y - job.box.top;
        int first = left, end = left + width;
        if (texels.runs) {
            // Clear margins are left out. Runs count columns from the bitmap's left side, as first
            // and end do, and a clear row's run leaves nothing between them.
            first = std::max<int>(first, texels.runs[row].first);
            end = std::min<int>(end, texels.runs[row].end);
        }
        if (first >= end) continue;
        copy_row(row_of(target, y) + box.left + (first - left), texels.pixels + row * texels.pitch + first, end - first,
                 k);
    }
}

// Narrows the pixels [first, end) of a row to those at whose centre `from + step * x` lies in [low, high).
void narrow(float from, float step, float low, float high, float& first, float& end) {
    // Along a row that does not move on this axis, either all pixels pass or none; this also keeps
    // the divisions below from dividing by zero.
    if (step == 0) {
        if (from < low || from >= high) end = first;
        return;
    }
    float a = (low - from) / step, b = (high - from) / step;
    if (step < 0) std::swap(a, b);
    // With from = -1.5, step = 0.5 and the range [0, 10), a = 3 and b = 23: pixel 3 lies at 0 and
    // is kept, pixel 23 lies at 10 and is not. The ends only ever move inwards, so they stay
    // within the box they came from.
    first = std::max(first, std::ceil(a));
    end = std::min(end, std::ceil(b));
}

// Texel coordinates in 16.16 fixed point, between the texels' centres, held to the bitmap.
struct Sample {
    int x0, x1, y0, y1, fx, fy;  // fractions out of 128
};

Sample sample_at(std::int64_t across, std::int64_t down, int width, int height) {
    // Held while still 64 bits wide, so that the conversion to int cannot overflow. At the last
    // column or row x1 or y1 repeats x0 or y0, and nothing beyond the bitmap is read.
    const auto x = static_cast<int>(std::clamp<std::int64_t>(across, 0, (width - 1) << 16));
    const auto y = static_cast<int>(std::clamp<std::int64_t>(down, 0, (height - 1) << 16));
    const int x0 = x >> 16, y0 = y >> 16;
    // Shifting by 9 leaves 7 bits of fraction. For 2.5, or 163840, x0 is 2, x1 is 3 and fx is 320
    // & 127 = 64, half of 128.
    return {x0, std::min(x0 + 1, width - 1), y0, std::min(y0 + 1, height - 1), x >> 9 & 127, y >> 9 & 127};
}

std::uint32_t filtered(const Texels& texels, const Sample& s) {
    const std::uint32_t* top = texels.pixels + s.y0 * texels.pitch;
    const std::uint32_t* bottom = texels.pixels + s.y1 * texels.pitch;
    const std::uint32_t top_left = top[s.x0], top_right = top[s.x1];
    const std::uint32_t bottom_left = bottom[s.x0], bottom_right = bottom[s.x1];
    // Most samples fall within one colour, or where all is clear.
    if (top_left == top_right && top_left == bottom_left && top_left == bottom_right) return top_left;
#if defined(__SSE2__)
    const auto pair = [](std::uint32_t left, std::uint32_t right) {
        return low_half(
            _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(left)), _mm_cvtsi32_si128(static_cast<int>(right))));
    };
    // Mixes down first, for the left and right texels together, then across. Fractions out of 128
    // keep the largest product, 255 * 127 = 32385, within a signed 16-bit lane; the arithmetic
    // shift keeps the sign when the second texel is the darker.
    const __m128i upper = pair(top_left, top_right), lower = pair(bottom_left, bottom_right);
    const __m128i across = _mm_add_epi16(
        upper,
        _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(lower, upper), _mm_set1_epi16(static_cast<short>(s.fy))), 7));
    // Brings the right texel's lanes down beside the left's. Only the low pixel of the result is
    // used.
    const __m128i right = _mm_srli_si128(across, 8);
    const __m128i mixed = _mm_add_epi16(
        across,
        _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(right, across), _mm_set1_epi16(static_cast<short>(s.fx))), 7));
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, mixed)));
#else
    const auto mix = [](std::uint32_t a, std::uint32_t b, int f) {
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const int from = static_cast<int>(a >> shift & 255), to = static_cast<int>(b >> shift & 255);
            out |= static_cast<std::uint32_t>(from + ((to - from) * f >> 7)) << shift;
        }
        return out;
    };
    return mix(mix(top_left, bottom_left, s.fy), mix(top_right, bottom_right, s.fy), s.fx);
#endif
}

// A parallelogram of texels, filtered: each pixel whose centre falls within the texels shown takes the texels around
// that point.
void map(const PixelTarget& target, const PixelJob& job) {
    const Texels& texels = job.texels;
    if (job.tint.a == 0 || texels.width <= 0 || texels.height <= 0) return;
    // Held to the clip, and to whole numbers, however far off or unbounded what it reaches.
    const auto held = [](float value, float low, float high) {
        // The order of the comparisons matters: a NaN fails the first and becomes low, where
        // std::clamp would hand it on to the conversion to int.
        return value > low ? (value < high ? value : high) : low;
    };
    // This gives only the bounds of the slanted shape; narrow() finds its true ends in each row.
    const Rect drawn = job.texel_of.inverse()(job.shown);
    const PixelBox& clip = job.clip;
    const auto side = [&](float value, int low, int high) {
        return static_cast<int>(held(value, static_cast<float>(low), static_cast<float>(high)));
    };
    const PixelBox box{
        side(std::floor(drawn.min.x), clip.left, clip.right), side(std::floor(drawn.min.y), clip.top, clip.bottom),
        side(std::ceil(drawn.max.x), clip.left, clip.right), side(std::ceil(drawn.max.y), clip.top, clip.bottom)};
    if (box.empty()) return;
    const Factors factors(job.tint);
    const bool white = job.tint.white();
    const Affine& texel_of = job.texel_of;
    const Vec2 step = texel_of.x;
    constexpr float kFarthest = 1e9f;
    // The limit keeps fixed numbers near 6.6e13, which leaves 64 bits ample room for adding a step
    // at every column.
    const auto fixed = [&](float value) { return std::llround(held(value, -kFarthest, kFarthest) * 65536.0); };
    const std::int64_t step_x = fixed(step.x), step_y = fixed(step.y);
    for (int y = box.top; y < box.bottom; ++y) {
        // The texel point under the centre of the row's pixel 0. It is worked out afresh for each
        // row, so rounding in the fixed-point steps does not build up from row to row.
        const Vec2 start = texel_of(Vec2(0, static_cast<float>(y) + 0.5f)) + step * 0.5f;
        auto first = static_cast<float>(box.left), end = static_cast<float>(box.right);
        narrow(start.x, step.x, job.shown.min.x, job.shown.max.x, first, end);
        narrow(start.y, step.y, job.shown.min.y, job.shown.max.y, first, end);
        if (first >= end) continue;
        // Texel centres lie at halves, while sample_at counts from the first centre. Point 2.5
        // becomes 2.0, which is texel 2 unmixed.
        const Vec2 at = start + step * first - 0.5f;
        std::int64_t x = fixed(at.x), v = fixed(at.y);
        std::uint32_t* out = row_of(target, y);
        for (int column = static_cast<int>(first); column < static_cast<int>(end); ++column) {
            std::uint32_t texel = filtered(texels, sample_at(x, v, texels.width, texels.height));
            // Stepped before the clear texels are skipped, or the rest of the row would shift.
            x += step_x, v += step_y;
            if (texel == 0) continue;
            if (!white) texel = tinted(texel, factors);
            out[column] = over(texel, out[column]);
        }
    }
}

void draw_band(const PixelTarget& target, std::span<const PixelJob> jobs, const PixelBox& band) {
    for (int y = band.top; y < band.bottom; ++y) std::fill_n(row_of(target, y) + band.left, band.right - band.left, 0);
    // A copy of the job, as its clip is cut to this band while other threads read the same list.
    for (PixelJob job : jobs) {
        job.clip = job.clip.cut_to(band);
        if (job.clip.empty()) continue;
        switch (job.kind) {
            case PixelJob::Kind::Fill: fill(target, job); break;
            case PixelJob::Kind::Copy: copy(target, job); break;
            case PixelJob::Kind::Map: map(target, job); break;
        }
    }
}

// Threads that draw bands of a frame beside the one that asks. The frame is cut into more bands than there are threads,
// which take them in turn, so that a busy band holds up none.
class Crew {
public:
    static constexpr int kMostThreads = 3;
    static constexpr int kRowsPerBand = 48;

    // One a process: threads do not outlive a fork.
    static Crew& ours() {
        // A plain pointer, so no destructor runs at exit. In a forked copy that would wait for
        // threads which only the parent has, and so would a draw by the old crew.
        static Crew* crew = nullptr;
        static pid_t owner = 0;
        if (!crew || owner != getpid()) crew = new Crew, owner = getpid();  // a forked copy's is left as it stands
        return *crew;
    }

    void draw(const PixelTarget& target, std::span<const PixelJob> jobs) {
        // Rounded up: 100 rows make 3 bands, the last with 4 rows.
        const int bands = (target.height + kRowsPerBand - 1) / kRowsPerBand;
        if (bands <= 1 || threads_.empty()) return draw_band(target, jobs, {0, 0, target.width, target.height});
        {
            // The frame is set up under the lock, and the threads read round_ under it too, so one
            // that sees the new round also sees the rest.
            const std::lock_guard lock(mutex_);
            target_ = target, jobs_ = jobs, bands_ = bands;
            next_band_ = 0;
            busy_ = static_cast<int>(threads_.size());
            ++round_;
        }
        wake_.notify_all();
        take_bands();
        std::unique_lock lock(mutex_);
        // Waits for every thread to report, even one that woke too late to get a band. Otherwise
        // it could still be reading the jobs after the caller has dropped them, or take a band of
        // the next frame with this one's data.
        done_.wait(lock, [&] { return busy_ == 0; });
    }

private:
    Crew() {
        // The caller draws too, so one core is left for it. hardware_concurrency may answer 0,
        // which gives -1 and no threads.
        const int spare = static_cast<int>(std::thread::hardware_concurrency()) - 1;
        for (int i = 0; i < std::min(spare, kMostThreads); ++i) {
            threads_.emplace_back([this](const std::stop_token& stop) { work(stop); });
        }
    }

    void take_bands() {
        // The atomic increment gives each band to one thread. The counter runs past bands_ at the
        // end, and the next draw resets it.
        for (int band = next_band_++; band < bands_; band = next_band_++) {
            draw_band(target_, jobs_,
                      {0, band * kRowsPerBand, target_.width, std::min(target_.height, (band + 1) * kRowsPerBand)});
        }
    }

    void work(const std::stop_token& stop) {
        // Both seen and round_ start at 0, so a thread that starts up only after the first draw
        // was announced still joins in.
        for (std::uint64_t seen = 0;;) {
            {
                std::unique_lock lock(mutex_);
                // False when a stop is asked for with no new round, as the jthread destructor
                // does.
                if (!wake_.wait(lock, stop, [&] { return round_ != seen; })) return;
                seen = round_;
            }
            take_bands();
            const std::lock_guard lock(mutex_);
            if (--busy_ == 0) done_.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable_any wake_, done_;
    std::uint64_t round_ = 0;
    int busy_ = 0;
    PixelTarget target_;
    std::span<const PixelJob> jobs_;
    int bands_ = 0;
    std::atomic<int> next_band_ = 0;
    std::vector<std::jthread> threads_;  // last, so that they stop before the rest goes
};

}  // namespace

std::uint32_t premultiplied(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 255) return pixel;
    // Whatever colour a clear pixel had is dropped, so that clear texels are equal to 0, the value
    // that copy_row and texel_runs test for.
    if (alpha == 0) return 0;
    return alpha << 24 | by_255((pixel >> 16 & 255) * alpha) << 16 | by_255((pixel >> 8 & 255) * alpha) << 8 |
           by_255((pixel & 255) * alpha);
}

std::vector<TexelRun> texel_runs(const std::uint32_t* pixels, int pitch, int width, int height) {
    std::vector<TexelRun> runs(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        // Only the ends are trimmed: for clear, clear, A, clear, B, clear the run is [2, 5). A
        // clear row gives first = end = width. Widths must fit in 16 bits.
        int first = 0, end = width;
        while (first < end && row[first] == 0) ++first;
        while (end > first && row[end - 1] == 0) --end;
        runs[y] = {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(end)};
    }
    return runs;
}

void draw_pixel_frame(const PixelTarget& target, std::span<const PixelJob> jobs) {
    Crew::ours().draw(target, jobs);
}
