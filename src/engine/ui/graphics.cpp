/*
 * Measures and paints texts, pictures and views of the world. A text keeps one `TextBlock`,
 * rebuilt when the string has changed and wrapped again for each question, so its size depends on
 * the last wrap. Painting shrinks a text, or scales a picture or world view, to the room the
 * layout gave.
 */
#include "engine/ui/graphics.h"

#include <limits>

#include "engine/gfx/camera.h"

namespace {
constexpr float kSmallestText = 6;
}

void Text::set_text(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    stale_ = true;
}

TextBlock& Text::block() {
    if (std::exchange(stale_, false)) block_.set(text_, !literal);
    return block_;
}

float Text::content_width() {
    block().wrap(std::numeric_limits<float>::max());
    return std::ceil(block_.size().x * size);
}

float Text::content_height(float width) {
    // The block measures in multiples of the text size: a width of 200 at size 20 wraps at 10.
    block().wrap(wraps ? width / size : std::numeric_limits<float>::max());
    return std::ceil(block_.size().y * size);
}

float Text::fitted_size() {
    // The room above and below a line's glyphs may be cut into.
    constexpr float kLeading = TextBlock::kLineHeight - 1;
    const Vec2 room = layout.padding.inside(rect()).size() + 0.5f;
    float fitted = size;
    // From 20 it tries 20, 19 and so on down to 7, then settles for 6 untested.
    for (; fitted > kSmallestText; fitted -= 1) {
        block().wrap(wraps ? room.x / fitted : std::numeric_limits<float>::max());
        const Vec2 needed = (block_.size() - Vec2(0, kLeading)) * fitted;
        if (needed.x <= room.x + 0.5f && needed.y <= room.y) break;
    }
    return fitted;
}

Rect Text::ink_rect() {
    // Comes first because it wraps the block whose size is read next.
    const float fitted = fitted_size();
    const Vec2 ink = block().size() * fitted;
    const Rect room = layout.padding.inside(rect());
    const Vec2 corner = room.min + (room.size() - ink) * align;
    return {corner, corner + ink};
}

void Text::draw(Painter& painter) {
    if (text_.empty()) return;
    const TextStyle style{fitted_size(), color, outline, align};
    painter.text(block(), layout.padding.inside(rect()), style);
}

float Image::content_height(float width) {
    return picture && fit == Fit::Contain ? std::min(1.0f, width / picture.size().x) * picture.size().y : 0;
}

void Image::draw(Painter& painter) {
    Rect part{{0, 0}, {1, 1}};
    // NaN fails the comparison too and counts as 0. Filled from the bottom, 0.25 keeps y from 0.75
    // to 1.
    const float share = fill > 0 ? std::min(fill, 1.0f) : 0;
    fill_from == FillFrom::Left ? part.max.x = share : part.min.y = 1 - share;

    if (outline.enabled)
        painter.ring(rect().grown(outline.width), outline.color, shape.radius + outline.width, outline.width + 1);
    painter.shape(drawn_shape(), Affine::of(rect().min, 0, rect().size())(part), color);
    if (!picture) return;
    Rect where = layout.padding.inside(rect());
    const Vec2 ratio = where.size() / picture.size();
    if (fit == Fit::Contain) where = Rect::around(where.center(), picture.size() * std::min(ratio.x, ratio.y));
    if (fit == Fit::Cover) {
        // Clipped before the picture outgrows its room: one of 200x100 in 100x100 keeps its size
        // and loses 50 on each side.
        painter.set_clip(painter.transform(where).cut_to(painter.clip()));
        where = Rect::around(where.center(), picture.size() * std::max(ratio.x, ratio.y));
    }
    painter.picture(picture.drawing(), where, color, part);
}

void WorldView::draw(Painter& painter) {
    const Vec2 ratio = rect().size() / shown.size();
    const float scale = std::min(ratio.x, ratio.y);
    if (scale <= 0) return;
    // The world has y up and the widget y down, hence the negative scale. The default 2x2 part in
    // a widget of 200x100 gets 50 pixels a unit.
    draw_world(painter, {&object()}, Affine::of(rect().center(), 0, {scale, -scale}) * Affine::moved(-shown.center()),
               0);
}

void CameraView::draw(Painter& painter) {
    if (camera && camera->active() && !rect().empty()) camera->draw(painter, rect());
}
