/*
 * Measures a tree of widgets and places it. Wanted sizes are gathered from the children upwards,
 * width before height because a height may depend on the width, and then arrange hands rectangles
 * down, each widget storing its own in rect_ and dividing it among its children. Measures are
 * cached for one layout round, a counter shared by all widgets, so they are taken anew after
 * forget_measures raises it. An object's position, rotation, scale and mirroring play no part in
 * this; they are applied afterwards, when screen_rect turns the stored rectangle into window
 * pixels.
 */
#include "engine/ui/widget.h"

#include <numeric>

#include "engine/ui/canvas.h"

namespace {

// How much of the spare room goes before what is aligned.
float lead(Align align) {
    // Stretch gives a half like Center, so something that should stretch but has a fixed size ends
    // up in the middle of its room.
    return align == Align::Start ? 0 : align == Align::End ? 1 : 0.5f;
}

float gaps(std::size_t count, float gap) {
    // The count is unsigned, so without the test an empty list would wrap around to a huge number.
    // Three items with a gap of 10 give 20.
    return count > 1 ? static_cast<float>(count - 1) * gap : 0;
}

float total(const std::vector<float>& lengths, float gap) {
    return std::accumulate(lengths.begin(), lengths.end(), gaps(lengths.size(), gap));
}

std::size_t rows_for(std::size_t count, int columns) {
    // Rounds up, so a partly filled last row counts: 7 children in 3 columns make (7 + 2) / 3 = 3
    // rows. The number of columns must not be zero.
    return (count + columns - 1) / columns;
}

}  // namespace

Widget* Widget::of(const Object& object) {
    // Looks at the front component alone, so a widget added behind another component is not found.
    return object.components().empty() ? nullptr : dynamic_cast<Widget*>(object.components().front().get());
}

Widget* Widget::parent() const {
    const Ref<Object> above = object().parent();
    return above ? of(*above) : nullptr;
}

Ref<Canvas> Widget::canvas() const {
    const Widget* above = parent();
    // Climbs to the topmost widget and asks that one's object for the canvas. An object without a
    // widget in between ends the climb.
    return above ? above->canvas() : object().find<Canvas>();
}

Affine Widget::transform_in_parent() const {
    const Object& own = object();
    // With no turn, scale or mirroring the two shifts by the centre below cancel out, and the
    // position alone remains.
    if (own.rotation == 0 && own.scale == Vec2(1) && !own.mirrored) return Affine::moved(own.position);
    const Vec2 scale = own.scale * Vec2(own.mirrored ? -1 : 1, 1);
    // Read from right to left: the centre goes to the origin, the scale and rotation apply there,
    // and the centre goes back, moved by the position. The widget thus turns and flips about its
    // own middle.
    return Affine::of(rect_.center() + Vec2(own.position), -own.rotation, scale) * Affine::moved(-rect_.center());
}

Rect Widget::screen_rect() {
    Canvas& own = *canvas();
    // Must come before the loop, since the transforms and the result all read rect_. The widget
    // has to be on a canvas, which is dereferenced unchecked.
    own.lay_out();
    Affine transform;
    // Each ancestor is multiplied on from the left, so the widget's own transform applies first
    // and the root's last.
    for (const Widget* widget = this; widget; widget = widget->parent())
        transform = widget->transform_in_parent() * transform;
    return (Affine::scaled(Vec2(own.scale())) * transform)(rect_);
}

std::vector<Widget*> Widget::flowing_children() const {
    std::vector<Widget*> children;
    for (const auto& child : object().children()) {
        Widget* widget = child->is_shown() ? of(*child) : nullptr;
        if (widget && !widget->layout.anchor) children.push_back(widget);
    }
    return children;
}

float Widget::wanted_width() {
    if (layout.size.x != kAuto) return layout.size.x;
    // The exchange marks the width as measured in this round while testing the old mark. Marks
    // start at 0 and rounds at 1, so the first call measures.
    if (std::exchange(width_round_, layout_round_) != layout_round_) width_ = natural_width();
    return width_;
}

