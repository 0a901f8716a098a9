/*
 * Turns pictures, boxes, rings and text into textured quads. Each call picks a raster size, finds
 * or makes the bitmap for it in a cache of regions, and passes quads on in window pixels. There
 * two paths part: with a hardware renderer, quads gather in a batch that is flushed when the
 * texture or the clip changes; with the software renderer, they become pixel jobs that are drawn
 * into one locked texture at the end of the frame. Drawing belongs between begin_frame and
 * end_frame, and uses the transform, lasting scale and tint that are set at the time of the call.
 */
#include "engine/gfx/painter.h"

#include <SDL2/SDL.h>

#include <array>
#include <map>
#include <unordered_map>

#include "engine/gfx/pixels.h"
#include "engine/gfx/raster.h"

namespace {

constexpr int kPageSide = 1024;
// A bitmap with a longer side than this gets a texture or sheet of its own.
constexpr int kLargestOnPage = 400;
// For a window up to 720 pixels high; the limit grows with taller ones.
constexpr std::size_t kMostPages = 10;
constexpr int kLargestSide = 4096;
constexpr int kFramesToKeepLarge = 240;
// A picture drawn at one size for this many frames on end is rasterised at that size: scaled copies are slow, and
// blur. Until then, and while its size is tweened, it is rasterised at one of the scale steps.
constexpr int kFramesToSettle = 10;
// Scaled things are rasterised at these steps only, so that a tween does not fill the atlases.
constexpr std::array kScaleSteps = {0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f, 3.0f, 4.0f};
// Sizes that follow a growing gauge or a resized window would each cost a texture.
constexpr int kLargestExactRadius = 48;

using Texture = std::shared_ptr<SDL_Texture>;

// Premultiplied texels in memory, in place of a texture when the painter draws the pixels itself.
struct Sheet {
    std::vector<std::uint32_t> pixels;
    // In pixels, not bytes.
    int pitch = 0;
};

// Where one bitmap lies in a page or in a texture of its own. It shares ownership of that storage.
struct Region {
    Texture texture;  // none for an empty bitmap, or when drawn in memory
    // In the coordinates of the whole texture or sheet, without the clear border.
    Rect texels;
    // Turn texels into the 0 to 1 coordinates of the renderer; on a page, 1/1024 each.
    float per_texel_x = 0, per_texel_y = 0;
    Vec2 offset{0};
    bool own_texture = false;
    std::int64_t last_used = 0;
    std::shared_ptr<Sheet> sheet;  // instead of the texture
    std::vector<TexelRun> runs;

    bool drawable() const { return texture || sheet; }
    // Needs a sheet. The result points into the sheet and into runs, so the region must stay in
    // place until the jobs that hold it are drawn. The map of regions allows this: its elements do
    // not move when others are added.
    Texels in_memory() const {
        const glm::ivec2 corner = texels.min, size = texels.size();
        return {sheet->pixels.data() + corner.y * sheet->pitch + corner.x, sheet->pitch, size.x, size.y, runs.data()};
    }
};

// Says all that a bitmap depends on. For a picture, a is the height; for a disc, a is the radius
// and b the line; for a glyph, they are code, size and outline.
struct Key {
    const void* source;  // a drawing, or the mark of a kind of bitmap
    int a, b, c;
    bool coloured = false;     // a white bitmap put in a colour, ...
    std::uint32_t colour = 0;  // ... red in the low byte, alpha in the high
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& key) const {
        return std::hash<const void*>()(key.source) ^ (key.a * 0x9E3779B1u + key.b * 0x85EBCA77u + key.c * 0xC2B2AE3Du +
                                                       key.colour * 0x27D4EB2Fu + key.coloured);
    }
};

// A white bitmap in the colour of its key, as the renderer would colour it in copying.
Bitmap coloured(Bitmap bitmap, const Key& key) {
    if (!key.coloured) return bitmap;
    const std::uint32_t alpha = key.colour >> 24;
    // Only the coverage of the white pixel is kept, multiplied by the colour's alpha: coverage 128
    // at alpha 128 gives 64. The key's red, green and blue replace the rest.
    for (std::uint32_t& pixel : bitmap.pixels) pixel = (pixel >> 24) * alpha / 255 << 24 | (key.colour & 0xFFFFFFu);
    return bitmap;
}

// Only their addresses matter: they differ from each other and from that of any drawing, so the
// three kinds of key cannot meet.
constexpr char kGlyphMark = 0, kDiscMark = 0;

