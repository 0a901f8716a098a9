#pragma once

#include "engine/anim/skeleton.h"
#include "frame/model/unit_animation.h"

// Plays the animations of a hero or mercenary. It needs a Skeleton on its object. Every animation, looping or not,
// gives way to idle once its length has passed at normal speed.
class ViewUnit : public Component {
public:
    // Leaves the depth alone; otherwise it follows the height, so that lower units stand in front.
    bool _TTT = false;

    // A name that the model lacks changes nothing.
    void SetAnimation(std::string_view name, bool loop);
    void SetAnimation(UNIT_ANIMATION animation, bool loop) { SetAnimation(name_of(animation), loop); }
    void ChangeSkin(std::string_view skin) { skeleton().set_skin(skin); }
    void ChangeAnimationSpeed(float speed) { skeleton().speed = speed; }
    bool IsIdle() const { return skeleton().clip_name() == name_of(UNIT_ANIMATION::idle); }

    Skeleton& skeleton() const { return object().get<Skeleton>(); }

protected:
    void OnFrame() override;

private:
    float m_currTime = 0;
    float m_length = 0;
    bool m_animation = false;
};