float Widget::wanted_height(float width) {
    if (layout.size.y != kAuto) return layout.size.y;
    // A fixed width wins over the one offered, as it will in arrange_within, so the height is
    // measured for the width really used.
    if (layout.size.x != kAuto) width = layout.size.x;
    if (height_round_ != layout_round_ || height_for_width_ != width) height_ = natural_height(width);
    height_round_ = layout_round_;
    height_for_width_ = width;
    return height_;
}

float Widget::natural_width() {
    const auto children = flowing_children();
    float widest = 0, sum = gaps(children.size(), layout.gap);
    for (Widget* child : children) {
        widest = std::max(widest, child->wanted_width());
        sum += child->wanted_width();
    }
    if (layout.flow == Flow::Grid) {
        const float cell = layout.cell.x == kAuto ? widest : layout.cell.x;
        widest = cell * static_cast<float>(layout.columns) + gaps(layout.columns, layout.gap);
    }
    // Its own content and its children share the same space, so the larger counts, not the sum.
    // Columns and stacks need the widest child, rows all of them side by side.
    return std::max(content_width(), layout.flow == Flow::Row ? sum : widest) + layout.padding.sum().x;
}

float Widget::natural_height(float width) {
    const auto children = flowing_children();
    width -= layout.padding.sum().x;
    float height = 0;
    if (layout.flow == Flow::Grid) {
        const std::size_t rows = rows_for(children.size(), layout.columns);
        // The room's height of 0 keeps grid_cell from spreading the rows, so they are measured by
        // their content.
        height = grid_cell(children, {width, 0}).y * static_cast<float>(rows) + gaps(rows, layout.gap);
    } else if (layout.flow == Flow::Column) {
        height = gaps(children.size(), layout.gap);
        for (Widget* child : children) height += child->wanted_height(width);
    } else {
        // A row's children are measured at the widths share_out gives them, since a narrower child
        // may need more height.
        const auto widths =
            layout.flow == Flow::Row ? share_out(children, 0, {width, 0}) : std::vector(children.size(), width);
        for (std::size_t i = 0; i < children.size(); ++i)
            height = std::max(height, children[i]->wanted_height(widths[i]));
    }
    return std::max(content_height(width), height) + layout.padding.sum().y;
}

// Growing children share what the others leave. If nothing is left, those without a size of their own give way.
std::vector<float> Widget::share_out(const std::vector<Widget*>& children, int axis, Vec2 room) const {
    std::vector<float> lengths;
    float growth = 0, yielding = 0;
    for (Widget* child : children) {
        // A growing child enters with 0 whatever it wants, so its length comes from the spare room
        // alone.
        const float wanted = child->layout.grow > 0 ? 0
                             : axis == 0            ? child->wanted_width()
                                                    : child->wanted_height(room.x);
        lengths.push_back(wanted);
        growth += child->layout.grow;
        if (child->layout.size[axis] == kAuto) yielding += wanted;
    }
    const float spare = room[axis] - total(lengths, layout.gap);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Layout& child = children[i]->layout;
        // In a room of 300 with gaps of 10, a fixed 100 and children growing by 1 and 2 leave 180
        // spare, which becomes 60 and 120.
        if (spare > 0 && child.grow > 0) lengths[i] = spare * child.grow / growth;
        // In a room of 200 without gaps, a fixed 100 beside an automatic 150 is 50 short, so the
        // latter shrinks by a third to 100. The maximum stops lengths from turning negative when
        // the shortage exceeds what can yield.
        if (spare < 0 && yielding > 0 && child.size[axis] == kAuto) lengths[i] *= std::max(0.0f, 1 + spare / yielding);
    }
    return lengths;
}

Vec2 Widget::grid_cell(const std::vector<Widget*>& children, Vec2 room) const {
    Vec2 cell = layout.cell;
    if (cell.x == kAuto) cell.x = (room.x - gaps(layout.columns, layout.gap)) / static_cast<float>(layout.columns);
    // Leaving here when there are no children also avoids dividing by zero rows below. The maximum
    // turns an automatic height, which is -1, into 0.
    if (cell.y != kAuto || children.empty()) return {cell.x, std::max(cell.y, 0.0f)};
    const std::size_t rows = rows_for(children.size(), layout.columns);
    if (layout.justify == Align::Stretch && room.y > 0)
        return {cell.x, (room.y - gaps(rows, layout.gap)) / static_cast<float>(rows)};
    for (Widget* child : children) cell.y = std::max(cell.y, child->wanted_height(cell.x));
    return cell;
}