// Filled in shelves: each bitmap goes on the lowest shelf that suits its height.
struct Page {
    struct Shelf {
        int y, height, used;
    };
    Texture texture;
    std::shared_ptr<Sheet> sheet;
    std::vector<Shelf> shelves;
    int used = 0;

    std::optional<SDL_Rect> take(int width, int height) {
        auto shelf = std::ranges::find_if(shelves, [&](const Shelf& s) {
            // The upper limit keeps low bitmaps from wasting high shelves: one 30 high takes a
            // shelf of 30 to 48. Shelves are searched from the top of the page, in the order they
            // were opened.
            return s.height >= height && s.height <= height + height / 3 + 8 && s.used + width <= kPageSide;
        });
        if (shelf == shelves.end()) {
            // Heights go up to a multiple of 8, 30 to 32, so that later bitmaps of nearly the same
            // height can share the shelf. The width of a first bitmap is not checked here; upload
            // sends nothing wider than a page.
            const int rounded = (height + 7) / 8 * 8;
            if (used + rounded > kPageSide) return std::nullopt;
            shelf = shelves.insert(shelves.end(), {std::exchange(used, used + rounded), rounded, 0});
        }
        return SDL_Rect{std::exchange(shelf->used, shelf->used + width), shelf->y, width, height};
    }
};

// Textures hold alpha, red, green, blue from the high byte down: the order of the software renderer's surfaces, whose
// copies then need no reordering.
std::uint32_t texture_order(std::uint32_t pixel) {
    // Swaps red and blue and leaves alpha and green: 0x80112233 becomes 0x80332211.
    return (pixel & 0xFF00FF00u) | (pixel >> 16 & 0xFFu) | (pixel & 0xFFu) << 16;
}

std::vector<std::uint32_t> in_texture_order(const Bitmap& bitmap) {
    std::vector<std::uint32_t> pixels(bitmap.pixels.size());
    std::ranges::transform(bitmap.pixels, pixels.begin(), texture_order);
    return pixels;
}

// A clear border in the edge's own colours, so that filtering takes in neither a neighbour nor black.
std::vector<std::uint32_t> with_border(const Bitmap& bitmap) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(bitmap.width + 2) * (bitmap.height + 2));
    for (int y = -1; y <= bitmap.height; ++y) {
        for (int x = -1; x <= bitmap.width; ++x) {
            // Outside the bitmap this picks the nearest edge texel. It needs at least one column
            // and one row, which upload ensures by returning early on an empty bitmap.
            const int column = std::clamp(x, 0, bitmap.width - 1), row = std::clamp(y, 0, bitmap.height - 1);
            pixels.push_back(texture_order(bitmap.pixels[row * bitmap.width + column]) &
                             (column == x && row == y ? ~0u : 0xFFFFFFu));
        }
    }
    return pixels;
}

// Texels are whole but for rounding errors. A box on the window is cut as the renderer itself would cut it.
SDL_Rect whole_texels(const Rect& rect) {
    const glm::ivec2 corner = glm::round(rect.min), far = glm::round(rect.max);
    return {corner.x, corner.y, far.x - corner.x, far.y - corner.y};
}

SDL_Rect whole_pixels(const Rect& rect) {
    const auto cut = [](float pixels) {
        const float nearest = std::round(pixels);
        // A value within a thousandth of a whole number counts as that number, so 12.9996 gives
        // 13, where plain cutting would lose a pixel; 12.9 still gives 12.
        return static_cast<int>(std::abs(pixels - nearest) < 1e-3f ? nearest : pixels);
    };
    return {cut(rect.min.x), cut(rect.min.y), cut(rect.size().x), cut(rect.size().y)};
}

Uint8 to_byte(float channel) {
    // The half makes the cast round to the nearest: 0.5 becomes 128.
    return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255 + 0.5f);
}

int at_least_one(float pixels) {
    return std::max(1, static_cast<int>(std::lround(pixels)));
}

}  // namespace

struct Painter::State {
    SDL_Renderer* renderer;
    // With the software renderer the painter draws the pixels itself, into one texture that it hands over whole.
    bool software = false;
    Vec2 window{0};
    Rect clip;
    // Counts up in begin_frame. The ages of regions and sizes are measured against it.
    std::int64_t frame = 0;
    int quads = 0;
    // Belongs to the caller of record_quads, and must live for as long as it is set.
    std::vector<Rect>* recorded = nullptr;
    std::vector<Page> pages;
    std::unordered_map<Key, Region, KeyHash> regions;
    struct Seen {
        std::int64_t first = 0, last = 0;
    };
    std::unordered_map<Key, Seen, KeyHash> sizes;  // of pictures, as drawn
    // The texture of all the vertices that wait; a quad with another one flushes them first.
    SDL_Texture* batch_texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    Texture frame_texture;
    PixelTarget target;
    // Each holds raw pointers into regions, so no region may go between a quad and the end of its
    // frame.
    std::vector<PixelJob> jobs;

