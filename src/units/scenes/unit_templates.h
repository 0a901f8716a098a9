#pragma once

#include "engine/core/object.h"
#include "units/model/char_name.h"
#include "units/model/formation.h"

inline constexpr float kHeroScale = 1.25f;  // beside a mercenary

// The hero that fights, with its Scr_Hero.
Prefab hero_prefab();
// The hero's figure alone, in the saved skin.
Prefab hero_model_prefab();

// Each has a Scr_Entity: a Scr_Char, a Scr_Trap1 or a Scr_Trap2.
Prefab mercenary_prefab(CHAR_NAME name);
Prefab piece_prefab(PieceType type, int kind);

// What the piece takes of its budget in the formation editor.
int mercenary_cost(CHAR_NAME name);
int piece_cost(PieceType type, int kind);

std::string second_skill_icon(CHAR_NAME name);
// A mercenary's icon is its portrait in the saved skin.
std::string piece_icon(PieceType type, int kind);
std::string piece_name(PieceType type, int kind);
