/*
 * Draws each kind of object in pixels around it. A text is laid out again only in the first draw
 * after it changed.
 */
#include "engine/gfx/sprite.h"

void Sprite::draw(Painter& painter) const {
    if (!picture) return;
    const Drawing& drawing = picture.drawing();
    painter.picture(drawing, {-drawing.origin, drawing.size - drawing.origin}, color);
}

void ShapeSprite::draw(Painter& painter) const {
    Rect where = Rect::around({}, size * kPixelsPerUnit);
    where.max.x = blend(where.min.x, where.max.x, fill);
    painter.shape(shape, where, color);
}

void WorldText::set_text(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    stale_ = true;
}

void WorldText::draw(Painter& painter) const {
    if (std::exchange(stale_, false)) block_.set(text_, true);
    // A negative determinant means the object is mirrored; turning the x axis round once more
    // makes the letters readable.
    if (painter.transform.determinant() < 0) painter.transform.x = -painter.transform.x;
    painter.text(block_, {}, {size, color, outline, align});
}
