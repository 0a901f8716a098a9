#pragma once

#include "engine/core/object.h"
#include "engine/gfx/painter.h"

// Pictures are drawn for a window 1280 pixels wide that shows 19.2 units.
inline constexpr float kPixelsPerUnit = 1280 / 19.2f;

// Something that cameras draw: lower orders first, and within an order the farther first.
class Drawable : public Component {
public:
    int order = 0;
    Color color;

    // The painter's coordinates are the pixels of a picture around the object, y down.
    virtual void draw(Painter& painter) const = 0;
};

// A picture, with its origin on the object.
class Sprite : public Drawable {
public:
    explicit Sprite(Picture shown = {}, int draw_order = 0) : picture(shown) { order = draw_order; }

    Picture picture;

    void draw(Painter& painter) const override;
};

// A rounded box around the object: cells, bars, range circles and shadows. Its size is in units.
class ShapeSprite : public Drawable {
public:
    ShapeSprite(const Shape& look, Vec2 units, int draw_order = 0) : shape(look), size(units) { order = draw_order; }

    Shape shape;
    Vec2 size;
    float fill = 1;  // how much of the width is drawn, from the left

    void draw(Painter& painter) const override;
};

// A text in the world. It stays readable on a mirrored object.
class WorldText : public Drawable {
public:
    explicit WorldText(float pixels = 20, int draw_order = 0) : size(pixels) { order = draw_order; }

    float size;
    Color outline = Color::hex(0x2B1D33);
    Vec2 align{0.5f};  // which point of the text lies on the object

    const std::string& text() const { return text_; }
    void set_text(std::string_view text);

    void draw(Painter& painter) const override;

private:
    std::string text_;
    mutable TextBlock block_;
    mutable bool stale_ = false;
};
