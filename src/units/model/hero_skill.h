#pragma once

// The value is the row of HeroSkillInfo, and what a saved skill slot holds.
// clang-format off
enum class HERO_SKILL {
    NONE = -1, SKILL_1, SKILL_2, SKILL_3, SKILL_4, SKILL_5, SKILL_6, SKILL_7, SKILL_8, SKILL_9, SKILL_10, SKILL_11,
    SKILL_12
};
// clang-format on

inline constexpr int kHeroSkillCount = 12;
inline constexpr int kHeroSkillSlotCount = 4;
