#pragma once

#include "engine/core/instances.h"
#include "engine/core/object.h"

// A box in the plane of x and y that follows its object. Layers are bits, which the game names.
// The object's components get OnContact and OnContactEnd for the colliders of the layers that it senses, also when
// they overlap from birth. A collider that is hidden, switched off or destroyed leaves without a call.
class Collider : public Component, public Instances<Collider> {
public:
    Collider(Vec2 box_size, unsigned own_layer, unsigned sensed_layers = 0, Vec2 box_offset = {})
        : Instances(this), size(box_size), offset(box_offset), layer(own_layer), senses(sensed_layers) {}

    Vec2 size;
    Vec2 offset;
    unsigned layer;
    unsigned senses;

    Rect world_box() const { return object().world_transform()(Rect::around(offset, size)); }

    // The newest collider of those layers that holds the point.
    static Ref<Collider> at(Vec2 point, unsigned layers);
    // The engine calls this once a frame.
    static void report_contacts();

private:
    void report(const Collider& other, void (Component::*call)(Object&)) const;

    std::vector<Ref<Collider>> touching_;
};
