#include "engine/gfx/painter.h"

#include <SDL2/SDL.h>

#include <array>
#include <map>
#include <unordered_map>

#include "engine/gfx/raster.h"

namespace {

constexpr int kPageSide = 1024;
constexpr int kLargestOnPage = 400;
constexpr std::size_t kMostPages = 10;
constexpr int kLargestSide = 4096;
constexpr int kFramesToKeepLarge = 240;
// Scaled things are rasterised at these steps only, so that a tween does not fill the atlases.
constexpr std::array kScaleSteps = {0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f, 3.0f, 4.0f};
// Sizes that follow a growing gauge or a resized window would each cost a texture.
constexpr int kLargestExactRadius = 48;

using Texture = std::shared_ptr<SDL_Texture>;

struct Region {
    Texture texture;  // none for an empty bitmap
    Rect texels;
    float per_texel_x = 0, per_texel_y = 0;
    Vec2 offset{0};
    bool own_texture = false;
    std::int64_t last_used = 0;
};

struct Key {
    const void* source;  // a drawing, or the mark of a kind of bitmap
    int a, b, c;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& key) const {
        return std::hash<const void*>()(key.source) ^ (key.a * 0x9E3779B1u + key.b * 0x85EBCA77u + key.c * 0xC2B2AE3Du);
    }
};

constexpr char kGlyphMark = 0, kDiscMark = 0;

// Filled in shelves: each bitmap goes on the lowest shelf that suits its height.
struct Page {
    struct Shelf {
        int y, height, used;
    };
    Texture texture;
    std::vector<Shelf> shelves;
    int used = 0;

    std::optional<SDL_Rect> take(int width, int height) {
        auto shelf = std::ranges::find_if(shelves, [&](const Shelf& s) {
            return s.height >= height && s.height <= height + height / 3 + 8 && s.used + width <= kPageSide;
        });
        if (shelf == shelves.end()) {
            const int rounded = (height + 7) / 8 * 8;
            if (used + rounded > kPageSide) return std::nullopt;
            shelf = shelves.insert(shelves.end(), {std::exchange(used, used + rounded), rounded, 0});
        }
        return SDL_Rect{std::exchange(shelf->used, shelf->used + width), shelf->y, width, height};
    }
};

// A clear border in the edge's own colours, so that filtering takes in neither a neighbour nor black.
std::vector<std::uint32_t> with_border(const Bitmap& bitmap) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(bitmap.width + 2) * (bitmap.height + 2));
    for (int y = -1; y <= bitmap.height; ++y) {
        for (int x = -1; x <= bitmap.width; ++x) {
            const int column = std::clamp(x, 0, bitmap.width - 1), row = std::clamp(y, 0, bitmap.height - 1);
            pixels.push_back(bitmap.pixels[row * bitmap.width + column] & (column == x && row == y ? ~0u : 0xFFFFFFu));
        }
    }
    return pixels;
}

Uint8 to_byte(float channel) {
    return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255 + 0.5f);
}

int at_least_one(float pixels) {
    return std::max(1, static_cast<int>(std::lround(pixels)));
}

}  // namespace