void Widget::arrange(const Rect& rect) {
    rect_ = rect;
    if (object().children().empty()) return;
    const Rect inner = inner_rect();
    const auto children = flowing_children();
    if (layout.flow == Flow::Grid) {
        arrange_grid(children, inner);
    } else if (layout.flow == Flow::Stack) {
        for (Widget* child : children) child->arrange_within(inner, layout.align, layout.align);
    } else {
        arrange_line(children, inner);
    }
    for (const auto& child : object().children()) {
        Widget* widget = child->is_shown() ? of(*child) : nullptr;
        // Pinned children are placed against the whole rectangle, not the inner one, so the
        // padding does not shift them.
        if (widget && widget->layout.anchor) widget->arrange_pinned(rect);
    }
}

// A fixed size is kept even if it overflows the room, while a wanted one is cut to fit. Width is
// settled first because the wanted height depends on it.
void Widget::arrange_within(const Rect& room, Align horizontal, Align vertical) {
    Vec2 size = room.size();
    if (layout.size.x != kAuto)
        size.x = layout.size.x;
    else if (horizontal != Align::Stretch)
        size.x = std::min(size.x, wanted_width());
    if (layout.size.y != kAuto)
        size.y = layout.size.y;
    else if (vertical != Align::Stretch)
        size.y = std::min(size.y, wanted_height(size.x));
    const Vec2 corner = room.min + (room.size() - size) * Vec2(lead(horizontal), lead(vertical));
    arrange({corner, corner + size});
}

void Widget::arrange_line(const std::vector<Widget*>& children, const Rect& inner) {
    const int axis = layout.flow == Flow::Row ? 0 : 1;
    const auto lengths = share_out(children, axis, inner.size());
    // Once a growing child has taken the spare room nothing is left over here, and justify has no
    // effect.
    float at = inner.min[axis] + (inner.size()[axis] - total(lengths, layout.gap)) * lead(layout.justify);
    for (std::size_t i = 0; i < children.size(); ++i) {
        Rect room = inner;
        room.min[axis] = at;
        room.max[axis] = at + lengths[i];
        at += lengths[i] + layout.gap;
        // Along the flow share_out has already decided the length, so the child fills its share;
        // align matters only across it.
        children[i]->arrange_within(room, axis == 0 ? Align::Stretch : layout.align,
                                    axis == 1 ? Align::Stretch : layout.align);
    }
}

void Widget::arrange_grid(const std::vector<Widget*>& children, const Rect& inner) {
    const Vec2 cell = grid_cell(children, inner.size());
    const Vec2 pitch = cell + layout.gap;
    // The pitch includes a gap after each cell, so the last one is taken off: 3 columns of 50 with
    // gaps of 10 make 180 - 10 = 170.
    const Vec2 block = pitch * Vec2(layout.columns, rows_for(children.size(), layout.columns)) - layout.gap;
    const Vec2 first = inner.min + (inner.size() - block) * Vec2(lead(layout.align), lead(layout.justify));
    for (int i = 0; i < std::ssize(children); ++i) {
        const Vec2 corner = first + pitch * Vec2(i % layout.columns, i / layout.columns);
        children[i]->arrange_within({corner, corner + cell}, Align::Stretch, Align::Stretch);
    }
}

void Widget::arrange_pinned(const Rect& parent_rect) {
    Vec2 size = layout.span * parent_rect.size();
    // For an automatic span the product above is meaningless and is replaced by the wanted size.
    if (layout.span.x == kAuto) size.x = wanted_width();
    if (layout.span.y == kAuto) size.y = wanted_height(size.x);
    // In a parent from 0 to 200, anchor 1, pivot 1, offset -10 and width 50 give 200 - 10 - 50 =
    // 140, so the right edge is 10 inside the parent's.
    const Vec2 corner = parent_rect.min + parent_rect.size() * *layout.anchor + layout.offset - size * layout.pivot;
    arrange({corner, corner + size});
}