    explicit State(SDL_Renderer* made) : renderer(made) {
        SDL_RendererInfo info;
        software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }

    Texture make_texture(int width, int height, Uint32 format = SDL_PIXELFORMAT_ARGB8888,
                         SDL_TextureAccess access = SDL_TEXTUREACCESS_STATIC) const {
        // A shared pointer with its own deleter calls it for a null pointer too, hence the test. A
        // texture that could not be made is thus an empty pointer, and drawable() is false for its
        // region.
        Texture texture(SDL_CreateTexture(renderer, format, access, width, height),
                        [](SDL_Texture* made) { made ? SDL_DestroyTexture(made) : void(); });
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        return texture;
    }

    // In the texture's order, or premultiplied in memory.
    void put(Page& page, const SDL_Rect& place, const std::vector<std::uint32_t>& pixels) {
        if (!software) {
            SDL_UpdateTexture(page.texture.get(), &place, pixels.data(), place.w * 4);
            return;
        }
        Sheet& sheet = *page.sheet;
        for (int y = 0; y < place.h; ++y) {
            // The rows lie close together in the source but a pitch apart in the sheet, so they
            // are copied one at a time.
            std::ranges::transform(pixels.begin() + y * place.w, pixels.begin() + (y + 1) * place.w,
                                   sheet.pixels.begin() + (place.y + y) * sheet.pitch + place.x, premultiplied);
        }
    }

