/*
 * Holds the hero's rules for skill slots, skill charge, experience, levels and potions. Slots,
 * level and stat points live in the shared save data, which gain_level changes and slotted_skill
 * reads, while the other functions work on their arguments or their own charge.
 */
#include "units/model/hero_rules.h"

#include <algorithm>

#include "engine/core/text.h"
#include "frame/model/save_data.h"

namespace {

constexpr int kStatPointsPerLevel = 2;
constexpr int kLevelsPerSlot = 10;

}  // namespace

HERO_SKILL slotted_skill(int slot) {
    const auto skill = static_cast<HERO_SKILL>(SaveModel::s_HeroSkill_Slot_VALUE.at(slot));
    return std::ranges::count(kSlotSkills.at(slot), skill) > 0 ? skill : HERO_SKILL::NONE;
}

// Asking for NONE gives true as soon as one slot holds no valid skill.
bool is_slotted(HERO_SKILL skill) {
    for (int slot = 0; slot < kHeroSkillSlotCount; ++slot) {
        if (slotted_skill(slot) == skill) return true;
    }
    return false;
}

void SKILL_CLASS::count_hit() {
    if (m_HeroSkillMaxCount <= 0 || !m_IsCountUp) return;
    // With a maximum of 3, the third hit makes the skill ready. Later hits are ignored until
    // restart turns counting on again.
    if (++m_HeroSkillCurrCount < m_HeroSkillMaxCount) return;
    m_IsCountUp = false;
    m_IsSkillReady = true;
}

void SKILL_CLASS::restart() {
    m_HeroSkillCurrCount = 0;
    m_IsSkillReady = false;
    m_IsCountUp = m_HeroSkillMaxCount > 0;
}

float SKILL_CLASS::fill() const {
    if (m_HeroSkillMaxCount == 0) return 1;
    return static_cast<float>(m_HeroSkillCurrCount) / static_cast<float>(m_HeroSkillMaxCount);
}

std::int64_t skill_level_bonus(HERO_SKILL skill, const HeroEquipItemAddStatClass& equipment) {
    // In the order of HERO_SKILL. Skills with no value of their own here get 0 and gain only from
    // the bonus to all skills.
    const std::array<int, kHeroSkillCount> own{
        equipment.m_SKILL_1_Up, equipment.m_SKILL_2_Up, equipment.m_SKILL_3_Up, equipment.m_SKILL_4_Up, 0, 0,
        equipment.m_SKILL_7_Up, equipment.m_SKILL_8_Up};
    return own.at(index_of(skill)) + equipment.m_HeroAllSkillLvUp;
}

std::int64_t exp_to_next_level(const Table& hero_level_exp, std::int64_t level) {
    // Stops at the first row whose key is above the level, so the keys must ascend. With keys 10,
    // 20 and 30, level 9 uses the first row, level 10 the second and level 35 the last.
    int row = 0;
    while (row + 1 < std::ssize(hero_level_exp) && hero_level_exp[row].key_int64() <= level) ++row;
    return row_of(hero_level_exp, row).int64(0);
}

std::int64_t exp_with_bonus(std::int64_t exp, std::int64_t bonus_percent) {
    return exp + to_long(static_cast<float>(bonus_percent) * 0.01f * static_cast<float>(exp));
}

void gain_level() {
    SaveModel::s_Hero_StatPoint_VALUE += kStatPointsPerLevel;
    const std::int64_t level = ++SaveModel::s_Hero_Lv_VALUE;
    for (int slot = 1; slot < kHeroSkillSlotCount; ++slot) {
        // Levels 10, 20 and 30 fill slots 1, 2 and 3 with the first skill of each. The test is for
        // equality, so later levels do not overwrite the player's choice, and levels must be
        // gained one at a time.
        if (level == slot * kLevelsPerSlot) SaveModel::s_HeroSkill_Slot_VALUE[slot] = index_of(kSlotSkills[slot][0]);
    }
}

bool needs_potion(std::int64_t hp, std::int64_t max_hp, int threshold_choice) {
    if (threshold_choice < 0 || threshold_choice >= std::ssize(kPotionThresholds)) return false;
    // Strictly below: with choice 1 and a maximum of 1000, 399 hit points call for a potion and
    // 400 do not.
    return hp < to_long(kPotionThresholds[threshold_choice] * static_cast<float>(max_hp));
}
