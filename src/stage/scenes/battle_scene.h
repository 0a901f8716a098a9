#pragma once

struct MainHud;

// The battle of the main scene: the world, the stage controller, the hero's stats, the floating numbers, the studio,
// the stage panel, the speed button and the battle's own popups. Call it before whatever needs the studio's cameras.
void build_battle(const MainHud& hud);
