#pragma once

#include <string>

#include "frame/model/table.h"
#include "growth/model/relic_bonus.h"

// Relics count from 0, as SaveModel::s_Spoil does. Every copy adds its bonus, and the total reaches further tiers.

inline constexpr int kRelicCount = 12;

// ArtifactInfo; the key is the relic's name. Only the first row's price is read.
enum class RelicCol { Summary, BonusPerCopy, DrawPrice };
// ArtifactBuffInfo; the key is the total that the tier needs.
enum class RelicTierCol { Description, First, Second };

std::string relic_picture(int relic);
int relic_total();
// What the copies held add, in words: "무기 공격력 20% 증가".
std::string relic_bonus_text(const Table& relics, int relic);
bool relic_tier_reached(const CustomDic& tier);
SpoilAddStatus relic_bonus(const Table& relics, const Table& tiers);
