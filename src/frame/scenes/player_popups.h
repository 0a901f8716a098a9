#pragma once

#include "frame/scenes/main_scene.h"

// The picture at the top left, and the window that it opens.
void build_profile(const MainHud& hud);
void build_level_up_popup(const MainHud& hud);
