/*
 * Turns the relic counts held in SaveModel::s_Spoil into a battle bonus, and into the pictures and
 * sentences that present it. One table ties each relic to its picture, the bonus field it feeds
 * and its wording, and the figure in the sentence is the same product that goes into the bonus.
 * The bonus is built in two passes: first the copies of each relic, then the rewards of the tiers
 * that the total count has reached.
 */
#include "growth/model/relics.h"

#include <numeric>

#include "engine/core/text.h"
#include "frame/model/save_data.h"

namespace {

using B = SpoilAddStatus;

struct Relic {
    const char* picture;
    std::int64_t B::*field;
    const char* form;
};

constexpr std::array<Relic, kRelicCount> kRelics = {{
    {"relic/fang", &B::m_AtkUp, "공격력 {} 증가"},
    {"relic/arrowhead", &B::m_WeaponAtkUp, "무기 공격력 {} 증가"},
    {"relic/horn", &B::m_WeaponAtkPercentUp, "무기 공격력 {}% 증가"},
    {"relic/shell", &B::m_DefUp, "방어력 {} 증가"},
    {"relic/scale", &B::m_ArmorDefUp, "갑옷 방어력 {} 증가"},
    {"relic/idol", &B::m_ArmorDefPercentUp, "갑옷 방어력 {}% 증가"},
    {"relic/chalice", &B::m_HelUp, "체력 {} 증가"},
    {"relic/feather", &B::m_HelmetHelUp, "투구 체력 {} 증가"},
    {"relic/mask", &B::m_HelmetHelPercentUp, "투구 체력 {}% 증가"},
    {"relic/eye", &B::m_CriDamgUp, "치명타 대미지 {} 증가"},
    {"relic/orb", &B::m_SkillDamgUp, "스킬 대미지 {} 증가"},
    {"relic/doll", &B::m_EnemyDefDown, "적 방어력 {} 감소"},
}};

std::int64_t bonus_of_copies(const Table& relics, int relic) {
    return SaveModel::s_Spoil.at(relic) * row_of(relics, relic).int64(RelicCol::BonusPerCopy);
}

void add_tier(B& bonus, int tier, const CustomDic& row) {
    using enum RelicTierCol;
    // A tier is known by its row position in the table, so moving rows changes which reward is
    // paid. A row past the tenth pays nothing.
    switch (tier) {
        case 0:
        case 2:
        case 4:
        case 6:
        case 8:
            bonus.m_WeaponAtkPercentUp += row.int64(First);
            bonus.m_WeaponAtkUp += row.int64(Second);
            break;
        case 1: bonus.m_EnemyDefDownPercent += row.int64(First); break;
        case 3:
            bonus.m_EvaUp += static_cast<float>(row.int64(First));
            bonus.m_DrdUp += row.int64(Second);
            break;
        case 5:
        case 9: bonus.m_AtsUp += row.real(First); break;
        case 7: bonus.m_CriRateUp += row.int64(First); break;
        default: break;
    }
}

}  // namespace

std::string relic_picture(int relic) {
    return kRelics.at(relic).picture;
}

int relic_total() {
    return std::reduce(SaveModel::s_Spoil.begin(), SaveModel::s_Spoil.end());
}

std::string relic_bonus_text(const Table& relics, int relic) {
    return fmt::format(fmt::runtime(kRelics.at(relic).form), bonus_of_copies(relics, relic));
}

bool relic_tier_reached(const CustomDic& tier) {
    return relic_total() >= tier.key_int32();
}

SpoilAddStatus relic_bonus(const Table& relics, const Table& tiers) {
    B bonus;
    // Plain assignment is enough because no two relics in kRelics share a field. It must run
    // before the tiers, which add to some of the same fields, such as m_WeaponAtkUp.
    for (int relic = 0; relic < kRelicCount; ++relic) bonus.*kRelics[relic].field = bonus_of_copies(relics, relic);
    for (int tier = 0; tier < std::ssize(tiers); ++tier) {
        if (relic_tier_reached(tiers[tier])) add_tier(bonus, tier, tiers[tier]);
    }
    return bonus;
}
