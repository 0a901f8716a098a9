#pragma once

#include <cstdint>

// What the relics add to the hero. Percentages are whole numbers: 50 means 50 %.
struct SpoilAddStatus {
    std::int64_t m_AtkUp = 0;  // outside the weapon
    std::int64_t m_WeaponAtkUp = 0;
    std::int64_t m_WeaponAtkPercentUp = 0;
    std::int64_t m_DefUp = 0;  // outside the armour
    std::int64_t m_ArmorDefUp = 0;
    std::int64_t m_ArmorDefPercentUp = 0;
    std::int64_t m_HelUp = 0;  // outside the helmet
    std::int64_t m_HelmetHelUp = 0;
    std::int64_t m_HelmetHelPercentUp = 0;
    std::int64_t m_CriDamgUp = 0;
    std::int64_t m_CriRateUp = 0;
    std::int64_t m_SkillDamgUp = 0;
    std::int64_t m_EnemyDefDown = 0;
    std::int64_t m_EnemyDefDownPercent = 0;
    float m_EvaUp = 0;
    std::int64_t m_DrdUp = 0;
    float m_AtsUp = 0;  // seconds off the attack interval

    bool operator==(const SpoilAddStatus&) const = default;
};
