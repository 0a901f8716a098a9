/*
 * Answers what can be seen and tapped from one list of placed widgets, taken when the Sight is
 * made, in which a later entry lies over an earlier one. covered asks whether something painted
 * lies over the middle, while reach asks where a tap would land, so a text may be seen where no
 * tap gets through. The list holds plain pointers, so make a new Sight once frames have run. World
 * labels are not in it; sees finds them through the camera.
 */
#include "headless/sight.h"

#include "engine/core/scene.h"
#include "engine/core/text.h"
#include "engine/gfx/camera.h"
#include "engine/ui/controls.h"
#include "engine/ui/pointer.h"

namespace {

// The middle first; something small may lie over it.
constexpr std::array<Vec2, 5> kProbes = {{{0.5f, 0.5f}, {0.25f, 0.7f}, {0.75f, 0.3f}, {0.25f, 0.3f}, {0.75f, 0.7f}}};

bool is_within(const Widget* widget, const Widget* ancestor) {
    while (widget && widget != ancestor) widget = widget->parent();
    return widget != nullptr;
}

const Widget* button_around(const Widget* widget) {
    while (widget && !dynamic_cast<const Button*>(widget)) widget = widget->parent();
    return widget;
}

// The names of the object and those above it, without the nameless.
std::string path_of(const Object& object) {
    const std::string above = object.parent() ? path_of(*object.parent()) : "";
    return object.name.empty() ? above : above + "/" + object.name;
}

std::string text_of(Widget* widget) {
    auto* text = dynamic_cast<Text*>(widget);
    return text ? text->plain_text() : "";
}

// For a text this is the ink inside the clip, not the widget's box, so probes aim at the letters.
Rect area_of(const PlacedWidget& placement) {
    auto* text = dynamic_cast<Text*>(placement.widget);
    return text ? placement.transform(text->ink_rect()).cut_to(placement.clip) : placement.screen_rect();
}

}  // namespace

bool Sight::covered(std::size_t index) const {
    const Rect area = area_of(placed_[index]);
    if (area.empty() || placed_[index].tint.a <= 0) return true;
    // Only the middle is tested, so something over one corner hides nothing. What lies inside the
    // widget does not cover it, as with a label on its button.
    return std::any_of(placed_.begin() + static_cast<long>(index) + 1, placed_.end(), [&](const PlacedWidget& later) {
        return later.widget->paints() && later.tint.a > 0 && later.catches(area.center()) &&
               !is_within(later.widget, placed_[index].widget);
    });
}

std::optional<Vec2> Sight::reach(std::size_t index) const {
    const Widget* widget = placed_[index].widget;
    const Rect area = area_of(placed_[index]);
    if (area.empty()) return std::nullopt;
    for (const Vec2 probe : kProbes) {
        // An area at 100,200 of 40x20 is probed first at 120,210 and then at 110,214.
        const Vec2 point = area.min + area.size() * probe;
        const Widget* hit = widget_at(placed_, point);
        // True when the tap lands on the widget itself, on one placed before it, such as the
        // button behind a label, or on none. Otherwise what is hit must lie inside the widget.
        const bool on_top = std::none_of(placed_.begin() + static_cast<long>(index) + 1, placed_.end(),
                                         [&](const PlacedWidget& later) { return later.widget == hit; });
        // A button inside it, such as a lock, takes the tap away.
        if (on_top || (is_within(hit, widget) &&
                       (button_around(hit) == button_around(widget) || button_around(widget) != widget))) {
            return point;
        }
    }
    return std::nullopt;
}

bool Sight::sees(std::string_view text) const {
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        if (text_of(placed_[i].widget).find(text) != std::string::npos && !covered(i)) return true;
    }
    const Ref<Camera> camera = Camera::main();
    if (!camera || !camera->active() || std::ranges::any_of(Canvas::in_view(), &Canvas::opaque)) return false;
    for (const Ref<WorldText>& label : scenes::active().root().find_all<WorldText>()) {
        if (!label->active() || label->text().find(text) == std::string::npos) continue;
        // A widget that paints nothing may be hit here and still leaves the label in view.
        const Widget* over = widget_at(placed_, camera->to_screen(label->object().world_position()));
        if (!over || !over->paints()) return true;
    }
    return false;
}

std::optional<Vec2> Sight::find_text(std::string_view text) const {
    // A reachable whole match beats a partial one that lies higher: "Play" is chosen even under
    // "Play again". If no whole match can be reached, a partial one will do.
    for (const bool whole : {true, false}) {
        for (std::size_t i = placed_.size(); i-- > 0;) {
            const std::string shown = text_of(placed_[i].widget);
            if (whole ? shown != text : shown.find(text) == std::string::npos) continue;
            if (const auto point = reach(i)) return point;
        }
    }
    return std::nullopt;
}

std::optional<Vec2> Sight::find_named(std::string_view path) const {
    const std::string ending = fmt::format("/{}", path);
    for (std::size_t i = placed_.size(); i-- > 0;) {
        const Object& object = placed_[i].widget->object();
        // A nameless object has its parent's path, so without the first test it would pass for its
        // parent. The second spares building most paths. The slash in ending keeps shop from
        // matching workshop.
        if (object.name.empty() || !path.ends_with(object.name) || !path_of(object).ends_with(ending)) continue;
        if (const auto point = reach(i)) return point;
    }
    return std::nullopt;
}

std::vector<Sight::Control> Sight::controls() const {
    std::vector<Control> found;
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        const Widget* widget = placed_[i].widget;
        if (!dynamic_cast<const Button*>(widget) && !dynamic_cast<const Slider*>(widget) &&
            !dynamic_cast<const ScrollView*>(widget))
            continue;
        if (const auto point = reach(i)) found.push_back({path_of(widget->object()), *point});
    }
    return found;
}

std::string Sight::describe(bool all) const {
    std::string lines;
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        const Object& object = placed_[i].widget->object();
        const std::string text = text_of(placed_[i].widget);
        const Rect area = area_of(placed_[i]);
        if ((object.name.empty() && text.empty()) || area.empty() || (!all && covered(i))) continue;
        // "covered" here means that reach found no point, so even a widget in plain view can be
        // listed so.
        lines += fmt::format("{}{} {:.0f},{:.0f} {:.0f}x{:.0f} {}\n", path_of(object).erase(0, 1),
                             text.empty() ? "" : " \"" + replace_all(text, "\n", "\\n") + "\"", area.min.x, area.min.y,
                             area.size().x, area.size().y, reach(i) ? "reachable" : "covered");
    }
    return lines;
}
