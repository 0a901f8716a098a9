/*
 * Derives a mercenary's battle stats from its table rates, the hero's stats and the bonuses. Buffs
 * are summed first, then a default part and an added part are built for a stat and joined, with a
 * bound where one applies. Nothing is kept between calls, so a changed bonus or buff shows only
 * after another call.
 */
#include "units/model/mercenary_stats.h"

#include "stage/model/damage.h"

namespace {

constexpr float kShortestInterval = 0.25f;
constexpr std::int64_t kCertain = 100;

}  // namespace

MercenaryStats mercenary_stats(const MercenaryRates& rates, const HeroStats& hero, const MercenaryBonuses& bonuses) {
    const auto& [symbol, equipment, collection, buffs] = bonuses;
    // Buffs add up before they multiply: two with p_ATK_Per 0.1 give a factor of 1.2, not 1.21.
    CHAR_BUFF buffed;
    for (const CHAR_BUFF& buff : buffs) {
        buffed.p_ATK_Per += buff.p_ATK_Per;
        buffed.p_CRI_Rate += buff.p_CRI_Rate;
        buffed.p_ATS += buff.p_ATS;
    }

    MercenaryStats s;
    s.m_Char_Default_ATK = scaled(hero.attack.total, rates.attack);
    s.m_Char_Add_ATK = symbol.m_AtkUp + equipment.m_Char_AtkUp;
    // The buff scales the flat bonuses along with the hero's share.
    s.m_Char_ATK = scaled(s.m_Char_Default_ATK + s.m_Char_Add_ATK, 1 + buffed.p_ATK_Per);

    s.m_Char_Default_ATS = rates.interval;
    s.m_Char_Add_ATS = buffed.p_ATS + symbol.m_AtsUp + collection.m_Char_AtsUp + equipment.m_Char_AtsUp;
    // Bonuses shorten the interval: 1 second with 0.9 off would be 0.1 and is held at 0.25.
    s.m_Char_ATS = std::max(s.m_Char_Default_ATS - s.m_Char_Add_ATS, kShortestInterval);

    s.m_Char_Default_RAN = rates.range;
    s.m_Char_Add_RAN = symbol.m_RanUp;
    s.m_Char_RAN = s.m_Char_Default_RAN + s.m_Char_Add_RAN;

    s.m_Char_Default_CriRate = rates.critical_rate;
    s.m_Char_Add_CriRate =
        symbol.m_CriRateUp + equipment.m_Char_CriRateUp + collection.m_Char_CriRateUp + buffed.p_CRI_Rate;
    s.m_Char_CriRate = std::min(s.m_Char_Default_CriRate + s.m_Char_Add_CriRate, kCertain);

    s.m_Char_Default_Cridmg = scaled(hero.critical_damage, rates.critical_damage);
    s.m_Char_Add_Cridmg = symbol.m_CriDamgUp + equipment.m_Char_CriDamgUp;
    s.m_Char_Cridmg = s.m_Char_Default_Cridmg + s.m_Char_Add_Cridmg;

    s.m_Char_Default_ACC = scaled(hero.accuracy, rates.accuracy);
    s.m_Char_ACC = std::min(s.m_Char_Default_ACC, kCertain);

    s.m_Char_Default_SkillDmg = hero.skill_damage * rates.skill_damage;
    s.m_Char_Add_SkillDmg = hundredths(equipment.m_Char_SkillDmgUp);
    s.m_Char_SkillDmg = s.m_Char_Default_SkillDmg + s.m_Char_Add_SkillDmg;
    return s;
}
