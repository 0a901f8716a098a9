/*
 * Changes a value over time by calling a function with an eased fraction from each run_tweens.
 * `run` puts a shared state in one list, while a Tween is only a weak handle to it, so its setters
 * do nothing once the state is gone. A tween is over when its owner reads as none, whether it
 * finished, was stopped or lost its object; the end of run_tweens then erases it. The ready-made
 * tweens differ only in the function that they pass to `run`.
 */
#include "engine/core/tween.h"

#include "engine/core/errors.h"
#include "engine/core/lifecycle.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

struct Tween::State {
    Ref<Object> owner;  // none once it is over
    float seconds;
    std::function<void(float)> apply;
    std::function<void()> completed;
    Ease ease = Ease::Out;
    Loop loop = Loop::Restart;
    int count = 1;
    double elapsed = 0;

    void advance() {
        // A delay is stored as negative elapsed time, so nothing is applied until it has been used
        // up.
        if ((elapsed += frame_time()) < 0) return;
        // The small addition keeps rounding from costing one more frame at the end, and the lower
        // bound avoids dividing by zero.
        const double passes = (elapsed + 1e-5) / std::max(seconds, 1e-5f);
        const bool done = count != kForever && passes >= count;
        // With 0.5 seconds a pass, 0.6 elapsed is in pass 1 at t = 0.2, which a Yoyo plays as 0.8.
        // At the end the last pass is used with t = 1, so a Yoyo of two passes finishes where it
        // began.
        const auto pass = done ? count - 1 : static_cast<std::int64_t>(passes);
        const float t = done ? 1 : static_cast<float>(passes - static_cast<double>(pass));
        apply(eased(ease, loop == Loop::Yoyo && pass % 2 == 1 ? 1 - t : t));
        if (!done) return;
        // Cleared before the completion runs, which therefore sees the tween as no longer running.
        owner = {};
        if (completed) completed();
    }
};

namespace {
std::vector<std::shared_ptr<Tween::State>> tweens;
}

float eased(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::In: return t * t;
        case Ease::Out: return t * (2 - t);
        case Ease::InOut: return t * t * (3 - 2 * t);
        // Goes past the target and comes back: 0 at t = 0, about 1.09 at 0.5 and 1 at 1.
        case Ease::OutBack: return 1 + (t - 1) * (t - 1) * (2.7f * (t - 1) + 1.7f);
    }
    return t;
}

Tween Tween::ease(Ease ease) const {
    if (const auto state = state_.lock()) state->ease = ease;
    return *this;
}

Tween Tween::loop(int count, Loop kind) const {
    if (const auto state = state_.lock()) {
        state->count = count;
        state->loop = kind;
    }
    return *this;
}

// Overwrites the elapsed time, so on a tween under way it also starts the passes over.
Tween Tween::delay(float seconds) const {
    if (const auto state = state_.lock()) state->elapsed = -seconds;
    return *this;
}

Tween Tween::then(std::function<void()> completed) const {
    if (const auto state = state_.lock()) state->completed = std::move(completed);
    return *this;
}

bool Tween::running() const {
    const auto state = state_.lock();
    return state && state->owner;
}

// Leaves the value where it is and does not call the completion.
void Tween::stop() const {
    if (const auto state = state_.lock()) state->owner = {};
}

namespace tween {

Tween run(Object& owner, float seconds, std::function<void(float)> apply) {
    return Tween(tweens.emplace_back(std::make_shared<Tween::State>(Tween::State{owner, seconds, std::move(apply)})));
}

// The starting value is read at this call, not when a delay ends. The plain reference in the
// function is used only while the owner, the same object, still exists.
Tween scale(Object& object, Vec2 to, float seconds) {
    return run(object, seconds, [&object, from = object.scale, to](float t) { object.scale = glm::mix(from, to, t); });
}

Tween scale(Object& object, float to, float seconds) {
    return scale(object, Vec2(to), seconds);
}

Tween move(Object& object, Vec3 to, float seconds) {
    // A jump of no height, with the even pace that `jump` sets replaced by Ease::Out.
    return jump(object, to, 0, seconds).ease(Ease::Out);
}

Tween rotate(Object& object, float to_degrees, float seconds) {
    return run(object, seconds, [&object, from = object.rotation, to_degrees](float t) {
        object.rotation = std::lerp(from, to_degrees, t);
    });
}

Tween jump(Object& object, Vec3 to, float height, float seconds) {
    const auto place = [&object, from = object.position, to, height](float t) {
        // The arc is 0 at both ends and reaches exactly `height` at t = 0.5.
        object.position = glm::mix(from, to, t) + Vec3(0, height * 4 * t * (1 - t), 0);
    };
    return run(object, seconds, place).ease(Ease::Linear);
}

Tween shake(Object& object, float seconds, float strength, int vibrato, float randomness, bool fade) {
    static Random looks(1);  // a shake must not use up the game's own numbers
    // Half a second at a vibrato of 10 gives 5 jolts. At least two are needed, since the first and
    // last offsets stay zero.
    const int jolts = std::max(2, static_cast<int>(seconds * static_cast<float>(vibrato)));
    std::vector<Vec2> offsets(jolts + 1, Vec2(0));
    float degrees = looks.real(0, 360);
    for (int i = 1; i < jolts; ++i) {
        // Each jolt swings to about the opposite side of the one before, give or take `randomness`
        // degrees.
        degrees += 180 + looks.real(-randomness, randomness);
        // With 5 jolts the strength falls from 1 at the first to 0.4 at the fourth.
        const float left = fade ? 1 - static_cast<float>(i - 1) / static_cast<float>(jolts) : 1;
        offsets[i] = Affine::of({}, degrees, Vec2(strength * left)).x;
    }
    // It adds to the position, so that shakes and moves may overlap.
    const auto jolt = [&object, offsets, jolts, applied = Vec2(0)](float t) mutable {
        const float at = t * static_cast<float>(jolts);
        // At t = 1 the index would be `jolts`, and the one after it would lie outside the offsets.
        const int i = std::min(static_cast<int>(at), jolts - 1);
        const Vec2 offset = blend(offsets[i], offsets[i + 1], at - static_cast<float>(i));
        // Takes back the offset added last time; as the final one is zero, a finished shake leaves
        // no shift behind.
        object.position += Vec3(offset - std::exchange(applied, offset), 0);
    };
    return run(object, seconds, jolt).ease(Ease::Linear);
}

void stop_all(const Object& object) {
    for (const auto& state : tweens) {
        if (state->owner.get() == &object) state->owner = {};
    }
}

}  // namespace tween

void Lifecycle::run_tweens() {
    for (std::size_t i = 0, count = tweens.size(); i < count; ++i) {  // a completion may start more
        // The state is held by a shared pointer, so the reference stays valid when a completion
        // makes the list grow.
        Tween::State& state = *tweens[i];
        if (state.owner && may_run(*state.owner)) guarded([&] { state.advance(); });
    }
    std::erase_if(tweens, [](const auto& state) { return !state->owner; });
}

void Lifecycle::reset_tweens() {
    tweens.clear();
}
