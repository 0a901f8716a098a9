/*
 * Runs one named state at a time: `play` restarts the playhead and shows the first pose, then each
 * frame advances the time, poses the state and emits the events passed.
 */
#include "engine/anim/animator.h"

#include "engine/core/text.h"
#include "engine/core/time.h"

Animator::State& Animator::add_state(std::string name, float length, std::function<void(float)> pose, bool loops) {
    return states_.emplace_back(State{std::move(name), length, std::move(pose), loops});
}

void Animator::play(std::string_view name) {
    const auto found = std::ranges::find(states_, name, &State::name);
    if (found == states_.end()) throw std::invalid_argument(fmt::format("{} has no state {}", object().name, name));
    current_ = found - states_.begin();
    head_.restart(found->length, found->loops);
    playing_ = true;
    found->pose(0);
}

void Animator::OnFrame() {
    if (!playing_) return;
    const State& state = states_[current_];
    head_.advance(frame_time() * speed);
    // Set before the pose and the signals run, so that a handler which calls `play` is not
    // overruled afterwards.
    playing_ = !head_.finished();
    state.pose(head_.time());
    for (const auto& [time, signal] : state.events) {
        if (head_.passed(time)) signal.emit();
    }
}
