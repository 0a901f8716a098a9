#pragma once

#include "engine/gfx/painter.h"
#include "engine/ui/widget.h"

class Camera;

// A text that never leaves its box: it wraps if asked to, and shrinks if it still does not fit. Taps pass through it.
class Text : public Widget {
public:
    float size = 20;
    Color color;
    Color outline = colors::kClear;
    Vec2 align{0.5f};
    bool wraps = false;
    bool literal = false;  // for what players wrote: colour tags are shown as they stand

    const std::string& text() const { return text_; }
    // Cheap when nothing changes.
    void set_text(std::string_view text);
    std::string plain_text() { return block().plain(); }
    // Where its glyphs are, and their size after shrinking, as of the last layout.
    Rect ink_rect();
    float fitted_size();

    void draw(Painter& painter) override;

protected:
    float content_width() override;
    float content_height(float width) override;

private:
    TextBlock& block();

    std::string text_;
    TextBlock block_;
    bool stale_ = true;
};

// A shape, a picture, or a picture on a shape. It swallows taps, even when it is clear.
class Image : public Widget {
public:
    enum class Fit { Contain, Cover, Stretch };
    enum class FillFrom { Left, Bottom };
    struct Outline {
        bool enabled = false;
        Color color = Color::hex(0xFFF0A8);
        float width = 4;
    };

    Shape shape;
    Picture picture;
    Color color;  // multiplies both
    Fit fit = Fit::Contain;
    float fill = 1;  // how much of it is drawn, clamped to 0..1
    FillFrom fill_from = FillFrom::Left;
    Outline outline;  // a ring around the shape

    void draw(Painter& painter) override;
    bool catches(Vec2 point) const override { return rect().contains(point); }
    bool paints() const override { return color.a > 0 && (shape.fill.a > 0 || picture); }

protected:
    float content_width() override { return fit == Fit::Contain ? picture.size().x : 0; }
    float content_height(float width) override;
    virtual Shape drawn_shape() const { return shape; }
};

// Shows the sprites and skeletons on the objects below it, such as a unit on a screen.
class WorldView : public Widget {
public:
    // The part of their plane, in units with y up, that is fitted into the widget.
    Rect shown{{-1, -0.1f}, {1, 1.9f}};

    void draw(Painter& painter) override;
};

// Shows what a camera sees.
class CameraView : public Widget {
public:
    CameraView() { clips = true; }

    Ref<Camera> camera;

    void draw(Painter& painter) override;
};
