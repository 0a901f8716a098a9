#pragma once

#include "engine/core/signal.h"

// A box that tumbles inside four walls, and moves its object. It works in its own units, y up, from where the
// object's position is zero.
class RigidBody : public Component {
public:
    struct Setup {
        Vec2 size{1};
        Rect walls{{-5, -5}, {5, 5}};
        float mass = 1;
        float bounce = 0.4f;
        float friction = 0.4f;
        float gravity = 9.81f;
        Vec2 to_object{1};  // multiplies a position; on a canvas, pixels per unit with a negative y
    };

    explicit RigidBody(const Setup& setup);
    ~RigidBody() override;

    // Emitted after each step in which it struck a wall.
    Signal collided;

    // A kinematic body stays where it is put. It starts as one.
    void set_kinematic(bool kinematic);
    void place(Vec2 position);
    Vec2 velocity() const;
    void set_velocity(Vec2 velocity);
    void set_spin(float degrees_per_second);
    // Acts for one step of 0.02 s.
    void add_force(Vec2 force);
    bool at_rest() const;

protected:
    void OnFrame() override;

private:
    struct World;
    void move_object();

    std::unique_ptr<World> world_;
};
