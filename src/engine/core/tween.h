#pragma once

#include "engine/core/object.h"

enum class Ease { Linear, In, Out, InOut, OutBack };
enum class Loop { Restart, Yoyo };

float eased(Ease ease, float t);

// A running change of something on an object. It goes on while the object is hidden, and ends with the object,
// without its completion call. It eases out unless told otherwise.
class Tween {
public:
    static constexpr int kForever = -1;
    struct State;

    Tween() = default;
    explicit Tween(std::weak_ptr<State> state) : state_(std::move(state)) {}

    Tween ease(Ease ease) const;
    Tween loop(int count, Loop kind = Loop::Yoyo) const;
    Tween delay(float seconds) const;
    Tween then(std::function<void()> completed) const;

    bool running() const;
    // Leaves the value where it is, and makes no completion call.
    void stop() const;

private:
    std::weak_ptr<State> state_;
};

// Each starts from the value at the time of the call. Positions are local.
namespace tween {

// Calls `apply` each frame with the eased progress, 0 to 1.
Tween run(Object& owner, float seconds, std::function<void(float)> apply);

Tween scale(Object& object, Vec2 to, float seconds);
Tween scale(Object& object, float to, float seconds);
Tween move(Object& object, Vec3 to, float seconds);
Tween rotate(Object& object, float to_degrees, float seconds);
// One arc. On a canvas, where y runs down, the height is negative.
Tween jump(Object& object, Vec3 to, float height, float seconds);
// `vibrato` jolts a second, each up to `randomness` degrees off the reverse of the last. Ends where it began.
Tween shake(Object& object, float seconds, float strength, int vibrato = 10, float randomness = 90, bool fade = true);

// For whatever has a `color`: images, texts, sprites, skeletons.
template <class T>
Tween color(T& tinted, Color to, float seconds) {
    return run(tinted.object(), seconds,
               [&tinted, from = tinted.color, to](float t) { tinted.color = blend(from, to, t); });
}

void stop_all(const Object& object);

}  // namespace tween

// For a sequence to await: co_await finished(tween::scale(...)).
inline Sequence finished(Tween tween) {
    while (tween.running()) co_await end_of_frame();
}
