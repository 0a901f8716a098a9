/*
 * Runs short-lived visual effects: timed clips, a flip-book, effects at the pointer and fading
 * stars. The two pointer components make their effects as children of their own object, so that
 * they can clear them all when time stops. A star made this way then drifts, shrinks and fades by
 * itself until it destroys its object.
 */
#include "frame/screen_effects.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/host/input.h"
#include "frame/single.h"

namespace {
// How long a finger rests on the glass must not change what the next enemy drops.
Random looks(1);

// While time stands still an effect would stop where it was made, over whatever shows then: those under way go,
// and none is made until time runs again.
bool time_stands_still(Object& effects) {
    if (time_scale() > 0) return false;
    for (const auto& effect : effects.children()) effect->destroy();
    return true;
}

}  // namespace

void AnimationController::OnStart() {
    float end = 0;
    for (const Animation& entry : animations) {
        // The latest end counts, not the last entry: a clip of 1 s without delay and one of 0.2 s
        // after 0.5 s give 1 s.
        end = std::max(end, entry.delay + entry.animationObject->clip_length());
        start(DelayPlay(entry));
    }
    object().destroy(end);
}

// The entry is taken by value because the sequence goes on after the loop that started it has
// ended.
Sequence AnimationController::DelayPlay(Animation entry) {
    if (entry.delay > 0) {
        entry.animationObject->hide();
        co_await seconds(entry.delay);
    }
    entry.animationObject->show();
    entry.animationObject->play("appear");
    co_await seconds(entry.animationObject->clip_length());
    entry.animationObject->hide();
}

void Animation_seq::OnStart() {
    NextFrame();
    call_every(1 / fps, 1 / fps, &Animation_seq::NextFrame);
}

void Animation_seq::NextFrame() {
    // The list must not be empty, as at() throws then.
    object().get<Sprite>().picture = frames.at(frameIndex);
    frameIndex = (frameIndex + 1) % frames.size();
}

void ClickController::OnFrame() {
    if (time_stands_still(object()) || !input().pressed) return;
    // An empty prefab in the ring makes nothing but still uses up its turn.
    if (effects.at(index)) object().add_child(effects[index], Vec3(camera->to_world(input().pointer), 0));
    index = (index + 1) % effects.size();
}

void MouseEffect::OnCreate() {
    become_single(*this);
}

void MouseEffect::OnFrame() {
    if (time_stands_still(object())) return;
    if (input().held && spawnsTime >= defaultTime) {
        object().add_child(starPrefab, Vec3(camera->to_world(input().pointer), 0));
        spawnsTime = 0;
    }
    // Counts whether or not a finger is down, so a new touch after a pause gets its star at once.
    // With frames of 0.02 s and the default 0.05 s, a held finger makes one every third frame.
    spawnsTime += frame_time();
}

void Star::OnStart() {
    constexpr float kDrift = 0.05f;
    direction = Vec2{looks.real(-kDrift, kDrift), looks.real(-kDrift, kDrift)};
    object().scale = Vec2(looks.real(minSize, maxSize));
    sprite = object().get<Sprite>();
    sprite->color = colors.at(looks.integer(0, static_cast<int>(colors.size())));
}

void Star::OnFrame() {
    object().position += Vec3(direction, 0);
    object().scale = blend(object().scale, Vec2(0), frame_time() * sizeSpeed);
    sprite->color.a = blend(sprite->color.a, 0.0f, frame_time() * colorSpeed);
    // The blend may only come near zero, so a threshold ends the star.
    if (sprite->color.a <= 0.001f) object().destroy();
}
