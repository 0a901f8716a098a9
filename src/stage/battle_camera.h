#pragma once

#include "engine/gfx/camera.h"

// Shows the same width of the field on every screen, with the grid's bottom row above the menu bar.
class Scr_Camera : public Component {
public:
    // The middle of a 16:9 view, and of the backgrounds.
    static constexpr Vec2 kCentre{3.9f, 2.925f};
    static constexpr float kVisibleWidth = 19.2f;

    explicit Scr_Camera(Camera& camera) : camera_(camera) {}

protected:
    void OnCreate() override { OnLateFrame(); }
    void OnLateFrame() override;

private:
    Ref<Camera> camera_;
};
