#pragma once

struct MainHud;

// The hero's panel and stats, the skill slots, the potion, the booster and the stage's information.
void build_hero_hud(const MainHud& hud);