    // Sets either the texture or the sheet, never both; put and drawable() go by that.
    Page new_page(int width, int height) const {
        if (!software) return {make_texture(width, height)};
        return {nullptr, std::make_shared<Sheet>(
                             Sheet{std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height), width})};
    }

    Region upload(const Bitmap& bitmap) {
        // The empty region is cached like any other, so a glyph without a picture is not
        // rasterised again; quad passes over it.
        if (bitmap.pixels.empty()) return {};
        const Vec2 size(bitmap.width, bitmap.height);
        Region region;
        if (std::max(bitmap.width, bitmap.height) > kLargestOnPage) {
            Page own = new_page(bitmap.width, bitmap.height);
            put(own, {0, 0, bitmap.width, bitmap.height}, in_texture_order(bitmap));
            region = {own.texture, {{}, size}, 1 / size.x, 1 / size.y, bitmap.offset, true, 0, own.sheet};
        } else {
            std::optional<SDL_Rect> place;
            std::size_t page = 0;
            // Tries the pages in turn and adds one when all are full. The step also runs after a
            // place is found, so the chosen page is the one before: a place on page 0 leaves page
            // at 1. A new page has room for the largest bitmap allowed here, 402 by 402 with its
            // border, so the loop ends.
            for (; !place; ++page) {
                if (page == pages.size()) pages.push_back(new_page(kPageSide, kPageSide));
                place = pages[page].take(bitmap.width + 2, bitmap.height + 2);
            }
            Page& chosen = pages[page - 1];
            put(chosen, *place, with_border(bitmap));
            // Past the border, so that the region covers the bitmap alone.
            const Vec2 corner(place->x + 1, place->y + 1);
            region = {
                chosen.texture, {corner, corner + size}, 1.0f / kPageSide, 1.0f / kPageSide, bitmap.offset, false, 0,
                chosen.sheet};
        }
        if (region.sheet) {
            const Texels texels = region.in_memory();
            // Found once, when the bitmap is stored, and reused by each later copy.
            region.runs = texel_runs(texels.pixels, texels.pitch, texels.width, texels.height);
        }
        return region;
    }

    // Copies that need not be coloured are the quickest in memory. There a white glyph or box drawn in the same colour
    // for a while is rasterised in that colour, and copied white; one that fades or changes its colour is coloured in
    // copying.
    Key in_colour(Key key, Color& color) {
        if (!software) return key;
        Key coloured = key;
        coloured.coloured = true;
        // The alpha is part of the key, so a fade makes a new key at each step and does not
        // settle.
        coloured.colour = to_byte(color.r) | to_byte(color.g) << 8 | to_byte(color.b) << 16 |
                          static_cast<std::uint32_t>(to_byte(color.a)) << 24;
        if (!settled(coloured)) return key;
        // The bitmap now holds the colour and its alpha, so the caller must copy it white or both
        // would count twice.
        color = colors::kWhite;
        return coloured;
    }

    // Whether a picture has been drawn this high, or a bitmap so, in every frame for a while.
    bool settled(const Drawing& drawing, int height) { return settled(Key{&drawing, height, 0, 0}); }
    bool settled(const Key& key) {
        Seen& seen = sizes[key];
        // A gap of a frame starts the count again; more calls within one frame change nothing.
        // Something first drawn in frame 100, and in each one after it, settles in frame 110.
        if (seen.last < frame - 1) seen.first = frame;
        seen.last = frame;
        return frame - seen.first >= kFramesToSettle;
    }

    template <class Rasterise>
    const Region& region(Key key, Rasterise rasterise) {
        // Rasterises on a miss only. The reference holds until the region is erased, which happens
        // in begin_frame or in forget_textures.
        auto found = regions.find(key);
        if (found == regions.end()) found = regions.emplace(key, upload(rasterise())).first;
        found->second.last_used = frame;
        return found->second;
    }

    // Must run before the clip or the batch's texture changes, since the waiting vertices were
    // meant for the old ones.
    void flush() {
        if (vertices.empty()) return;
        SDL_RenderGeometry(renderer, batch_texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        vertices.clear();
        indices.clear();
    }

    void count(const Rect& box) {
        ++quads;
        if (recorded) recorded->push_back(box);
    }

    static Rect around(const std::array<Vec2, 4>& corners) {
        const auto [low, high] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
        const auto [top, bottom] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        return {{low, top}, {high, bottom}};
    }

    static Tint tint_of(Color color) {
        return {to_byte(color.r), to_byte(color.g), to_byte(color.b), to_byte(color.a)};
    }

    PixelJob job(PixelJob::Kind kind, Color color) const {
        const glm::ivec2 corner = clip.min, far = clip.max;
        // Jobs are drawn at the end of the frame, when the painter's clip may be another, so each
        // carries its own.
        return {.kind = kind, .tint = tint_of(color), .clip = {corner.x, corner.y, far.x, far.y}};
    }

    // Corners go clockwise from the top left.
    void quad(const Region& region, const Rect& texels, const std::array<Vec2, 4>& corners, Color color) {
        if (software) {
            mapped(region, texels, corners, color);
            return count(around(corners));
        }
        if (region.texture.get() != batch_texture) flush();
        batch_texture = region.texture.get();
        const SDL_Color bytes{to_byte(color.r), to_byte(color.g), to_byte(color.b), to_byte(color.a)};
        const int first = static_cast<int>(vertices.size());
        for (int i = 0; i < 4; ++i) {
            // Corners 1 and 2 are on the right, 2 and 3 at the bottom, to match the clockwise
            // order.
            const Vec2 texel(i == 1 || i == 2 ? texels.max.x : texels.min.x, i >= 2 ? texels.max.y : texels.min.y);
            vertices.push_back(
                {{corners[i].x, corners[i].y}, bytes, {texel.x * region.per_texel_x, texel.y * region.per_texel_y}});
        }
        // Two triangles that share the diagonal from corner 0 to corner 2.
        for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(first + corner);
        count(around(corners));
    }

    // Texels of a region, filtered onto the parallelogram of the corners, in memory.
    void mapped(const Region& region, const Rect& texels, const std::array<Vec2, 4>& corners, Color color) {
        const Vec2 size = texels.size();
        if (size.x <= 0 || size.y <= 0) return;
        // Counted from the region's own corner, because in_memory() starts there and not at the
        // corner of the sheet.
        const Vec2 from = texels.min - region.texels.min;
        const Vec2 across = (corners[1] - corners[0]) / size.x, down = (corners[3] - corners[0]) / size.y;
        // Takes texels to the window. If 10 texels cover 20 pixels, across is (2, 0); with from.x
        // at 3 the origin lies 6 pixels left of the first corner, so texel 3 lands on that corner.
        const Affine window_of{across, down, corners[0] - across * from.x - down * from.y};
        // A quad squeezed to a line covers nothing, and its map has no inverse.
        if (std::abs(window_of.determinant()) < 1e-9f) return;
        PixelJob added = job(PixelJob::Kind::Map, color);
        added.texels = region.in_memory();
        added.texel_of = window_of.inverse();
        added.shown = {from, from + size};
        jobs.push_back(added);
    }

    // Which way the texels of a quad are all alike, so that it may repeat them rather than stretch them.
    enum class Alike { None, Across, Down, White };

    // An upright quad on whole pixels, in memory. Only a copy of another size is filtered.
    void copy(const Region& region, const Rect& texels, const Rect& box, Color color, Alike alike) {
        // The middle of a filled box is solid, so no texels need to be read.
        if (alike == Alike::White) return fill(box, color);
        const SDL_Rect from = whole_texels(texels), to = whole_pixels(box);
        const glm::ivec2 origin = region.texels.min;
        const auto part = [&](int x, int y, int width, int height) {
            PixelJob added = job(PixelJob::Kind::Copy, color);
            added.texels = region.in_memory();
            added.part = {from.x - origin.x, from.y - origin.y, from.x - origin.x + width, from.y - origin.y + height};
            added.box = {x, y, x + width, y + height};
            jobs.push_back(added);
        };
        count(box);
        // Repeats the texels side by side: 4 texels over 10 pixels make copies 4, 4 and 2 wide.
        // This holds only if the height needs no scaling, and a width of zero would never end the
        // loop.
        if (alike == Alike::Across && from.h == to.h && from.w > 0) {
            for (int x = to.x; x < to.x + to.w; x += from.w) part(x, to.y, std::min(from.w, to.x + to.w - x), from.h);
        } else if (alike == Alike::Down && from.w == to.w && from.h > 0) {
            for (int y = to.y; y < to.y + to.h; y += from.h) part(to.x, y, from.w, std::min(from.h, to.y + to.h - y));
        } else if (from.w == to.w && from.h == to.h) {
            part(to.x, to.y, from.w, from.h);
        } else {
            const Vec2 corner(to.x, to.y), far(to.x + to.w, to.y + to.h);
            mapped(region, {Vec2(from.x, from.y), Vec2(from.x + from.w, from.y + from.h)},
                   {corner, {far.x, corner.y}, far, {corner.x, far.y}}, color);
        }
    }

    // A box of one colour on whole pixels, in memory.
    void fill(const Rect& box, Color color) {
        const SDL_Rect to = whole_pixels(box);
        PixelJob added = job(PixelJob::Kind::Fill, color);
        added.box = {to.x, to.y, to.x + to.w, to.y + to.h};
        jobs.push_back(added);
        count(box);
    }

    // Edges rounds every side by itself, for slices that must meet. Corner rounds the top left
    // only and keeps the bitmap's own size if it is close enough.
    enum class Snap { Edges, Corner };

    // Turned so little that no corner moves half a pixel, as a still limb's pose often is: in memory it is then
    // copied upright, which costs many times less than filtering it.
    static bool nearly_upright(const Affine& transform, const Rect& where) {
        constexpr float kUnseen = 0.5f;
        // The products are how far the far corners drift: a slope of 0.002 over 200 pixels is 0.4
        // and passes, over 300 it is 0.6 and does not.
        return transform.x.x > 0 && transform.y.y > 0 && std::abs(transform.x.y) * where.size().x < kUnseen &&
               std::abs(transform.y.x) * where.size().y < kUnseen;
    }

    // Upright quads are put on whole pixels, which keeps them sharp and their seams closed.
    void quad(const Region& region, const Rect& texels, const Affine& transform, const Rect& where, Color color,
              Snap snap, Alike alike = Alike::None) {
        Rect box = transform(where);
        if (!region.drawable() || color.a <= 0 || where.empty() || !box.overlaps(clip)) return;
        Rect upright{transform(where.min), transform(where.max)};
        // Turned or mirrored quads keep their exact corners, since the rounding below works on an
        // upright box.
        if (transform.x.y != 0 || transform.y.x != 0 || transform.x.x < 0 || transform.y.y < 0) {
            if (!software || !nearly_upright(transform, where)) {
                const std::array corners = {transform(where.min), transform(Vec2(where.max.x, where.min.y)),
                                            transform(where.max), transform(Vec2(where.min.x, where.max.y))};
                return quad(region, texels, corners, color);
            }
            // Keeps the centre and drops the slight turn, so the picture does not shift when it
            // passes from one way of drawing to the other.
            upright = Rect::around(box.center(), Vec2(transform.x.x * where.size().x, transform.y.y * where.size().y));
            box = upright;
        }
        // Rounds to the nearest pixel, with halves going up. The extra hundredth sends 10.495 to
        // 11 as well as 10.5, so an edge that is a half but for rounding errors does not flicker
        // between two pixels.
        const Vec2 corner = glm::floor(upright.min + 0.51f);
        if (snap == Snap::Edges) {
            // Neighbouring slices share an edge value, which rounds alike for both, so neither a
            // gap nor an overlap appears.
            box = {corner, glm::floor(upright.max + 0.51f)};
        } else if (glm::distance(box.size(), texels.size()) < 1) {
            // A box 30.4 wide for 30 texels is drawn 30 wide, one texel to a pixel, so nothing is
            // filtered. At a difference of a pixel or more the box keeps its scaled size.
            box = {corner, corner + texels.size()};
        }
        // A slice less than half a pixel wide can round away to nothing.
        if (box.empty()) return;
        if (software) return copy(region, texels, box, color, alike);
        quad(region, texels, {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}}, color);
    }

    // The frame is drawn into the texture's own pixels while it is locked, once all its quads are known.
    void begin_in_memory() {
        const glm::ivec2 size = glm::round(window);
        int width = 0, height = 0;
        if (frame_texture) SDL_QueryTexture(frame_texture.get(), nullptr, nullptr, &width, &height);
        if (!frame_texture || width != size.x || height != size.y) {
            frame_texture = make_texture(std::max(size.x, 1), std::max(size.y, 1), SDL_PIXELFORMAT_RGB888,
                                         SDL_TEXTUREACCESS_STREAMING);
            SDL_SetTextureBlendMode(frame_texture.get(), SDL_BLENDMODE_NONE);
        }
        void* pixels = nullptr;
        int pitch = 0;
        // Stays without pixels if the lock fails. Quads are then still queued, and end_in_memory
        // drops them.
        target = {};
        if (!frame_texture || SDL_LockTexture(frame_texture.get(), nullptr, &pixels, &pitch) != 0) return;
        // SDL gives the pitch in bytes, the target counts pixels of four bytes.
        target = {static_cast<std::uint32_t*>(pixels), pitch / 4, size.x, size.y};
    }

    void end_in_memory() {
        if (target.pixels) draw_pixel_frame(target, jobs);
        // Cleared even when nothing was drawn, or the jobs would pile up and appear in a later
        // frame.
        jobs.clear();
        if (!target.pixels) return;
        // The pixels may not be touched once the texture is unlocked.
        target = {};
        SDL_UnlockTexture(frame_texture.get());
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderCopy(renderer, frame_texture.get(), nullptr, nullptr);
        SDL_RenderFlush(renderer);
    }
};

