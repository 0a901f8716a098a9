/*
 * Declares the function that adds the tutorial's guides to the main screen.
 */
#pragma once

#include "frame/scenes/main_menu_view.h"

void build_tutorial_guides(const MainHud& hud, const GuidedButtons& buttons);
