#pragma once

#include "frame/scenes/main_scene.h"

// The buttons at which the tutorial points.
struct GuidedButtons {
    Ref<Widget> formation, hero, equipment, treasure;
};

// The buttons that lead to every other screen, with their badges and menus.
GuidedButtons build_main_menu(const MainHud& hud, const kit::Builder& bottom_bar);
