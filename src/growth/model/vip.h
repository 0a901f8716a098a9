#pragma once

#include <array>
#include <span>

#include "equipment/model/hero_bonus.h"

inline constexpr int kVipTierCount = 5;

// The tiers reached, counted from the first without a gap.
int vip_step(std::span<const int> thresholds, int medals);
HeroEquipItemAddStatClass vip_bonus(int step);
// What the tier (from 0) adds, in words.
const char* vip_tier_text(int tier);
