/*
 * Runs a small Box2D world for one box and copies the box's position and angle to the object.
 * OnFrame turns uneven frame times into fixed steps, and after each one moves the object and then
 * emits collided if the contact listener saw a hit. A kinematic body is not stepped at all, so it
 * moves only through place. The world is in the body's own units; only move_object converts them.
 */
#include "engine/physics/rigid_body.h"

#include <box2d/box2d.h>

#include "engine/core/time.h"

namespace {
constexpr float kStep = 0.02f;
constexpr int kVelocityPasses = 8, kPositionPasses = 3;
}  // namespace

// Box2D keeps the plain pointer given to SetContactListener, so a World must stay at one address,
// which the unique_ptr of RigidBody ensures.
struct RigidBody::World : b2ContactListener {
    explicit World(const Setup& setup) : physics({0, -setup.gravity}), to_object(setup.to_object) {
        physics.SetContactListener(this);
        const b2BodyDef fixed;
        const auto [low, high] = setup.walls;
        // Clockwise, so that the walls face inwards.
        const b2Vec2 corners[] = {{low.x, low.y}, {low.x, high.y}, {high.x, high.y}, {high.x, low.y}};
        b2ChainShape walls;
        walls.CreateLoop(corners, 4);
        // The body is static, the default of b2BodyDef. CreateFixture copies the shape, so the
        // local one may go.
        physics.CreateBody(&fixed)->CreateFixture(&walls, 0);

        b2BodyDef moving;
        moving.type = b2_kinematicBody;
        body = physics.CreateBody(&moving);
        b2PolygonShape box;
        box.SetAsBox(setup.size.x / 2, setup.size.y / 2);
        // Box2D takes a density and multiplies it by the area: a mass of 1 on a box of 2 by 1
        // gives 0.5. The size must therefore not be zero.
        b2Fixture* fixture = body->CreateFixture(&box, setup.mass / (setup.size.x * setup.size.y));
        fixture->SetRestitution(setup.bounce);
        fixture->SetFriction(setup.friction);
    }

    // Called in the middle of Step, while Box2D locks the world against changes. It only leaves a
    // mark, and OnFrame emits once the step is over.
    void BeginContact(b2Contact*) override { struck = true; }

    b2World physics;
    b2Body* body;
    Vec2 to_object;
    float owed = 0;
    bool struck = false;
};

RigidBody::RigidBody(const Setup& setup) : world_(std::make_unique<World>(setup)) {}
RigidBody::~RigidBody() = default;

void RigidBody::set_kinematic(bool kinematic) {
    world_->body->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    if (!kinematic) return;
    // Otherwise the old motion would carry on when the body becomes dynamic again.
    set_velocity({});
    set_spin(0);
}

void RigidBody::place(Vec2 position) {
    // This also turns the box upright. The object is moved at once, since a kinematic body gets no
    // step that would do it.
    world_->body->SetTransform({position.x, position.y}, 0);
    move_object();
}

Vec2 RigidBody::velocity() const {
    const b2Vec2 velocity = world_->body->GetLinearVelocity();
    return {velocity.x, velocity.y};
}

void RigidBody::set_velocity(Vec2 velocity) {
    world_->body->SetLinearVelocity({velocity.x, velocity.y});
}

void RigidBody::set_spin(float degrees_per_second) {
    world_->body->SetAngularVelocity(degrees_per_second * kRadiansPerDegree);
}

void RigidBody::add_force(Vec2 force) {
    // The last argument wakes a sleeping body, which would otherwise ignore the force.
    world_->body->ApplyForceToCenter({force.x, force.y}, true);
}

bool RigidBody::at_rest() const {
    return !world_->body->IsAwake();
}

void RigidBody::OnFrame() {
    if (world_->body->GetType() == b2_kinematicBody) return;
    // Time short of a whole step stays owed: a frame of 0.05 s runs two steps and leaves 0.01 s
    // for the next frame.
    for (world_->owed += frame_time(); world_->owed >= kStep; world_->owed -= kStep) {
        world_->physics.Step(kStep, kVelocityPasses, kPositionPasses);
        move_object();
        if (std::exchange(world_->struck, false)) collided.emit();
    }
}

void RigidBody::move_object() {
    const b2Vec2 position = world_->body->GetPosition();
    // With a to_object of (100, -100), a body at (2, 1) puts the object at (200, -100). The object
    // keeps its z.
    object().position = Vec3(Vec2(position.x, position.y) * world_->to_object, object().position.z);
    object().rotation = world_->body->GetAngle() / kRadiansPerDegree;
}
