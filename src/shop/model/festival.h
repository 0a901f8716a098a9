#pragma once

#include <array>
#include <optional>

#include "equipment/model/item_types.h"
#include "shop/model/payout.h"

// The harvest festival: six missions that pay once each, and a shop that takes rice cakes.
namespace festival {

enum Mission { kKills, kSales, kDungeons, kEnhancements, kEventPlays, kAllClaimed, kMissionCount };

// The first mission pays a skill rune of any kind, and the last one an item instead of what stands here.
inline constexpr std::array<Payout, kAllClaimed> kMissionRewards = {{
    {REWARD_NAME::RUNE_RANDOM, 5},
    {REWARD_NAME::LUCKY_COIN, 10},
    {REWARD_NAME::HERO_COIN, 3},
    {REWARD_NAME::CHAR_COIN, 3},
    {REWARD_NAME::POTION, 200},
}};
inline constexpr Rarity kItemRarity = Rarity::Tear4;

Goal goal(int mission);
bool any_claimable();
void mark_claimed(int mission);
// Brings the last mission's counter up to date with the claims of the others.
void count_claims();
// For test builds: completes the first running mission or, with none left, starts the festival over.
void skip_ahead();

Rune roll_skill_rune();
HeroItemType roll_item_kind();

}  // namespace festival

struct FestivalStall {
    static constexpr int kProducts = 8;
    static constexpr int kLuckyBag = 7;  // the one product without a limit
    static constexpr std::array<Payout, kLuckyBag> kGoods = {{
        {REWARD_NAME::HERO_COIN, 1},
        {REWARD_NAME::CHAR_COIN, 1},
        {REWARD_NAME::LUCKY_COIN, 1},
        {REWARD_NAME::SCROLL, 1},
        {REWARD_NAME::POTION, 10},
        {REWARD_NAME::SPECIAL_POINT, 50},
        {REWARD_NAME::VIPMEDAL, 1},
    }};

    Table m_ChuSeokChopInfo;

    void ReadTables();

    int price(int product) const;
    int limit(int product) const;
    int purchases_left(int product) const;
    bool sold_out(int product) const { return product != kLuckyBag && purchases_left(product) == 0; }
    // What was granted; none when the product is sold out or too dear.
    std::optional<Payout> buy(int product) const;
};
