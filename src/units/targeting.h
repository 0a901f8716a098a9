#pragma once

#include <limits>

#include "engine/core/object.h"

class Scr_Enemy;

// The share of a unit's attack interval after which its blow lands.
inline constexpr float kHitMoment = 0.4f;
// From a unit's feet to where its shots leave.
inline constexpr Vec3 kChestHeight{0, 1, 0};

// Strictly within range; of equally near ones, the earliest spawned.
Ref<Scr_Enemy> nearest_enemy(Vec2 from, float range);
// A target is kept while it lives and is no farther than the range.
bool can_keep_target(const Scr_Enemy& target, Vec2 from, float range);
// The earliest spawned, at any distance.
std::vector<Ref<Scr_Enemy>> living_enemies(int at_most = std::numeric_limits<int>::max());