struct Painter::State {
    SDL_Renderer* renderer;
    Vec2 window{0};
    Rect clip;
    std::int64_t frame = 0;
    int quads = 0;
    std::vector<Rect>* recorded = nullptr;
    std::vector<Page> pages;
    std::unordered_map<Key, Region, KeyHash> regions;
    SDL_Texture* batch_texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    Texture make_texture(int width, int height, bool opaque) const {
        Texture texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height),
                        [](SDL_Texture* made) { made ? SDL_DestroyTexture(made) : void(); });
        SDL_SetTextureBlendMode(texture.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        return texture;
    }

    Region upload(const Bitmap& bitmap) {
        if (bitmap.pixels.empty()) return {};
        const Vec2 size(bitmap.width, bitmap.height);
        if (std::max(bitmap.width, bitmap.height) > kLargestOnPage) {
            const Texture texture = make_texture(bitmap.width, bitmap.height, false);
            SDL_UpdateTexture(texture.get(), nullptr, bitmap.pixels.data(), bitmap.width * 4);
            return {texture, {{}, size}, 1 / size.x, 1 / size.y, bitmap.offset, true};
        }
        std::optional<SDL_Rect> place;
        std::size_t page = 0;
        for (; !place; ++page) {
            if (page == pages.size()) pages.push_back({make_texture(kPageSide, kPageSide, false)});
            place = pages[page].take(bitmap.width + 2, bitmap.height + 2);
        }
        const Texture& texture = pages[page - 1].texture;
        SDL_UpdateTexture(texture.get(), &*place, with_border(bitmap).data(), place->w * 4);
        const Vec2 corner(place->x + 1, place->y + 1);
        return {texture, {corner, corner + size}, 1.0f / kPageSide, 1.0f / kPageSide, bitmap.offset};
    }

    template <class Rasterise>
    const Region& region(Key key, Rasterise rasterise) {
        auto found = regions.find(key);
        if (found == regions.end()) found = regions.emplace(key, upload(rasterise())).first;
        found->second.last_used = frame;
        return found->second;
    }

    void flush() {
        if (vertices.empty()) return;
        SDL_RenderGeometry(renderer, batch_texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        vertices.clear();
        indices.clear();
    }

    // Corners go clockwise from the top left.
    void quad(const Region& region, const Rect& texels, const std::array<Vec2, 4>& corners, Color color) {
        if (region.texture.get() != batch_texture) flush();
        batch_texture = region.texture.get();
        const SDL_Color bytes{to_byte(color.r), to_byte(color.g), to_byte(color.b), to_byte(color.a)};
        const int first = static_cast<int>(vertices.size());
        for (int i = 0; i < 4; ++i) {
            const Vec2 texel(i == 1 || i == 2 ? texels.max.x : texels.min.x, i >= 2 ? texels.max.y : texels.min.y);
            vertices.push_back(
                {{corners[i].x, corners[i].y}, bytes, {texel.x * region.per_texel_x, texel.y * region.per_texel_y}});
        }
        for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(first + corner);
        ++quads;
        if (recorded) {
            const auto [low, high] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
            const auto [top, bottom] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
            recorded->push_back({{low, top}, {high, bottom}});
        }
    }

    enum class Snap { Edges, Corner };

    // Upright quads are put on whole pixels, which keeps them sharp and their seams closed.
    void quad(const Region& region, const Rect& texels, const Affine& transform, const Rect& where, Color color,
              Snap snap) {
        Rect box = transform(where);
        if (!region.texture || color.a <= 0 || where.empty() || !box.overlaps(clip)) return;
        if (transform.x.y != 0 || transform.y.x != 0 || transform.x.x < 0 || transform.y.y < 0) {
            return quad(region, texels,
                        {transform(where.min), transform(Vec2(where.max.x, where.min.y)), transform(where.max),
                         transform(Vec2(where.min.x, where.max.y))},
                        color);
        }
        const Vec2 corner = glm::floor(transform(where.min) + 0.51f);
        if (snap == Snap::Edges) {
            box = {corner, glm::floor(transform(where.max) + 0.51f)};
        } else if (glm::distance(box.size(), texels.size()) < 1) {
            box = {corner, corner + texels.size()};
        }
        if (!box.empty())
            quad(region, texels, {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}}, color);
    }
};

Painter::Painter(SDL_Renderer* renderer) : state_(new State{renderer}) {}
Painter::~Painter() = default;

void Painter::forget_textures() {
    state_->regions.clear();
    state_->pages.clear();
}

void Painter::begin_frame(Vec2 window_size) {
    State& state = *state_;
    if (std::exchange(state.window, window_size) != window_size ||
        state.pages.size() > kMostPages * std::max(1.0f, window_size.y / 720)) {
        forget_textures();
    }
    if (++state.frame % kFramesToKeepLarge == 0) {
        std::erase_if(state.regions, [&](const auto& entry) {
            return entry.second.own_texture && entry.second.last_used < state.frame - kFramesToKeepLarge;
        });
    }
    state.quads = 0;
    state.clip = {};
    set_clip({{}, window_size});
    SDL_SetRenderDrawBlendMode(state.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(state.renderer, 0, 0, 0, 255);
    SDL_RenderClear(state.renderer);
}

void Painter::end_frame() {
    state_->flush();
}

int Painter::quads_drawn() const {
    return state_->quads;
}

void Painter::record_quads(std::vector<Rect>* into) {
    state_->recorded = into;
}

const Rect& Painter::clip() const {
    return state_->clip;
}

void Painter::set_clip(const Rect& clip) {
    const Rect whole{glm::round(clip.min), glm::round(clip.max)};
    if (whole == state_->clip) return;
    state_->flush();
    state_->clip = whole;
    const glm::ivec2 corner = whole.min, size = glm::max(whole.size(), 0.0f);
    const SDL_Rect rect{corner.x, corner.y, size.x, size.y};
    SDL_RenderSetClipRect(state_->renderer, &rect);
}

float Painter::raster_scale() const {
    const float passing = transform.stretch() / lasting_scale;
    const auto step = std::ranges::find_if(kScaleSteps, [&](float s) { return s * 1.1f >= passing; });
    return lasting_scale * (step == kScaleSteps.end() ? kScaleSteps.back() : *step);
}

void Painter::picture(const Drawing& drawing, const Rect& where, Color color, const Rect& shown) {
    if (where.empty() || drawing.svg.empty() || !transform(where).overlaps(clip())) return;
    const float tallest = kLargestSide * std::min(1.0f, drawing.size.y / drawing.size.x);
    const int height = at_least_one(std::min(where.size().y * raster_scale(), tallest));
    const Region& region = state_->region({&drawing, height}, [&] { return rasterise(drawing, height); });

    const Vec2 full = drawing.size * (static_cast<float>(height) / drawing.size.y);
    const Rect part = Rect{region.offset, region.offset + region.texels.size()}.cut_to(
        {shown.min * full, glm::ceil(shown.max * full)});
    const Affine to_caller = Affine::of(where.min, 0, where.size() / full);
    if (part.empty()) return;
    state_->quad(region, Affine::moved(region.texels.min - region.offset)(part), transform, to_caller(part),
                 color * tint, State::Snap::Corner);
}

void Painter::box(const Rect& where, Color color, float radius) {
    nine_slice(where, color, radius, 0);
}

void Painter::ring(const Rect& where, Color color, float radius, float thickness) {
    if (thickness > 0) nine_slice(where, color, std::max(radius, thickness + 1), thickness);
}

void Painter::nine_slice(const Rect& where, Color color, float radius, float thickness) {
    if (where.empty() || color.a * tint.a <= 0) return;
    const float scale = raster_scale();
    radius = std::min({radius, where.size().x / 2, where.size().y / 2});
    int pixels = std::max(2, static_cast<int>(radius * scale));
    if (pixels > kLargestExactRadius) pixels = std::min(pixels / 16 * 16, kLargestSide / 8);
    if (radius > 0 && pixels <= kLargestExactRadius) radius = std::min(radius, static_cast<float>(pixels) / scale);
    const int line = thickness > 0 ? at_least_one(thickness * static_cast<float>(pixels) / radius) : 0;
    const Region& disc = state_->region({&kDiscMark, pixels, line}, [&] { return rasterise_disc(pixels, line); });

    const Rect& t = disc.texels;
    const auto r = static_cast<float>(pixels);
    const std::array edges = {where.min, where.min + radius, where.max - radius, where.max};
    const std::array texels = {t.min, t.min + r, t.max - r, t.max};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && line > 0) continue;
            state_->quad(disc, {{texels[x].x, texels[y].y}, {texels[x + 1].x, texels[y + 1].y}}, transform,
                         {{edges[x].x, edges[y].y}, {edges[x + 1].x, edges[y + 1].y}}, color * tint,
                         State::Snap::Edges);
        }
    }
}

