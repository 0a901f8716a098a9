#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

// The pointer (mouse or finger) and the keys, as they stand in this frame, whatever widget lies under them.
class Input {
public:
    Vec2 pointer{0};  // the window's pixels, y down
    bool pressed = false;
    bool held = false;  // also in the frame of the press
    bool released = false;
    float wheel = 0;  // notches, up

    // (0, 0) at the bottom left of the window, (1, 1) at the top right.
    Vec2 pointer_in_viewport() const;
    // "Space", "Q", "1", "Return". Never while a text field has the keyboard.
    bool key_pressed(std::string_view name) const;

    // For text fields.
    std::vector<std::string> keys;
    std::string typed;
    std::string composition;          // the syllable that the input method is still building
    std::optional<Rect> text_target;  // set while a field has the keyboard

    // For the window. Events wait here, so that a press and its release never fall into one frame.
    struct Event {
        enum class Kind { Move, Press, Release, Wheel, Key, Text, Composition } kind;
        Vec2 point{0};
        std::string text;
    };
    void push(Event event) { waiting_.push_back(std::move(event)); }
    void begin_frame();

private:
    std::deque<Event> waiting_;
};

Input& input();
