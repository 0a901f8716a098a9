/*
 * Puts enemy models in front of cameras of their own, so that other screens can show them as live
 * pictures. BuildSlots must run first, since spawning and clearing work on the cameras it makes. A
 * slot holds at most one model, and its camera is enabled only while it has one.
 */
#include "stage/studio.h"

#include "engine/physics/collider.h"
#include "stage/enemy.h"
#include "stage/enemy_skill.h"

namespace {

// A layer to each slot, so that no camera sees another's model.
constexpr int kFirstLayer = 100;
constexpr Vec3 kStandingPoint{0.2f, -0.7f, 1};

}  // namespace

void Scr_StudioManager::BuildSlots() {
    S = this;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        Object& set = object().add_child();
        auto& camera = set.add<Camera>();
        camera.fills_window = false;
        // The camera and its set share a layer: slot 3 gets 103.
        camera.layer = set.layer = kFirstLayer + slot;
        camera.size = 1;
        camera.set_enabled(false);
        slots_[slot].camera = camera;
    }
}

void Scr_StudioManager::SpawnSlotAsItIs(int slot, const Prefab& enemy) {
    ClearStudio(slot);
    auto& [camera, model] = slots_.at(slot);
    camera->set_enabled(true);
    model = camera->object().add_child(enemy, kStandingPoint);
    // The copy is only for show, so its enemy logic, skill and collider are switched off.
    model->get<Scr_Enemy>().set_enabled(false);
    model->get<Scr_EnemySkill>().set_enabled(false);
    model->get<Collider>().set_enabled(false);
}

void Scr_StudioManager::SpawnSlot(int slot, const Prefab& enemy, bool full) {
    SpawnSlotAsItIs(slot, enemy);
    const auto& [camera, model] = slots_.at(slot);
    camera->size = full ? 2 : 1;

    auto& actor = model->get<Scr_Enemy>();
    actor.ScaleLeveling();
    const Rect figure = Affine::scaled(Vec2(1, -1) / kPixelsPerUnit)(actor.m_Anim->bounds());
    // Twice the camera size is the room to fill. In a full view that is 4 units, so a figure 5
    // wide and 8 high gets 4 / 8 = 0.5. The minimum below only ever shrinks a model.
    const float fitting = 2 * camera->size / std::max(figure.size().x, figure.size().y);
    model->scale = glm::min(model->scale, Vec2(fitting));
    model->position = {-figure.center() * model->scale, 0};
}

void Scr_StudioManager::ClearStudio(int slot) {
    for (int index = 0; index < kSlotCount; ++index) {
        auto& [camera, model] = slots_[index];
        // A negative slot clears every slot, and empty ones are skipped.
        if (!model || (slot >= 0 && slot != index)) continue;
        model->hide();
        std::exchange(model, {})->destroy();
        camera->set_enabled(false);
    }
}
