#pragma once

#include "kit/ui.h"

struct MainHud;
class StageHud;

// The popup that leads to the three lobbies. It starts hidden.
Ref<Object> build_dungeon_choice(const MainHud& hud);

// The ring of elements and what it does to damage.
void explain_elements(const kit::Ui& column);

// These two are part of build_battle.
void build_speed_control(const MainHud& hud);
// The offline earnings, a dungeon's clear, and the guide at level 5.
void build_battle_notices(const MainHud& hud, StageHud& stage_hud);