void Painter::shape(const Shape& shape, const Rect& where, Color color) {
    // The fill ends under the middle of the edge, so that neither shows a fringe of the other.
    const float inset = shape.edge_width / 2;
    Rect face = where.grown(-inset);
    const float radius = std::max(0.0f, shape.radius - inset);
    if (shape.lip_height > 0) {
        const float band = std::min(shape.lip_height + inset + 2 * radius, face.size().y);
        box({{face.min.x, face.max.y - band}, face.max}, shape.lip * color, radius);
        face.max.y -= shape.lip_height + inset;
    }
    box(face, shape.fill * color, radius);
    if (shape.gloss > 0) {
        const float height = std::min(5.0f, face.size().y / 4), margin = std::min(radius, face.size().y / 2) * 0.7f + 1;
        const Vec2 corner = face.min + Vec2(margin, inset + height * 0.6f);
        box({corner, {face.max.x - margin, corner.y + height}}, colors::kWhite.with_alpha(shape.gloss * color.a),
            height);
    }
    ring(where, shape.edge * color, shape.radius, shape.edge_width);
}

void Painter::text(const TextBlock& block, const Rect& where, const TextStyle& style) {
    constexpr float kBaseline = 1.0f;  // from the top of a line
    constexpr float kOutlineShare = 0.1f;
    if (style.color.a * tint.a <= 0 || !transform(where.grown(style.size)).overlaps(clip())) return;
    const float scale = raster_scale();
    const int size = at_least_one(style.size * scale);
    const float top = where.min.y + (where.size().y - block.size().y * style.size) * style.align.y;

    const auto pass = [&](int outline) {
        Vec2 pen(0, top + kBaseline * style.size);
        for (const TextBlock::Line& line : block.lines()) {
            pen.x = where.min.x + (where.size().x - line.width * style.size) * style.align.x;
            for (std::size_t i = line.begin; i < line.end; ++i) {
                const TextBlock::Glyph& glyph = block.glyphs()[i];
                const Region& region = state_->region({&kGlyphMark, static_cast<int>(glyph.code), size, outline},
                                                      [&] { return rasterise_glyph(glyph.code, size, outline); });
                const Color color = outline > 0 ? style.outline : glyph.color.value_or(style.color.with_alpha(1));
                const Vec2 corner = pen + region.offset / scale;
                state_->quad(region, region.texels, transform, {corner, corner + region.texels.size() / scale},
                             color.with_alpha(color.a * style.color.a) * tint, State::Snap::Corner);
                pen.x += glyph.advance * style.size;
            }
            pen.y += TextBlock::kLineHeight * style.size;
        }
    };
    if (style.outline.a > 0) pass(at_least_one(static_cast<float>(size) * kOutlineShare));
    pass(0);
}
