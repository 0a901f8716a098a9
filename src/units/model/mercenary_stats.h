#pragma once

#include "growth/model/symbol_bonus.h"
#include "stage/model/hero_stats.h"

// A timed buff of a mercenary.
struct CHAR_BUFF {
    int p_EntityType = 0;  // the source's buff id
    float p_ATK_Per = 0;   // a fraction
    int p_CRI_Rate = 0;
    float p_ATS = 0;  // seconds off the attack interval
    float p_LeftTime = 1;
};

// Each stat is a default part, from the hero and the mercenary's table row, and an added part, from bonuses and buffs.
struct MercenaryStats {
    std::int64_t m_Char_ATK = 0, m_Char_Default_ATK = 0, m_Char_Add_ATK = 0;
    std::int64_t m_Char_ACC = 0, m_Char_Default_ACC = 0;
    float m_Char_ATS = 1, m_Char_Default_ATS = 1, m_Char_Add_ATS = 0;  // seconds between attacks
    float m_Char_RAN = 1, m_Char_Default_RAN = 1, m_Char_Add_RAN = 0;
    std::int64_t m_Char_CriRate = 0, m_Char_Default_CriRate = 0, m_Char_Add_CriRate = 0;
    std::int64_t m_Char_Cridmg = 0, m_Char_Default_Cridmg = 0, m_Char_Add_Cridmg = 0;
    float m_Char_SkillDmg = 0, m_Char_Default_SkillDmg = 0, m_Char_Add_SkillDmg = 0;  // a fraction
};

struct MercenaryBonuses {
    const CharEquipItemAddStatClass& symbol;
    const HeroEquipItemAddStatClass& equipment;
    const HeroEquipItemAddStatClass& collection;
    std::span<const CHAR_BUFF> buffs;
};

MercenaryStats mercenary_stats(const MercenaryRates& rates, const HeroStats& hero, const MercenaryBonuses& bonuses);
