#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

// A text broken into lines. Lengths are for a font size of 1.
class TextBlock {
public:
    static constexpr float kLineHeight = 1.3f;

    struct Glyph {
        char32_t code;
        float advance;
        std::optional<Color> color;
    };
    struct Line {
        std::size_t begin, end;
        float width;
    };

    // With `tags`, <color=#RRGGBB> and </color> colour what stands between them.
    void set(std::string_view text, bool tags);
    // Breaks at blanks, or anywhere in a word that is too long. Line breaks in the text always hold.
    void wrap(float width);

    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    const std::vector<Line>& lines() const { return lines_; }
    Vec2 size() const;
    // As it is read, without tags.
    std::string plain() const;

private:
    std::vector<Glyph> glyphs_;
    std::vector<Line> lines_;
    float wrapped_at_ = -1;
};
