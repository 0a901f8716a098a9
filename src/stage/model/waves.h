#pragma once

#include <optional>
#include <vector>

#include "stage/model/enemy_types.h"
#include "stage/model/tables.h"
#include "units/model/roads.h"

// Who comes, how strong, and by which way.

// Left of the grid, where every road ends.
inline constexpr int kGoalColumn = -1;
inline constexpr int kLabyrinthKindCount = 5;

// A stored road with its last step, into the goal column. Empty if it is blocked.
Road walking_road(std::string_view stored);
Road flying_lane(int row);

struct EnemyStats {
    std::int64_t hit_points = 0;
    std::int64_t defence = 0;
    std::int64_t attack = 0;
    std::int64_t evasion = 0;
    std::int64_t reduction = 0;
    std::int64_t experience = 0;
};

// Of the stage or floor that the type stands at.
EnemyStats enemy_stats(const StageTables& tables, STAGE_TYPE type, Difficulty difficulty = Difficulty::Easy);
EnemyStats summoned_stats(const StageTables& tables);

std::optional<ENEMY_TYPE> enemy_type_named(std::string_view word);

// The kind of a chapter's spawn number `index`.
int chapter_spawn(const StageTables& tables, STAGE_TYPE chapter, int index);

struct Troop {
    int kind;
    int count;
};

std::array<Troop, kLabyrinthKindCount> labyrinth_troops(const CustomDic& floor);
// All of a floor's enemies, shuffled so that none keeps its place.
std::vector<int> labyrinth_order(const CustomDic& floor);

struct SpeedStep {
    const char* label;
    float wait_factor;  // the wait between spawns is all that the game speed changes
    int vip_step;       // needed to choose it
};

inline constexpr std::array<SpeedStep, 3> kSpeedSteps = {{{"1배속", 1, 0}, {"2배속", 0.5f, 0}, {"2.5배속", 0.4f, 2}}};

const SpeedStep& chosen_speed();
