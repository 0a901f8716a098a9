/*
 * Runs the festival's missions and its stall on counters in the save model. A mission counter
 * climbs to its target, and a negative value marks it as claimed; goal() turns that into a state,
 * and count_claims() derives the last mission's count from the negative ones. The stall checks
 * stock and price, takes the rice cakes and then grants the goods.
 */
#include "shop/model/festival.h"

#include <algorithm>

#include "engine/core/random.h"
#include "frame/model/save_data.h"

namespace {

enum class StallCol { Limit, Price };

constexpr int kClaimed = -1;

constexpr std::array<Payout, 3> kLuckyBagContents = {{
    {REWARD_NAME::GOLD, 10000},
    {REWARD_NAME::IRON, 200},
    {REWARD_NAME::RUNE_PIECE, 500},
}};

int& counter(int mission) {
    return mission == festival::kAllClaimed ? SaveModel::s_ChuSeokEventSumCount
                                            : SaveModel::s_ChuSeokEventCount.at(mission);
}

}  // namespace

namespace festival {

Goal goal(int mission) {
    return Goal::capped(counter(mission), SaveModel::s_ChuSeokEventMaxCount.at(mission), counter(mission) < 0);
}

bool any_claimable() {
    for (int mission = 0; mission < kMissionCount; ++mission) {
        if (goal(mission).claimable()) return true;
    }
    return false;
}

void mark_claimed(int mission) {
    counter(mission) = kClaimed;
}

void count_claims() {
    // A recount after the last mission's own claim would replace its mark with a plain count and
    // let it be claimed again.
    if (counter(kAllClaimed) < 0) return;
    counter(kAllClaimed) =
        static_cast<int>(std::ranges::count_if(SaveModel::s_ChuSeokEventCount, [](int count) { return count < 0; }));
}

void skip_ahead() {
    // The last mission is left out because its count follows from the others. Claimable missions
    // are passed over as well, so the restart below also drops rewards not yet fetched.
    for (int mission = 0; mission < kAllClaimed; ++mission) {
        if (goal(mission).state != ClaimState::InProgress) continue;
        counter(mission) = SaveModel::s_ChuSeokEventMaxCount[mission];
        return;
    }
    for (int mission = 0; mission < kMissionCount; ++mission) counter(mission) = 0;
}

Rune roll_skill_rune() {
    return static_cast<Rune>(random_int(index_of(Rune::Rune_8), count_of<Rune>));
}

HeroItemType roll_item_kind() {
    // Running upper limits of a roll from 0 to 99: 9 gives kind 0 and 10 gives kind 1, so the
    // chances are 10, 25, 25, 20 and 20 percent.
    constexpr std::array<int, kGearKindCount> kRollBelow = {10, 35, 60, 80, 100};
    return static_cast<HeroItemType>(std::ranges::upper_bound(kRollBelow, random_int(0, 100)) - kRollBelow.begin());
}

}  // namespace festival

void FestivalStall::ReadTables() {
    m_ChuSeokChopInfo = Scr_CsvReader::Read(CSVLIST::EventChuSeok);
}

int FestivalStall::price(int product) const {
    return row_of(m_ChuSeokChopInfo, product).int32(StallCol::Price);
}

int FestivalStall::limit(int product) const {
    return row_of(m_ChuSeokChopInfo, product).int32(StallCol::Limit);
}

int FestivalStall::purchases_left(int product) const {
    return std::max(0, limit(product) - SaveModel::s_ChuSeokShopCount.at(product));
}

std::optional<Payout> FestivalStall::buy(int product) const {
    if (sold_out(product) || SaveModel::s_RiceCake_VALUE < price(product)) return std::nullopt;
    SaveModel::s_RiceCake_VALUE -= price(product);
    if (product != kLuckyBag) ++SaveModel::s_ChuSeokShopCount[product];
    // kGoods ends just before the lucky bag's index, so the bag has to be drawn from its own list.
    const Payout goods =
        product == kLuckyBag ? kLuckyBagContents[random_int(0, kLuckyBagContents.size())] : kGoods[product];
    grant(goods);
    return goods;
}
