#pragma once

#include <optional>

#include "engine/core/object.h"

class Canvas;
class Painter;

inline constexpr float kAuto = -1;

enum class Flow { Stack, Row, Column, Grid };
enum class Align { Stretch, Start, Center, End };

struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;

    Vec2 sum() const { return {left + right, top + bottom}; }
    Rect inside(const Rect& rect) const { return {rect.min + Vec2(left, top), rect.max - Vec2(right, bottom)}; }
};

// Lengths are pixels of a 1280x720 window. Hidden children take no room.
struct Layout {
    // Its own place. Without a size it is as long as its content along its parent's flow, and stretches across it.
    Vec2 size{kAuto};
    float grow = 0;  // its share of the room left along the parent's flow
    // Pinned: out of the flow, with its `pivot` on the parent's `anchor`. (0, 0) is top left, (1, 1) bottom right.
    std::optional<Vec2> anchor;
    Vec2 pivot{0.5f};
    Vec2 offset{0};
    Vec2 span{kAuto};  // pinned: its size as a share of the parent's

    // Its children. In a stack they lie over each other.
    Flow flow = Flow::Stack;
    Insets padding;
    float gap = 0;
    Align align = Align::Stretch;  // across the flow
    Align justify = Align::Start;  // along it; Stretch spreads a grid's rows over its height
    int columns = 1;
    Vec2 cell{kAuto};  // of a grid; without a width the columns share the grid's
};

// A rectangle on a canvas, and the base of all widgets. It must be the first component of its object.
// A widget that is switched off is neither drawn nor hit, but its children are.
class Widget : public Component {
public:
    static Widget* of(const Object& object);

    Layout layout;
    float alpha = 1;     // of it and its children
    bool ghost = false;  // taps pass through it and its children
    bool clips = false;

    // Where the last layout put it, on its canvas.
    const Rect& rect() const { return rect_; }
    // In the window's pixels, with every object's offset and scale. Lays the canvas out first.
    Rect screen_rect();
    Ref<Canvas> canvas() const;
    Widget* parent() const;

    virtual void draw(Painter& /*painter*/) {}
    // Whether it swallows a press at this point of its canvas.
    virtual bool catches(Vec2 /*point*/) const { return false; }
    // Whether it hides or dims what lies behind it.
    virtual bool paints() const { return false; }

    // A press goes to the nearest widget, from the one hit upwards, that takes it. So do a drag and the wheel.
    virtual bool take_press(Vec2 /*point*/) { return false; }
    virtual void hold(Vec2 /*point*/, bool /*over*/) {}
    virtual void release(bool /*clicked*/) {}
    virtual bool take_drag() { return false; }
    virtual void drag(Vec2 /*delta*/) {}
    virtual void end_drag() {}
    virtual bool take_wheel(float /*notches*/) { return false; }

protected:
    friend class Canvas;

    // What it shows itself, without padding.
    virtual float content_width() { return 0; }
    virtual float content_height(float /*width*/) { return 0; }
    virtual float natural_width();
    virtual float natural_height(float width);
    // Where the children go.
    virtual Rect inner_rect() { return layout.padding.inside(rect_); }
    virtual Color tint() const { return {1, 1, 1, alpha}; }

    void arrange(const Rect& rect);
    Affine transform_in_parent() const;
    static void forget_measures() { ++layout_round_; }

private:
    float wanted_width();
    float wanted_height(float width);
    std::vector<Widget*> flowing_children() const;
    std::vector<float> share_out(const std::vector<Widget*>& children, int axis, Vec2 room) const;
    Vec2 grid_cell(const std::vector<Widget*>& children, Vec2 room) const;
    void arrange_line(const std::vector<Widget*>& children, const Rect& inner);
    void arrange_grid(const std::vector<Widget*>& children, const Rect& inner);
    void arrange_pinned(const Rect& parent_rect);
    void arrange_within(const Rect& room, Align horizontal, Align vertical);

    static inline std::uint64_t layout_round_ = 1;
    Rect rect_;
    std::uint64_t width_round_ = 0, height_round_ = 0;
    float width_ = 0, height_ = 0, height_for_width_ = 0;
};
