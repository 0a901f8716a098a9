#pragma once

#include <cstdint>

// What one source adds to the battle. The equipment, the collection book, the VIP medals, the booster and the skill
// trial each keep one, and the readers add them up. Percentages are whole numbers: 50 means 50 %.
struct HeroEquipItemAddStatClass {
    // Added after the percentages below have been applied.
    std::int64_t m_HeroAtkUp = 0;
    std::int64_t m_HeroDefUp = 0;
    std::int64_t m_HeroHpUp = 0;

    // Base values, each with the percentage that multiplies it.
    std::int64_t m_WeaponAtkUp = 0;
    std::int64_t m_WeaponAtkPercentUp = 0;
    std::int64_t m_ArmorDefUp = 0;
    std::int64_t m_ArmorDefPercentUp = 0;
    std::int64_t m_HelmetHelUp = 0;
    std::int64_t m_HelmetHelPercentUp = 0;

    float m_AtsUp = 0;  // seconds off the attack interval
    int m_SkillDamgUp = 0;
    std::int64_t m_CriDamgUp = 0;
    std::int64_t m_EvaUp = 0;
    std::int64_t m_DrdUp = 0;
    std::int64_t m_CriRateUp = 0;

    // Levels added to single hero skills.
    int m_SKILL_2_Up = 0;
    int m_SKILL_3_Up = 0;
    int m_SKILL_8_Up = 0;
    int m_SKILL_1_Up = 0;
    int m_SKILL_4_Up = 0;
    int m_SKILL_7_Up = 0;

    std::int64_t m_Char_CriRateUp = 0;
    std::int64_t m_Char_CriDamgUp = 0;
    std::int64_t m_EnemyDefDownPercent = 0;
    float m_Char_AtsUp = 0;  // seconds off every mercenary's attack interval
    std::int64_t m_AccUp = 0;
    std::int64_t m_AddGold = 0;
    std::int64_t m_AddRunePiece = 0;
    std::int64_t m_AddExp = 0;

    // Added to the spent stat points.
    int m_Con = 0;
    int m_Dex = 0;
    int m_Hel = 0;
    int m_Int = 0;

    std::int64_t m_Char_AtkUp = 0;
    std::int64_t m_Char_SkillDmgUp = 0;
    std::int64_t m_HeroAllSkillLvUp = 0;

    bool operator==(const HeroEquipItemAddStatClass&) const = default;
};
