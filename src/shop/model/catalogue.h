#pragma once

#include <array>
#include <vector>

#include "equipment/model/item_types.h"
#include "frame/model/save_data.h"
#include "shop/model/payout.h"

// What the main shop sells. A product with a price in won is granted on the tap.
namespace catalogue {

enum class Tab { Goods, Diamonds, Packages, Services, EventPacks, Medals, NumOf };

// ShopNomalInfo: an amount follows for each VIP step.
enum class GoodsCol { Diamonds, FirstAmount };
// ShopDiaInfo: the key is the price in won.
enum class DiamondPackCol { Diamonds, Medals };
// ShopPackageInfo, ShopEtcInfo and VipShop: the key is the title.
enum class ProductCol { Price, Description };

inline constexpr int kMaxVipStep = 5;
inline constexpr int kVipStepShowingMedalTab = 3;

struct Goods {
    REWARD_NAME kind;
    const char* name;
    bool grows_with_vip_step;
    int* usage_counter;
};

// By row of ShopNomalInfo.
inline constexpr std::array<Goods, 6> kGoods = {{
    {REWARD_NAME::GOLD, "골드", true, nullptr},
    {REWARD_NAME::POTION, "회복 포션", true, &SaveModel::s_BigData_Shop_Normal_HelthPotion},
    {REWARD_NAME::IRON, "철광석", true, &SaveModel::s_BigData_Shop_Normal_Emerald},
    {REWARD_NAME::SCROLL, "이동 주문서", false, &SaveModel::s_BigData_Shop_Normal_Scroll},
    {REWARD_NAME::RUNE_PIECE, "룬의 파편", true, nullptr},
    {REWARD_NAME::LUCKY_COIN, "행운 코인", false, &SaveModel::s_BigData_Shop_Normal_LuckeyCoin},
}};

// The starter package also holds one piece of gear of every kind.
inline constexpr int kStarterPackage = 0;
inline constexpr Rarity kStarterRarity = Rarity::Tear3;
inline constexpr int kStarterStars = 3;

enum Service { kAdRemoval, kHeroBooster, kStatReset };

struct EventPack {
    int won;
    int* purchases;
    std::vector<Payout> contents;
};

// The all-in-one pack also holds some of every skill rune and of every relic.
enum { kAllInOnePack, kFestivalPack };
inline constexpr int kEventPackLimit = 2;
inline constexpr int kPackRunes = 20;
inline constexpr int kPackRelics = 2;
const EventPack& event_pack(int pack);

// The medal shop has a row for each kind of gear, and then one for a kind left to chance.
inline constexpr int kRandomGearRow = kGearKindCount;
inline constexpr Rarity kMedalRarity = Rarity::Tear5;

Payout goods_at_step(const Table& goods, int row, int vip_step);
bool hero_has_spent_stats();
int& service_flag(int service);

// These take the price, count the purchase and grant whatever is a counter of the save model, which they return.
// The caller has made sure that the player can pay.
Payout buy_goods(const Table& goods, int row, int vip_step);
std::vector<Payout> buy_diamond_pack(const CustomDic& pack);
std::vector<Payout> buy_package(const Table& packages, int row);
std::vector<Payout> buy_event_pack(int pack);
void buy_service(const Table& services, int service);
// The kind of gear that is to be created.
HeroItemType buy_medal_gear(const Table& medal_shop, int row);

}  // namespace catalogue
