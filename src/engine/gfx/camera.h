#pragma once

#include "engine/core/instances.h"
#include "engine/gfx/sprite.h"

// Draws the world around its object, over the cameras and canvases of a lower order.
class Camera : public Component, public Instances<Camera> {
public:
    Camera() : Instances(this) {}

    // The oldest of layer 0 that fills the window, whether it is switched on or not; none if there is none.
    static Ref<Camera> main();

    float size = 5.4f;  // half the height that it shows, in units
    int order = 0;
    int layer = 0;             // it draws the objects of this layer alone
    bool fills_window = true;  // false for one that a CameraView shows

    // Screen points are the window's pixels, y down.
    Vec2 to_screen(Vec2 world) const;
    Vec2 to_world(Vec2 screen) const;

    // Into a rectangle of the painter's coordinates.
    void draw(Painter& painter, const Rect& view) const;

private:
    Affine projection(const Rect& view) const;
};

// Draws all that is visible below `roots`, sorted. `to_painter` takes the roots' units to the painter's coordinates.
void draw_world(Painter& painter, const std::vector<const Object*>& roots, const Affine& to_painter, int layer);