Painter::Painter(SDL_Renderer* renderer) : state_(std::make_unique<State>(renderer)) {}
Painter::~Painter() = default;

// Regions and pages must go together, since a region points into its page. Whatever is drawn next
// is rasterised anew.
void Painter::forget_textures() {
    state_->regions.clear();
    state_->pages.clear();
    state_->frame_texture.reset();
}

void Painter::begin_frame(Vec2 window_size) {
    State& state = *state_;
    // Pages never give back single places, so beyond the limit everything is dropped and filled
    // again with what is still in use. A window 1080 high allows 15 pages, one of 720 or less
    // allows 10. The exchange stands first so that the new size is stored in either case.
    if (std::exchange(state.window, window_size) != window_size ||
        state.pages.size() > kMostPages * std::max(1.0f, window_size.y / 720)) {
        forget_textures();
    }
    if (++state.frame % kFramesToKeepLarge == 0) {
        // Checked every 240 frames, so a large bitmap goes 241 to 480 frames after its last use.
        // Those on pages stay, as erasing them would free no room.
        std::erase_if(state.regions, [&](const auto& entry) {
            return entry.second.own_texture && entry.second.last_used < state.frame - kFramesToKeepLarge;
        });
        // These would start their count again anyway, so nothing is lost.
        std::erase_if(state.sizes, [&](const auto& entry) { return entry.second.last < state.frame - 1; });
    }
    state.quads = 0;
    // Cleared so that set_clip does not take an unchanged window for an unchanged clip and return
    // before it tells the renderer.
    state.clip = {};
    set_clip({{}, window_size});
    if (state.software) return state.begin_in_memory();
    SDL_SetRenderDrawBlendMode(state.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(state.renderer, 0, 0, 0, 255);
    SDL_RenderClear(state.renderer);
}

void Painter::end_frame() {
    state_->flush();
    if (state_->software) state_->end_in_memory();
}

int Painter::quads_drawn() const {
    return state_->quads;
}

// Boxes are added to what the vector already holds; null ends the recording.
void Painter::record_quads(std::vector<Rect>* into) {
    state_->recorded = into;
}

const Rect& Painter::clip() const {
    return state_->clip;
}

void Painter::set_clip(const Rect& clip) {
    const Rect whole{glm::round(clip.min), glm::round(clip.max)};
    // Setting the same clip again costs no flush, so it does not split a batch.
    if (whole == state_->clip) return;
    state_->flush();
    state_->clip = whole;
    if (state_->software) return;
    // A clip whose far corner lies before its near one counts as empty.
    const glm::ivec2 corner = whole.min, size = glm::max(whole.size(), 0.0f);
    const SDL_Rect rect{corner.x, corner.y, size.x, size.y};
    SDL_RenderSetClipRect(state_->renderer, &rect);
}

float Painter::raster_scale() const {
    const float passing = transform.stretch() / lasting_scale;
    // The lasting scale is used as it is; only the passing part is put on a step. A step serves up
    // to a tenth above itself: 1.08 uses 1.0, 1.2 uses 1.25, and beyond 4.4 it stays at 4.
    const auto step = std::ranges::find_if(kScaleSteps, [&](float s) { return s * 1.1f >= passing; });
    return lasting_scale * (step == kScaleSteps.end() ? kScaleSteps.back() : *step);
}

void Painter::picture(const Drawing& drawing, const Rect& where, Color color, const Rect& shown) {
    if (where.empty() || drawing.svg.empty() || !transform(where).overlaps(clip())) return;
    // Keeps both sides within 4096: a drawing twice as wide as high may be 2048 high.
    const float tallest = kLargestSide * std::min(1.0f, drawing.size.y / drawing.size.x);
    int height = at_least_one(std::min(where.size().y * raster_scale(), tallest));
    // At a lasting scale of 1 and a passing one of 1.2, a picture 100 high is rasterised at 125,
    // and at 120 once it has settled. If both heights agree, settled is not asked.
    if (const int drawn = at_least_one(std::min(where.size().y * transform.stretch(), tallest));
        drawn != height && state_->settled(drawing, drawn)) {
        height = drawn;
    }
    // The key is the drawing's address, so the drawing has to stay in place and unchanged while
    // its region is kept.
    const Region& region = state_->region({&drawing, height}, [&] { return rasterise(drawing, height); });

    const Vec2 full = drawing.size * (static_cast<float>(height) / drawing.size.y);
    // Both rectangles are in texels of the whole picture. The offset is where the bitmap begins in
    // it, and shown is a share from 0 to 1.
    const Rect part = Rect{region.offset, region.offset + region.texels.size()}.cut_to(
        {shown.min * full, glm::ceil(shown.max * full)});
    const Affine to_caller = Affine::of(where.min, 0, where.size() / full);
    if (part.empty()) return;
    // Moves the part from the picture to the page: with an offset of 5 and a region that starts at
    // 101, texel 5 becomes 101.
    state_->quad(region, Affine::moved(region.texels.min - region.offset)(part), transform, to_caller(part),
                 color * tint, State::Snap::Corner);
}

void Painter::box(const Rect& where, Color color, float radius) {
    nine_slice(where, color, radius, 0);
}

void Painter::ring(const Rect& where, Color color, float radius, float thickness) {
    // The radius is raised above the thickness so that the line fits inside the corner disc.
    if (thickness > 0) nine_slice(where, color, std::max(radius, thickness + 1), thickness);
}

void Painter::nine_slice(const Rect& where, Color color, float radius, float thickness) {
    if (where.empty() || color.a * tint.a <= 0) return;
    const float scale = raster_scale();
    // More than half a side would make opposite corners overlap.
    radius = std::min({radius, where.size().x / 2, where.size().y / 2});
    int pixels = std::max(2, static_cast<int>(radius * scale));
    // Large radii go down to a multiple of 16, so 100 uses a disc of 96 and is stretched a little.
    // A disc stops at 512.
    if (pixels > kLargestExactRadius) pixels = std::min(pixels / 16 * 16, kLargestSide / 8);
    // Shrinks the corner to whole pixels so that it is copied one to one: a radius of 10 at a
    // scale of 1.25 is 12.5 pixels, uses a disc of 12, and becomes 9.6.
    if (radius > 0 && pixels <= kLargestExactRadius) radius = std::min(radius, static_cast<float>(pixels) / scale);
    // The line in the disc's own texels: with those numbers, a thickness of 4 gives 5.
    const int line = thickness > 0 ? at_least_one(thickness * static_cast<float>(pixels) / radius) : 0;
    const Color filled = color * tint;
    // Two colours from here on: the solid middle is filled in the real one, the other slices are
    // copied in this one, which in_colour may turn white.
    Color copied = filled;
    const Key key = state_->in_colour({&kDiscMark, pixels, line}, copied);
    const Region& disc = state_->region(key, [&] { return coloured(rasterise_disc(pixels, line), key); });

    const Rect& t = disc.texels;
    const auto r = static_cast<float>(pixels);
    // Four cuts on each axis, in the box and in the disc alike; slice x lies between cuts x and x
    // + 1. With a radius of 0 the outer slices are empty and quad skips them.
    const std::array edges = {where.min, where.min + radius, where.max - radius, where.max};
    const std::array texels = {t.min, t.min + r, t.max - r, t.max};
    using Alike = State::Alike;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // The middle of a ring is clear.
            if (x == 1 && y == 1 && line > 0) continue;
            const Alike alike = x == 1 ? (y == 1 ? Alike::White : Alike::Across) : y == 1 ? Alike::Down : Alike::None;
            state_->quad(disc, {{texels[x].x, texels[y].y}, {texels[x + 1].x, texels[y + 1].y}}, transform,
                         {{edges[x].x, edges[y].y}, {edges[x + 1].x, edges[y + 1].y}},
                         alike == Alike::White ? filled : copied, State::Snap::Edges, alike);
        }
    }
}

