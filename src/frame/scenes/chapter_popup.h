#pragma once

#include "frame/main_menu.h"
#include "frame/scenes/main_scene.h"

// The choice of a chapter, and of a stage in it.
void build_chapter_popups(const MainHud& hud, Scr_MainMenu& menu);
