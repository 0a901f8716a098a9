#pragma once

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/gfx/picture.h"
#include "engine/physics/rigid_body.h"

// Face 0 is a die that has not been rolled yet.
Picture die_picture(int face);

// The board game's die. The throw is for show: the physics only decide when the pip is drawn.
// Its object has a RigidBody, an AudioSource for the clack, and an Animator with "roll" and "to1" to "to6".
class DiceRoll : public Component {
public:
    enum class RollStarte { None, Roll, Stop };

    Signal reported;  // once for each throw, when the pip has been on show

    void OnRollButton();
    // -1 from the start of a throw until it is drawn.
    int pip() const { return m_pip; }

protected:
    void OnCreate() override;

private:
    Sequence diceRollCo();
    Sequence SetPip(int pip);
    void OnCollision();

    Ref<Animator> anm;
    Ref<RigidBody> rb;
    Ref<AudioSource> ac;
    RollStarte state = RollStarte::None;
    int m_pip = -1;
};
