#pragma once

#include "engine/core/object.h"

// Fits the canvas of its object to the shape of the screen. It is for overlays: a canvas with a layout keeps its
// design size in view instead.
class CanvasManager : public Component {
public:
    // How far the scale follows the height rather than the width.
    static float match_for(int width, int height);

protected:
    void OnStart() override { ActiveResoultion(); }

private:
    void ActiveResoultion();
};
