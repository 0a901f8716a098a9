#pragma once

#include <deque>

#include "engine/anim/playhead.h"
#include "engine/core/signal.h"

// Named states that pose widgets or objects from code: banners, popups, camera shakes, the die.
class Animator : public Component {
public:
    struct State {
        std::string name;
        float length;
        std::function<void(float)> pose;  // given the seconds since the state began
        bool loops = false;
        std::deque<std::pair<float, Signal>> events;

        Signal& event_at(float time) { return events.emplace_back(time, Signal()).second; }
    };

    float speed = 1;

    State& add_state(std::string name, float length, std::function<void(float)> pose, bool loops = false);
    // From its start. Throws if there is no such state.
    void play(std::string_view name);
    void stop() { playing_ = false; }
    // Of the state played last, or else of the first.
    std::string_view state_name() const { return states_.at(current_).name; }
    float state_length() const { return states_.at(current_).length; }
    bool playing() const { return playing_; }

protected:
    void OnFrame() override;

private:
    std::deque<State> states_;
    std::size_t current_ = 0;
    Playhead head_;
    bool playing_ = false;
};
