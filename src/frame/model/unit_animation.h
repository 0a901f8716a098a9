#pragma once

#include "engine/core/enum_names.h"

// The animations that every unit model has, by the members' names.
enum class UNIT_ANIMATION { attack, idle, landing, skill, walking, NumOf };
