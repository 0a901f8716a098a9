/*
 * Turns a medal count into the number of tiers reached, and that number into the summed bonus of
 * those tiers.
 */
#include "growth/model/vip.h"

#include <algorithm>
#include <vector>

namespace {

using B = HeroEquipItemAddStatClass;

struct Tier {
    std::vector<std::pair<std::int64_t B::*, int>> gains;
    const char* text;
};

// The sentences are written by hand beside the gains, so a change to an amount needs the same
// change in its text.
const std::array<Tier, kVipTierCount> kTiers = {{
    {{{&B::m_AddGold, 1}, {&B::m_ArmorDefPercentUp, 50}}, "골드 획득량 +1, 갑옷 방어력 +50%"},
    {{{&B::m_AddRunePiece, 1}, {&B::m_WeaponAtkPercentUp, 50}}, "룬의 파편 획득량 +1, 무기 공격력 +50%"},
    {{{&B::m_AddExp, 50}, {&B::m_WeaponAtkPercentUp, 50}}, "경험치 획득량 +50%, 무기 공격력 +50%"},
    {{{&B::m_WeaponAtkPercentUp, 50}, {&B::m_AddGold, 1}, {&B::m_HelmetHelPercentUp, 50}, {&B::m_CriRateUp, 5}},
     "무기 공격력 +50%, 골드 획득량 +1, 투구 체력 +50%, 치명타 확률 +5%"},
    {{{&B::m_AddExp, 50}, {&B::m_AccUp, 5}, {&B::m_AddGold, 2}, {&B::m_WeaponAtkPercentUp, 100}},
     "경험치 획득량 +50%, 명중 +5, 골드 획득량 +2, 무기 공격력 +100%"},
}};

}  // namespace

int vip_step(std::span<const int> thresholds, int medals) {
    // The first threshold not met ends the count. With thresholds 10, 30 and 60, 30 medals give
    // step 2; with none missed, the step is the number of thresholds.
    const auto missed = std::ranges::find_if(thresholds, [&](int needed) { return medals < needed; });
    return static_cast<int>(missed - thresholds.begin());
}

HeroEquipItemAddStatClass vip_bonus(int step) {
    B bonus;
    // Tiers add up: step 3 takes tiers 0 to 2, whose weapon attack gains make 50 + 50 = 100.
    for (int tier = 0; tier < std::min(step, kVipTierCount); ++tier) {
        for (const auto& [field, amount] : kTiers[tier].gains) bonus.*field += amount;
    }
    return bonus;
}

const char* vip_tier_text(int tier) {
    return kTiers.at(tier).text;
}
