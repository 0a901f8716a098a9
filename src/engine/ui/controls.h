#pragma once

#include "engine/core/signal.h"
#include "engine/ui/graphics.h"

// Sinks into its shape's lip while it is pressed.
class Button : public Image {
public:
    // Without it the button is greyed and cannot be tapped, but still swallows the press.
    bool interactable = true;
    bool shades = true;  // false for one that looks the same when it is pressed or not interactable
    // Its caption and picture, if it has them.
    Ref<Text> label;
    Ref<Image> icon;

    Signal tapped;  // emit it to tap from code
    // These come whether it is interactable or not. A press that became a drag is no click.
    Signal pressed, left, released, clicked;

    bool take_press(Vec2 point) override;
    void hold(Vec2 point, bool over) override;
    void release(bool was_clicked) override;

protected:
    void OnHide() override { down_ = false; }
    Rect inner_rect() override;
    Color tint() const override;
    Shape drawn_shape() const override;
    virtual void tap() { tapped.emit(); }

private:
    bool sunk() const { return down_ && interactable && shades; }

    bool down_ = false;
};

class Toggle;
// At most one toggle of a group is on, and a tap cannot switch that one off.
using ToggleGroup = std::vector<Ref<Toggle>>;

// Setting it from code emits `changed` at once too, on a real change only, and also while it is hidden.
class Toggle : public Button {
public:
    Signal changed;
    Ref<Object> mark;  // shown while it is on

    bool on() const { return on_; }
    // The others of its group are off before any handler runs.
    void set_on(bool on);
    void join(const std::shared_ptr<ToggleGroup>& group);

protected:
    void tap() override;

private:
    void show_state(bool on);

    std::shared_ptr<ToggleGroup> group_;
    bool on_ = false;
};

// From 0 to 1.
class Slider : public Widget {
public:
    Signal changed;
    Shape track, filled, knob;

    float value() const { return value_; }
    void set_value(float value);

    void draw(Painter& painter) override;
    bool catches(Vec2 point) const override { return rect().contains(point); }
    bool take_press(Vec2 point) override;
    void hold(Vec2 point, bool over) override;
    bool take_drag() override { return true; }

private:
    Rect rail() const;

    float value_ = 0;
};

// A button that shows the chosen one of its options. Whoever builds it opens the list when it is tapped.
class Dropdown : public Button {
public:
    Signal changed;

    const std::vector<std::string>& options() const { return options_; }
    // Keeps the choice if it still can; emits nothing.
    void set_options(std::vector<std::string> options);
    int value() const { return value_; }
    void set_value(int value);

private:
    std::vector<std::string> options_;
    int value_ = 0;
};

// One line of typed text, shown in its label. A tap gives it the keyboard; a press elsewhere takes that away.
class InputField : public Button {
public:
    Ref<Text> hint;                // shown while it is empty
    std::size_t max_length = 100;  // in characters
    bool masked = false;
    Signal changed, submitted;

    const std::string& text() const { return text_; }
    void set_text(std::string_view text);
    void focus();
    bool focused() const { return focused_.get() == this; }

    void draw(Painter& painter) override;

protected:
    void OnFrame() override;
    void OnHide() override;
    void tap() override { focus(); }

private:
    void blur();
    void redraw();

    static inline Ref<InputField> focused_;
    std::string text_;
};

// Its children flow as in any widget, but may be longer than it is: a row scrolls sideways, the others up and down.
class ScrollView : public Widget {
public:
    ScrollView() { clips = true; }

    bool scrollable = true;
    Color bar = colors::kClear;

    // 0 at the start (left or top), 1 at the end.
    float position() const;
    void set_position(float position);

    void draw(Painter& painter) override;
    bool catches(Vec2 point) const override { return rect().contains(point); }
    bool take_drag() override;
    void drag(Vec2 delta) override;
    void end_drag() override { dragging_ = false; }
    bool take_wheel(float notches) override;

protected:
    void OnFrame() override;
    Rect inner_rect() override;

private:
    int axis() const { return layout.flow == Flow::Row ? 0 : 1; }
    void scroll_by(float distance);

    float offset_ = 0;
    float range_ = 0;
    float velocity_ = 0;                    // pixels a frame
    std::optional<float> wanted_position_;  // until the next layout has measured the range
    bool dragging_ = false;
};
