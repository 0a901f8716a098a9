/*
 * Makes bitmaps in memory from SVG documents, font glyphs and computed discs. Drawings and glyphs
 * pass through trimmed, which cuts off clear margins and records where the rest lies relative to
 * an origin. The font faces are shared and stay open, and each font_for call may change a face's
 * size and outline, so a face must be used before the next call. Nothing here locks, so text work
 * belongs on one thread at a time.
 */
#include "engine/gfx/raster.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace {

constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr int kMetricsSize = 200;
// The second has the symbols that the first lacks.
constexpr std::array kFontFiles = {"/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf",
                                   "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Takes over the surface made and frees it. A null surface or a wholly clear one gives an empty
// bitmap.
Bitmap trimmed(SDL_Surface* made, Vec2 origin) {
    const Surface source(made, SDL_FreeSurface);
    if (!source) return {};
    const Surface surface(SDL_ConvertSurfaceFormat(made, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!surface) return {};
    const auto row = [&](int y) { return static_cast<const std::uint32_t*>(surface->pixels) + y * surface->pitch / 4; };
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        const std::uint32_t* pixels = row(y);
        int first = 0, last = surface->w - 1;
        while (first <= last && pixels[first] >> 24 == 0) ++first;
        while (last > first && pixels[last] >> 24 == 0) --last;
        if (first > last) continue;
        left = std::min(left, first), right = std::max(right, last);
        top = std::min(top, y), bottom = y;
    }
    if (right < 0) return {};
    // The offset goes from the origin to the first texel kept: with left = 7 and the origin at 5,
    // it is 2.
    Bitmap bitmap{right - left + 1, bottom - top + 1, Vec2(left, top) - origin};
    bitmap.pixels.reserve(static_cast<std::size_t>(bitmap.width) * bitmap.height);
    for (int y = top; y <= bottom; ++y) bitmap.pixels.insert(bitmap.pixels.end(), row(y) + left, row(y) + right + 1);
    return bitmap;
}

struct Font {
    TTF_Font* face = nullptr;
    int size = kMetricsSize;
};

TTF_Font* font_for(char32_t code, int size, int outline) {
    static std::array<Font, kFontFiles.size()> fonts;
    Font* chosen = nullptr;
    // Stops at the first font that has the glyph, and opens fonts only as they are reached. If
    // none has it, the last one stays chosen.
    for (std::size_t i = 0; i < fonts.size() && !(chosen && TTF_GlyphIsProvided32(chosen->face, code)); ++i) {
        chosen = &fonts[i];
        if (chosen->face) continue;
        if (!TTF_WasInit()) TTF_Init();
        chosen->face = TTF_OpenFont(kFontFiles[i], kMetricsSize);
        if (!chosen->face) throw std::runtime_error(std::string("cannot open the font ") + kFontFiles[i]);
        TTF_SetFontHinting(chosen->face, TTF_HINTING_NONE);
    }
    if (std::exchange(chosen->size, size) != size) TTF_SetFontSize(chosen->face, size);
    if (TTF_GetFontOutline(chosen->face) != outline) TTF_SetFontOutline(chosen->face, outline);
    return chosen->face;
}

}  // namespace

Bitmap rasterise(const Drawing& drawing, int pixel_height) {
    SDL_RWops* text = SDL_RWFromConstMem(drawing.svg.data(), static_cast<int>(drawing.svg.size()));
    if (!text) return {};
    // A width of 0 lets it follow from the height. The stream is not closed by this call, hence
    // the close after it.
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(text, 0, pixel_height);
    SDL_RWclose(text);
    return trimmed(surface, {});
}

Bitmap rasterise_glyph(char32_t code, int pixel_size, int outline) {
    TTF_Font* font = font_for(code, pixel_size, 0);
    int left = 0, top = 0;
    TTF_GlyphMetrics32(font, code, &left, nullptr, nullptr, &top, nullptr);
    // Where the pen stands in the rendered surface. With an outline of 2, a glyph reaching 3 left
    // of the pen puts it at 2 + 3 = 5. The metrics are read before the face is given its outline
    // below.
    const Vec2 pen(outline - std::min(left, 0), outline + std::max(TTF_FontAscent(font), top));
    Bitmap bitmap =
        trimmed(TTF_RenderGlyph32_Blended(font_for(code, pixel_size, outline), code, {255, 255, 255, 255}), pen);
    // Colour is white even in clear texels; the shape is in the alpha alone.
    for (std::uint32_t& pixel : bitmap.pixels) pixel |= kWhite;
    return bitmap;
}

Bitmap rasterise_disc(int radius, int thickness) {
    const int side = 2 * radius + kDiscMiddle;
    Bitmap bitmap{side, side};
    const auto from_middle = [&](int at) {
        // Distance counts from the edge of a flat middle kDiscMiddle wide, so the texels within it
        // are alike along each axis.
        return std::max(0.0f, std::abs(at + 0.5f - side / 2.0f) - kDiscMiddle / 2.0f);
    };
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float inside = radius - std::hypot(from_middle(x), from_middle(y));
            // The edge fades over one pixel: at inside = 0 the cover is a half, an alpha of 128.
            float cover = std::clamp(inside + 0.5f, 0.0f, 1.0f);
            // A ring also fades inwards: with a thickness of 2, cover is 1 at inside = 1, a half
            // at 2 and 0 at 3. A thickness of 0 leaves a full disc.
            if (thickness > 0) cover *= std::clamp(thickness - inside + 0.5f, 0.0f, 1.0f);
            bitmap.pixels.push_back(kWhite | static_cast<std::uint32_t>(cover * 255 + 0.5f) << 24);
        }
    }
    return bitmap;
}

float glyph_advance(char32_t code) {
    static std::unordered_map<char32_t, float> advances;
    if (const auto known = advances.find(code); known != advances.end()) return known->second;
    int advance = 0;
    TTF_GlyphMetrics32(font_for(code, kMetricsSize, 0), code, nullptr, nullptr, nullptr, nullptr, &advance);
    // Kept per unit of size, so callers multiply by theirs: 120 at size 200 is 0.6, or 12 at size
    // 20.
    return advances[code] = static_cast<float>(advance) / kMetricsSize;
}
