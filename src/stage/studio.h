#pragma once

#include "engine/gfx/camera.h"

// Films enemies for the screens that present them. Each slot has a camera, which a CameraView can show.
class Scr_StudioManager : public Component {
public:
    static constexpr int kSlotCount = 20;
    static constexpr int kEverySlot = -1;

    static inline Ref<Scr_StudioManager> S;

    // While its scene is being built, so that the rest of the scene can wire views to the cameras.
    void BuildSlots();
    Ref<Camera> camera(int slot) const { return slots_.at(slot).camera; }

    // The enemy walks on the spot, seen from afar if `full`, and else close up.
    void SpawnSlot(int slot, const Prefab& enemy, bool full);
    // A plainer way, which neither sizes nor centres the model.
    void SpawnSlotAsItIs(int slot, const Prefab& enemy);
    void ClearStudio(int slot);

private:
    struct Slot {
        Ref<Camera> camera;
        Ref<Object> model;
    };

    std::array<Slot, kSlotCount> slots_;
};
