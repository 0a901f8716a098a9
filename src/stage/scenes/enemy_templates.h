#pragma once

#include "engine/core/object.h"
#include "stage/model/stage_type.h"

// `kind` is a row of the stage type's table of kinds; all chapters share one.
Prefab enemy_prefab(STAGE_TYPE type, int kind);
Prefab summoned_enemy_prefab();
