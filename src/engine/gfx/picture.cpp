/*
 * Loads SVG drawings by name into a cache that lasts as long as the process, and finds attributes
 * in an opening tag by plain text search, not by parsing.
 */
#include "engine/gfx/picture.h"

#include <map>

#include "engine/core/content.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"

Picture::Picture(std::string_view name) {
    if (name.empty()) return;
    static std::map<std::string, Drawing, std::less<>> loaded;
    auto found = loaded.find(name);
    if (found == loaded.end()) {
        // The entry is made before the file is read, so a name whose load failed is found next
        // time and not read again. Map entries do not move, so drawing_ stays valid as others are
        // added.
        found = loaded.emplace(name, Drawing{std::string(name)}).first;
        guarded([&drawing = found->second] {
            std::string svg = read_content("art/" + drawing.name + ".svg");
            const std::string_view root = svg_root(svg);
            drawing.size = {parse_float(svg_attribute(root, "width")), parse_float(svg_attribute(root, "height"))};
            drawing.origin = svg_point(root, "data-origin", drawing.size / 2.0f);
            // This comes last because root points into svg, and because a filled svg is what makes
            // a Picture true.
            drawing.svg = std::move(svg);
        });
    }
    drawing_ = &found->second;
}

std::string_view svg_attribute(std::string_view tag, std::string_view name) {
    const std::string opening = fmt::format(" {}=\"", name);
    const std::size_t at = tag.find(opening);
    if (at == tag.npos) return {};
    tag.remove_prefix(at + opening.size());
    return tag.substr(0, tag.find('"'));
}

Vec2 svg_point(std::string_view tag, std::string_view name, Vec2 fallback) {
    const auto numbers = split(svg_attribute(tag, name), ' ');
    return numbers.size() == 2 ? Vec2(parse_float(numbers[0]), parse_float(numbers[1])) : fallback;
}

std::string_view svg_root(std::string_view svg) {
    svg = svg.substr(svg.find("<svg"));
    return svg.substr(0, svg.find('>') + 1);
}
