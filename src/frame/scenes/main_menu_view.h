#pragma once

#include "frame/scenes/main_scene.h"

// The buttons that lead to every other screen, with their badges and popups.
void build_main_menu(const MainHud& hud, const kit::Builder& bottom_bar);
