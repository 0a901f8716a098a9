/*
 * Folds the waiting events into the state that one frame sees. Moves, wheel turns and typed text
 * add up until a press, a release or a key ends the frame's share; later events wait for the next
 * frame.
 */
#include "engine/host/input.h"

#include "engine/host/device.h"

Vec2 Input::pointer_in_viewport() const {
    const Vec2 share = pointer / device().screen_size;
    // Turns y round: in a window of 1280x720, the pointer (320, 180) gives (0.25, 0.75).
    return {share.x, 1 - share.y};
}

bool Input::key_pressed(std::string_view name) const {
    return !text_target && std::ranges::find(keys, name) != keys.end();
}

void Input::begin_frame() {
    using Kind = Event::Kind;
    pressed = released = false;
    wheel = 0;
    keys.clear();
    typed.clear();
    // A frame takes events up to the first whose order matters to what follows it.
    for (; !waiting_.empty() && !pressed && !released && keys.empty(); waiting_.pop_front()) {
        const Event& event = waiting_.front();
        switch (event.kind) {
            case Kind::Move: pointer = event.point; break;
            case Kind::Press: pointer = event.point, pressed = held = true; break;
            // A release counts only if the button was held, so a stray one reports nothing.
            case Kind::Release: pointer = event.point, released = std::exchange(held, false); break;
            case Kind::Wheel: wheel += event.point.y; break;
            case Kind::Key: keys.push_back(event.text); break;
            case Kind::Text: typed += event.text, composition.clear(); break;
            case Kind::Composition: composition = event.text; break;
        }
    }
}

Input& input() {
    static Input instance;
    return instance;
}
