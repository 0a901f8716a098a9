/*
 * Routes the frame's pointer input to widgets. A press finds the topmost widget under it and
 * climbs towards the root until one accepts; `gesture` remembers that choice until the release.
 * Drags and wheel turns are offered in the same way. Placements are computed anew for each hit
 * test, so they follow what handlers have changed.
 */
#include "engine/ui/pointer.h"

#include "engine/core/lifecycle.h"
#include "engine/host/input.h"

namespace {

// A finger may wander this far, in canvas pixels, and still be tapping.
constexpr float kDragThreshold = 12;

struct Gesture {
    Ref<Widget> hit, pressed, dragged;
    Vec2 began{0}, last{0};
    bool moved = false;
} gesture;

// `takes` may act as well as ask, so the climb must stop at the first widget that accepts.
template <class Takes>
Widget* first_that(Widget* from, Takes takes) {
    while (from && !(from->active() && Lifecycle::may_run(from->object()) && takes(*from))) from = from->parent();
    return from;
}

Vec2 on_canvas(const Widget& widget, Vec2 screen) {
    return screen / widget.canvas()->scale();
}

bool pointer_is_over(const Widget& widget) {
    return first_that(widget_at(Canvas::placements(), input().pointer), [&](Widget& w) { return &w == &widget; });
}

void press(Vec2 pointer) {
    gesture = {widget_at(Canvas::placements(), pointer), {}, {}, pointer, pointer};
    gesture.pressed = first_that(gesture.hit.get(), [&](Widget& w) { return w.take_press(on_canvas(w, pointer)); });
}

void hold(Vec2 pointer) {
    if (!gesture.moved && gesture.hit &&
        glm::length(on_canvas(*gesture.hit, pointer - gesture.began)) > kDragThreshold) {
        gesture.moved = true;
        // Offered once a gesture. If none accepts, the release can still be a click.
        gesture.dragged = first_that(gesture.hit.get(), [](Widget& w) { return w.take_drag(); });
    }
    if (gesture.dragged) gesture.dragged->drag(on_canvas(*gesture.dragged, pointer - gesture.last));
    if (gesture.pressed && pointer != gesture.last) {
        // A drag taken by any widget counts as leaving, so a button in a scrolled list comes up
        // again.
        gesture.pressed->hold(on_canvas(*gesture.pressed, pointer),
                              !gesture.dragged && pointer_is_over(*gesture.pressed));
    }
    gesture.last = pointer;
}

void release() {
    // Cleared before the calls below, so that their handlers find no gesture under way.
    const Gesture ended = std::exchange(gesture, {});
    if (ended.dragged) ended.dragged->end_drag();
    if (ended.pressed) ended.pressed->release(!ended.dragged && pointer_is_over(*ended.pressed));
}

}  // namespace

Widget* widget_at(const std::vector<PlacedWidget>& placed, Vec2 screen_point) {
    const auto found =
        std::find_if(placed.rbegin(), placed.rend(), [&](const PlacedWidget& p) { return p.catches(screen_point); });
    return found == placed.rend() ? nullptr : found->widget;
}

void dispatch_pointer() {
    const Input& now = input();
    if (now.pressed) press(now.pointer);
    // Runs on the release frame too, so the last movement can still turn a click into a drag.
    if (now.held || now.released) hold(now.pointer);
    if (now.released) release();
    if (now.wheel != 0) {
        first_that(widget_at(Canvas::placements(), now.pointer), [&](Widget& w) { return w.take_wheel(now.wheel); });
    }
}
