/*
 * Turns UTF-8 text into glyphs with a colour and an advance, then breaks them into lines. `set`
 * strips the tags, keeping the open colours on a stack so that an inner one gives way to the
 * outer, and ends by calling `wrap`. Lines are index ranges into the glyphs, so a new width leaves
 * the glyphs alone.
 */
#include "engine/gfx/text_block.h"

#include <charconv>
#include <limits>

#include "engine/core/text.h"
#include "engine/gfx/raster.h"

namespace {

constexpr std::u32string_view kOpening = U"<color=#";
constexpr std::u32string_view kClosing = U"</color>";
constexpr std::size_t kHexDigits = 6;

// Takes a colour tag off the front of `rest`, if it starts with one.
bool take_tag(std::u32string_view& rest, std::vector<Color>& open) {
    if (rest.starts_with(kClosing)) {
        // A closing tag with no colour open is still taken off the text.
        if (!open.empty()) open.pop_back();
        rest.remove_prefix(kClosing.size());
        return true;
    }
    if (!rest.starts_with(kOpening)) return false;
    const std::size_t end = rest.find('>');
    // The opening is 8 characters long, so in "<color=#FF0000>" the '>' stands at 14, the least
    // that passes. A tag cut shorter stays in the text as it is.
    if (end == rest.npos || end < kOpening.size() + kHexDigits) return false;
    const std::string digits = encode_utf8(rest.substr(kOpening.size(), kHexDigits));
    std::uint32_t rgb = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), rgb, 16);
    open.push_back(Color::hex(rgb));
    rest.remove_prefix(end + 1);
    return true;
}

}  // namespace

void TextBlock::set(std::string_view text, bool tags) {
    glyphs_.clear();
    const std::u32string codes = decode_utf8(text);
    std::vector<Color> open;
    for (std::u32string_view rest = codes; !rest.empty();) {
        if (tags && take_tag(rest, open)) continue;
        const char32_t code = rest.front();
        rest.remove_prefix(1);
        if (code < ' ' && code != '\n') continue;
        glyphs_.push_back({code, code == '\n' ? 0 : glyph_advance(code)});
        if (!open.empty()) glyphs_.back().color = open.back();
    }
    // `wrap` returns at once for the width it had last, so this makes it break the new glyphs.
    wrapped_at_ = -1;
    wrap(std::numeric_limits<float>::max());
}

void TextBlock::wrap(float width) {
    if (std::exchange(wrapped_at_, width) == width) return;
    lines_.clear();
    Line line{0, 0, 0};
    std::optional<Line> up_to_blank;
    const auto end_line = [&](Line done, std::size_t next) {
        lines_.push_back(done);
        line = {next, next, 0};
        up_to_blank.reset();
    };
    while (line.end < glyphs_.size()) {
        const Glyph& glyph = glyphs_[line.end];
        // Keeps the line as it stood before the blank, whose width therefore does not count. A
        // blank at the start of a line is no place to break.
        if (glyph.code == ' ' && line.end > line.begin) up_to_blank = line;
        if (glyph.code == '\n') {
            end_line(line, line.end + 1);
        } else if (line.width + glyph.advance <= width + 0.01f || line.end == line.begin) {
            // The first glyph of a line goes in however narrow the width is; otherwise the line
            // would end where it began, and the loop would never move on.
            line.width += glyph.advance;
            ++line.end;
        } else if (up_to_blank) {
            end_line(*up_to_blank, up_to_blank->end + 1);
        } else {
            end_line(line, line.end);
        }
    }
    // Even an empty text has one line.
    lines_.push_back(line);
}

Vec2 TextBlock::size() const {
    float width = 0;
    for (const Line& line : lines_) width = std::max(width, line.width);
    return {width, kLineHeight * static_cast<float>(std::max<std::size_t>(lines_.size(), 1))};
}

std::string TextBlock::plain() const {
    std::u32string codes;
    for (const Glyph& glyph : glyphs_) codes += glyph.code;
    return encode_utf8(codes);
}
