#pragma once

#include "engine/core/instances.h"
#include "engine/ui/widget.h"

// A widget as it stands on the screen.
struct PlacedWidget {
    Widget* widget;
    Affine transform;  // from its canvas to the window's pixels
    Rect clip;
    Color tint;
    bool ghost;

    Rect screen_rect() const { return transform(widget->rect()).cut_to(clip); }
    bool catches(Vec2 screen_point) const;
};

// The root of a tree of widgets, which fills the window. It is at least 1280x720 of its own pixels, and wider or
// taller where the window is. Of two with the same order, the newer lies on top.
class Canvas : public Widget, public Instances<Canvas> {
public:
    static constexpr Vec2 kDesignSize{1280, 720};

    explicit Canvas(int draw_order = 0) : Instances(this), order(draw_order) {}

    int order;
    bool opaque = false;  // nothing behind it is drawn or can be tapped
    // If set, the scale follows the window's width (0), its height (1) or a blend, and the design size may not fit.
    std::optional<float> match;

    // The window's pixels to one of its own.
    float scale() const;
    void lay_out();
    void draw_all(Painter& painter);

    // Back to front, from the topmost opaque one.
    static std::vector<Canvas*> in_view();
    // Every visible widget of those, back to front.
    static std::vector<PlacedWidget> placements();

private:
    void place_all(std::vector<PlacedWidget>& placed);
    static void place(Widget& widget, PlacedWidget above, std::vector<PlacedWidget>& placed);
};
