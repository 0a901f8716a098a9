/*
 * Throws the die as a sequence: reset the body, let it tumble, draw the pip once it has slowed
 * down, show it and report. The sequence and OnCollision share the state field: a slow enough
 * impact sets Stop, which ends the wait.
 */
#include "shop/dice_roll.h"

#include <fmt/format.h>

#include "shop/model/mini_games.h"

namespace {

constexpr Vec2 rollVec{200, 200};
constexpr float kTumble = -600;  // degrees a second
// Compared with the squared length of the velocity, so the limit is a speed of about 3.16.
constexpr float kSettledSpeedSquared = 10;
constexpr float kSecondsOnShow = 2;

}  // namespace

Picture die_picture(int face) {
    return face == 0 ? Picture("event/die_blank") : Picture(fmt::format("event/die_{}", face));
}

void DiceRoll::OnCreate() {
    anm = object().get<Animator>();
    ac = object().get<AudioSource>();
    rb = object().get<RigidBody>();
    rb->collided.connect(*this, &DiceRoll::OnCollision);
}

void DiceRoll::OnRollButton() {
    start(diceRollCo());
}

Sequence DiceRoll::diceRollCo() {
    // The body is kinematic while it is put back, and must be released before the force can move
    // it.
    rb->set_kinematic(true);
    rb->place({});
    state = RollStarte::Stop;
    m_pip = -1;
    anm->play("roll");
    co_await next_frame();

    state = RollStarte::Roll;
    rb->set_kinematic(false);
    rb->add_force(rollVec);
    rb->set_spin(kTumble);
    // A die can also slide to a halt without another collision.
    while (state == RollStarte::Roll && !rb->at_rest()) co_await next_frame();
    state = RollStarte::Stop;
    co_await SetPip(roll_die());
}

Sequence DiceRoll::SetPip(int pip) {
    m_pip = pip;
    anm->play(fmt::format("to{}", pip));
    co_await seconds(kSecondsOnShow);
    reported.emit();
}

void DiceRoll::OnCollision() {
    ac->play();
    const Vec2 velocity = rb->velocity();
    if (glm::dot(velocity, velocity) < kSettledSpeedSquared) state = RollStarte::Stop;
}
