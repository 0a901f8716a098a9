/*
 * Turns a tree of widgets into a flat list, back to front, which serves both drawing and hit
 * testing. `place_all` lays the canvas out afresh, then `place` walks down from the root, handing
 * each child its parent's transform, clip, tint and ghost. `in_view` picks the canvases whose
 * lists `placements` joins.
 */
#include "engine/ui/canvas.h"

#include "engine/gfx/painter.h"
#include "engine/host/device.h"

bool PlacedWidget::catches(Vec2 screen_point) const {
    // A widget scaled to nothing has no inverse, so the determinant must be tested before the
    // point is mapped back.
    return !ghost && clip.contains(screen_point) && transform.determinant() != 0 &&
           widget->catches(transform.inverse()(screen_point));
}

float Canvas::scale() const {
    // A window of 1600x720 has ratios 1.25 and 1: the scale is 1 without `match`, but 1.25 with a
    // `match` of 0, which leaves only 576 of height.
    const Vec2 ratio = device().screen_size / kDesignSize;
    return match ? std::pow(ratio.x, 1 - *match) * std::pow(ratio.y, *match) : std::min(ratio.x, ratio.y);
}

void Canvas::lay_out() {
    forget_measures();
    arrange({{}, device().screen_size / scale()});
}

void Canvas::place(Widget& widget, PlacedWidget above, std::vector<PlacedWidget>& placed) {
    PlacedWidget here{&widget, above.transform * widget.transform_in_parent(), above.clip, above.tint * widget.tint(),
                      above.ghost || widget.ghost};
    if (widget.clips) here.clip = here.screen_rect();
    if (here.clip.empty()) return;
    // A disabled widget is left out itself, yet its children are still visited.
    if (widget.enabled()) placed.push_back(here);
    for (const auto& child : widget.object().children()) {
        if (Widget* below = child->is_shown() ? of(*child) : nullptr) place(*below, here, placed);
    }
}

void Canvas::place_all(std::vector<PlacedWidget>& placed) {
    lay_out();
    place(*this, {nullptr, Affine::scaled(Vec2(scale())), {{}, device().screen_size}}, placed);
}

void Canvas::draw_all(Painter& painter) {
    std::vector<PlacedWidget> placed;
    place_all(placed);
    for (const PlacedWidget& next : placed) {
        if (next.tint.a <= 0 || next.transform.determinant() == 0) continue;
        painter.transform = next.transform;
        painter.lasting_scale = scale();
        painter.tint = next.tint;
        painter.set_clip(next.clip);
        next.widget->draw(painter);
    }
}

std::vector<Canvas*> Canvas::in_view() {
    std::vector<Canvas*> canvases;
    std::ranges::copy_if(instances(), std::back_inserter(canvases), &Canvas::active);
    std::ranges::stable_sort(canvases, {}, &Canvas::order);
    const auto covering = std::find_if(canvases.rbegin(), canvases.rend(), [](Canvas* c) { return c->opaque; });
    // `base()` points one past the opaque canvas, so minus one keeps that canvas and drops those
    // before it.
    if (covering != canvases.rend()) canvases.erase(canvases.begin(), covering.base() - 1);
    return canvases;
}

std::vector<PlacedWidget> Canvas::placements() {
    std::vector<PlacedWidget> placed;
    for (Canvas* canvas : in_view()) canvas->place_all(placed);
    return placed;
}
