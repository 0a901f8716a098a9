#pragma once

#include "frame/model/table.h"
#include "stage/model/element.h"
#include "units/model/char_name.h"

// SoldierInfo; the row is the CHAR_NAME. The percentages are shares of the hero's stat.
enum class SoldierCol {
    AttackPercent,
    Interval,
    Range,
    AccuracyPercent,
    CritDamagePercent,
    SkillDamagePercent,
    CritRate,
    Role,
    UnlockLevel,
    UnlockPrice,
    Element
};

// HeroSkillInfo, whose row is the HERO_SKILL, and a mercenary's two skills, which have no unlock level.
// ChargeHits is the number of normal attacks that charge the skill; 0 for a passive one.
enum class SkillCol { Name, BasePercent, PercentPerLevel, ChargeHits, UnlockLevel };

// TrapInfo; the row is the TRAP1_NAME and the key the trap's name. The first four are only ever shown.
enum class TrapCol { Description, CoolTime, Width, Height, Cost, UnlockLevel, UnlockPrice };

constexpr CSVLIST skill_table_of(CHAR_NAME name) {
    return static_cast<CSVLIST>(index_of(CSVLIST::IngridSkillInfo) + index_of(name));
}

inline GAME_PROP soldier_element(const CustomDic& soldier) {
    return static_cast<GAME_PROP>(soldier.int32(SoldierCol::Element) + 1);
}

inline std::int64_t skill_percent(const CustomDic& skill, std::int64_t level) {
    return skill.int64(SkillCol::BasePercent) + level * skill.int64(SkillCol::PercentPerLevel);
}

// What the skill multiplies the damage by, before any skill-damage bonus.
inline float skill_rate(const CustomDic& skill, std::int64_t level) {
    return static_cast<float>(skill_percent(skill, level)) * 0.01f;
}
