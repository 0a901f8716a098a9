#pragma once

#include <cstdint>
#include <string>

#include "equipment/model/hero_bonus.h"
#include "frame/model/table.h"
#include "units/model/hero_skill.h"

// The rules and wordings of the hero screen.

enum class HeroStat { Con, Dex, Hel, Int, NumOf };

std::int64_t& spent_points(HeroStat stat);
int equipment_points(HeroStat stat, const HeroEquipItemAddStatClass& equipment);
// Needs an unspent point, and no stat may pass the hero's level. Points from equipment do not count against that.
[[nodiscard]] bool spend_stat_point(HeroStat stat);
std::string stat_help_text(const Table& stat_values, HeroStat stat);

// A factor as the percentage that it adds: the gear's to two decimals, the buffs' cut to a whole number.
std::string gear_percent_text(float factor);
std::string buff_percent_text(float factor);

struct SkillTexts {
    std::string name, level, rate, cooldown, description;
};

SkillTexts hero_skill_texts(const Table& skills, HERO_SKILL skill, std::int64_t hero_level, std::int64_t level_bonus);
