/*
 * Finds which collider boxes overlap and tells the components of the sensing side. Each run of
 * report_contacts compares the boxes with the partners kept in touching_, so only an overlap that
 * begins or ends leads to a call through report. The calls go to the sensor's object alone; the
 * other object hears of it only if its own collider senses this one's layer.
 */
#include "engine/physics/collider.h"

#include "engine/core/errors.h"
#include "engine/core/lifecycle.h"

Ref<Collider> Collider::at(Vec2 point, unsigned layers) {
    for (auto next = instances().rbegin(); next != instances().rend(); ++next) {
        Collider& collider = **next;
        if (!(collider.layer & layers) || !collider.active() || collider.object().is_doomed()) continue;
        if (collider.world_box().contains(point)) return collider;
    }
    return {};
}

void Collider::report(const Collider& other, void (Component::*call)(Object&)) const {
    // Walked by index, with the size read again each round, so a handler may add components
    // without breaking the loop. The conditions are asked anew before each call because the
    // handler before it may have changed them.
    for (std::size_t i = 0; i < object().components().size(); ++i) {
        Component& component = *object().components()[i];
        if (component.active() && other.active() && !object().is_doomed() && Lifecycle::may_run(object())) {
            guarded([&] { (component.*call)(other.object()); });
        }
    }
}

void Collider::report_contacts() {
    unsigned sensed = 0;
    for (Collider* collider : instances()) {
        if (collider->active()) {
            sensed |= collider->senses;
        } else {
            collider->touching_.clear();
        }
    }
    struct Placed {
        Collider* collider;
        Rect box;
    };
    // Static, so that they keep their capacity from one call to the next.
    static std::vector<Placed> sensors, bodies;
    sensors.clear();
    bodies.clear();
    for (Collider* collider : instances()) {
        if (!collider->active()) continue;
        if (collider->senses) sensors.push_back({collider, collider->world_box()});
        // The union only shortens the list. With sensors of 1 and 2, sensed is 3 and a body on
        // layer 2 is listed, but the test for each pair still keeps it from the first sensor.
        if (collider->layer & sensed) bodies.push_back({collider, collider->world_box()});
    }

    for (const auto& [sensor, reach] : sensors) {
        auto& touching = sensor->touching_;
        std::erase_if(touching, [](const Ref<Collider>& other) { return !other || !other->active(); });
        for (const auto& [body, box] : bodies) {
            if (!(body->layer & sensor->senses) || body == sensor) continue;
            const bool overlaps = reach.overlaps(box);
            // No overlap now and none remembered means no change, so the search can be skipped.
            if (!overlaps && touching.empty()) continue;
            const auto known = std::ranges::find(touching, body, &Ref<Collider>::get);
            if (overlaps && known == touching.end()) {
                touching.emplace_back(body);
                sensor->report(*body, &Component::OnContact);
            } else if (!overlaps && known != touching.end()) {
                touching.erase(known);
                sensor->report(*body, &Component::OnContactEnd);
            }
        }
    }
}
