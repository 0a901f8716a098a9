/*
 * Adds the test button and its panel to the main screen.
 */
#pragma once

#include "frame/scenes/main_scene.h"

void build_test_panel(const MainHud& hud);
