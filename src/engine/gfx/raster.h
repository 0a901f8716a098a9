#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/picture.h"

// Pixels, in the byte order red, green, blue, alpha, with their empty margins cut off.
struct Bitmap {
    int width = 0;
    int height = 0;
    Vec2 offset{0};  // of the first pixel from the origin of what was drawn
    std::vector<std::uint32_t> pixels;
};

Bitmap rasterise(const Drawing& drawing, int pixel_height);
// White. The origin is the pen's place on the baseline.
Bitmap rasterise_glyph(char32_t code, int pixel_size, int outline);
// Pixels between the halves of a disc, all alike along either axis: a box stretches them, or repeats them.
constexpr int kDiscMiddle = 64;
// A white disc, or with a `thickness` a ring, with `kDiscMiddle` pixels between its halves.
Bitmap rasterise_disc(int radius, int thickness);

// How far the pen moves on, for a font size of 1.
float glyph_advance(char32_t code);