void Painter::shape(const Shape& shape, const Rect& where, Color color) {
    // The fill ends under the middle of the edge, so that neither shows a fringe of the other.
    const float inset = shape.edge_width / 2;
    Rect face = where.grown(-inset);
    const float radius = std::max(0.0f, shape.radius - inset);
    if (shape.lip_height > 0) {
        // Tall enough for its upper round corners to hide behind the face. With a lip of 6, an
        // edge of 2 and a radius of 10, the band is 6 + 1 + 18 = 25 high and the face ends 7 above
        // its foot, which leaves 18 behind the face.
        const float band = std::min(shape.lip_height + inset + 2 * radius, face.size().y);
        box({{face.min.x, face.max.y - band}, face.max}, shape.lip * color, radius);
        face.max.y -= shape.lip_height + inset;
    }
    box(face, shape.fill * color, radius);
    if (shape.gloss > 0) {
        // The margin keeps the gloss clear of the round corners: a radius of 10 gives 8.
        const float height = std::min(5.0f, face.size().y / 4), margin = std::min(radius, face.size().y / 2) * 0.7f + 1;
        const Vec2 corner = face.min + Vec2(margin, inset + height * 0.6f);
        box({corner, {face.max.x - margin, corner.y + height}}, colors::kWhite.with_alpha(shape.gloss * color.a),
            height);
    }
    // Last, so that it covers the rim of the fill and of the lip.
    ring(where, shape.edge * color, shape.radius, shape.edge_width);
}

