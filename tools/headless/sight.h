#pragma once

#include <optional>
#include <string>

#include "engine/ui/canvas.h"

// What a player can see and reach at this moment.
class Sight {
public:
    Sight() : placed_(Canvas::placements()) {}

    // A visible text that nothing covers contains it. Colour tags count for nothing.
    bool sees(std::string_view text) const;
    // Where a tap reaches the widget that shows this text, or that has this name or parent/name. The topmost wins,
    // and a whole text wins over a part.
    std::optional<Vec2> find_text(std::string_view text) const;
    std::optional<Vec2> find_named(std::string_view path) const;

    struct Control {
        std::string path;
        Vec2 point;
    };
    // Every button, slider and scroll view that a tap reaches.
    std::vector<Control> controls() const;

    // A line for each widget that has a name or a text; without `all`, for those alone that are not covered.
    std::string describe(bool all) const;

private:
    bool covered(std::size_t index) const;
    std::optional<Vec2> reach(std::size_t index) const;

    std::vector<PlacedWidget> placed_;
};
