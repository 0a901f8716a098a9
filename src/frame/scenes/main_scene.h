#pragma once

#include "engine/ui/canvas.h"
#include "kit/ui.h"

// The places of the main screen, for those who build its parts.
struct MainHud {
    Scene& scene;
    kit::View<Canvas> canvas;
    kit::Ui portrait;      // top left: the profile picture's button, a stack
    kit::Ui hero_panel;    // beside it: a column of 236x72 for name, level and bars
    kit::Ui stage_panel;   // top centre: a column, 300 wide
    kit::Ui left_buttons;  // a column under the hero's panel, for menu buttons
    kit::Ui tools;         // a row of 56 px buttons under the asset bar, filled from the right
    kit::Ui skills;        // a row in the left half of the bottom bar, 84 high
    kit::Ui popups;        // for popups that the player opens
    kit::Ui notices;       // for popups that open by themselves: these lie over the tutorial's guides
};