void Painter::text(const TextBlock& block, const Rect& where, const TextStyle& style) {
    constexpr float kBaseline = 1.0f;  // from the top of a line
    constexpr float kOutlineShare = 0.1f;
    // Grown by the font size, as glyphs and outlines may reach out of the rectangle.
    if (style.color.a * tint.a <= 0 || !transform(where.grown(style.size)).overlaps(clip())) return;
    const float scale = raster_scale();
    const int size = at_least_one(style.size * scale);
    // An align of 0 puts the block at the top, 0.5 in the middle, 1 at the bottom; the same holds
    // for each line across.
    const float top = where.min.y + (where.size().y - block.size().y * style.size) * style.align.y;

    // One run over all the glyphs. Outlines get a run of their own before the faces, or a letter's
    // outline would cover the one before it.
    const auto pass = [&](int outline) {
        Vec2 pen(0, top + kBaseline * style.size);
        for (const TextBlock::Line& line : block.lines()) {
            pen.x = where.min.x + (where.size().x - line.width * style.size) * style.align.x;
            for (std::size_t i = line.begin; i < line.end; ++i) {
                const TextBlock::Glyph& glyph = block.glyphs()[i];
                // The style's alpha is left out here because the next line multiplies it in;
                // otherwise a half would become a quarter.
                const Color shade = outline > 0 ? style.outline : glyph.color.value_or(style.color.with_alpha(1));
                Color color = shade.with_alpha(shade.a * style.color.a) * tint;
                const Key key = state_->in_colour({&kGlyphMark, static_cast<int>(glyph.code), size, outline}, color);
                const Region& region =
                    state_->region(key, [&] { return coloured(rasterise_glyph(glyph.code, size, outline), key); });
                // The offset is in rasterised pixels from the pen, so it is divided by the scale
                // to get the caller's units.
                const Vec2 corner = pen + region.offset / scale;
                state_->quad(region, region.texels, transform, {corner, corner + region.texels.size() / scale}, color,
                             State::Snap::Corner);
                // Also moves on for a glyph that has no bitmap, such as a space.
                pen.x += glyph.advance * style.size;
            }
            pen.y += TextBlock::kLineHeight * style.size;
        }
    };
    // A tenth of the rasterised size, at least one pixel: 32 gives 3.
    if (style.outline.a > 0) pass(at_least_one(static_cast<float>(size) * kOutlineShare));
    pass(0);
}
