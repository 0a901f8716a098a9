#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/geometry.h"

// Drawing into pixels in memory with the processor alone, as a machine with no GPU must. Pixels hold alpha, red, green
// and blue from the high byte down; the texels of a picture have their colours multiplied by their alpha already.

// Whole pixels from the first corner up to, but not including, the second.
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    PixelBox cut_to(const PixelBox& other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
    bool operator==(const PixelBox&) const = default;
};

// Multiplies every texel drawn: red, green, blue and alpha from 0 to 255, not multiplied by the alpha.
struct Tint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool white() const { return (r & g & b & a) == 255; }
};

// Where a picture's row has texels that are not clear.
struct TexelRun {
    std::uint16_t first = 0, end = 0;
};

// A bitmap, or a part of an atlas page.
struct Texels {
    const std::uint32_t* pixels = nullptr;  // the top left texel
    int pitch = 0;                          // texels from a row to the next
    int width = 0, height = 0;
    const TexelRun* runs = nullptr;  // one a row, if known
};

// From unmultiplied alpha, red, green, blue.
std::uint32_t premultiplied(std::uint32_t pixel);
// The runs of each row of `height` rows of `width` premultiplied texels.
std::vector<TexelRun> texel_runs(const std::uint32_t* pixels, int pitch, int width, int height);

// One thing to draw. Boxes and points are in the target's pixels, a part in the texels'.
struct PixelJob {
    enum class Kind : std::uint8_t { Fill, Copy, Map };
    Kind kind = Kind::Fill;
    Tint tint;
    PixelBox clip;
    PixelBox box;     // Fill: the box. Copy: where the part goes, of the part's own size
    PixelBox part;    // Copy: the texels copied
    Texels texels;    // Copy, Map
    Affine texel_of;  // Map: from a point of the target to one of the texels
    Rect shown;       // Map: the texels that it shows, filtered between their centres
};

struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;  // pixels from a row to the next
    int width = 0, height = 0;
};

// Clears the target to black and draws the jobs in order. Horizontal bands of it are drawn at once on several threads.
void draw_pixel_frame(const PixelTarget& target, std::span<const PixelJob> jobs);
