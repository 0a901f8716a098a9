#pragma once

#include <array>

#include "equipment/model/hero_bonus.h"
#include "frame/model/table.h"
#include "units/model/hero_skill.h"

// The skills that each slot takes: two active ones, then the passive one.
inline constexpr std::array<std::array<HERO_SKILL, 3>, kHeroSkillSlotCount> kSlotSkills{{
    {HERO_SKILL::SKILL_1, HERO_SKILL::SKILL_2, HERO_SKILL::SKILL_9},
    {HERO_SKILL::SKILL_3, HERO_SKILL::SKILL_4, HERO_SKILL::SKILL_10},
    {HERO_SKILL::SKILL_5, HERO_SKILL::SKILL_11, HERO_SKILL::SKILL_6},
    {HERO_SKILL::SKILL_7, HERO_SKILL::SKILL_8, HERO_SKILL::SKILL_12},
}};

// What the saved slot (from 0) holds; NONE if that is nothing, or no skill of this slot.
HERO_SKILL slotted_skill(int slot);
bool is_slotted(HERO_SKILL skill);

// The charge of one skill: counting, then ready, then neither while it fires. A passive skill is never either.
struct SKILL_CLASS {
    HERO_SKILL m_HeroSkillName = HERO_SKILL::NONE;
    int m_HeroSkillCurrCount = 0;
    int m_HeroSkillMaxCount = 0;
    bool m_IsSkillReady = false;
    bool m_IsCountUp = false;

    void count_hit();
    void restart();
    // From 0 to 1; a passive skill is always full.
    float fill() const;
};

// The levels that the equipment adds to a skill, on top of the hero's own.
std::int64_t skill_level_bonus(HERO_SKILL skill, const HeroEquipItemAddStatClass& equipment);

// The experience that takes the hero from `level` to the next. Past the table's end, the last row holds.
std::int64_t exp_to_next_level(const Table& hero_level_exp, std::int64_t level);
std::int64_t exp_with_bonus(std::int64_t exp, std::int64_t bonus_percent);
// Raises the saved level by one, with the stat points and the skill that come with it.
void gain_level();

// The shares of the hit points below which the player may have potions drunk.
inline constexpr std::array kPotionThresholds{0.2f, 0.4f, 0.6f, 0.7f, 0.8f, 0.9f};
// Any other choice than an index of the list above means never.
bool needs_potion(std::int64_t hp, std::int64_t max_hp, int threshold_choice);
