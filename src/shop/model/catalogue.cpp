/*
 * Holds what the shop sells and applies each purchase to the save data. The screen looks up prices
 * and amounts here, makes its checks, and then calls one of the buy functions, which take the
 * payment or count the won price, and return what was bought for display. None of them tests a
 * balance, a limit or an active service, so the caller has to do it first.
 */
#include "shop/model/catalogue.h"

#include <algorithm>

#include "engine/core/random.h"

namespace catalogue {

namespace {

using enum REWARD_NAME;

constexpr int kStatPointsPerLevel = 2;
constexpr std::array kHeroStats = {&SaveModel::s_Hero_STAT_Con_VALUE, &SaveModel::s_Hero_STAT_Dex_VALUE,
                                   &SaveModel::s_Hero_STAT_Hel_VALUE, &SaveModel::s_Hero_STAT_Int_VALUE};

// The shared end of purchases priced in won. The contents are handed back so that the caller can
// show just what was granted.
std::vector<Payout> grant_priced(int won, int& usage_counter, std::vector<Payout> contents) {
    ++usage_counter;
    count_priced_product(won);
    std::ranges::for_each(contents, grant);
    return contents;
}

}  // namespace

const EventPack& event_pack(int pack) {
    // Each pack points at its own saved counter, so a reader sees the present count although the
    // pack is constant. Being static, the packs can be returned by reference.
    static const std::array<EventPack, 2> kPacks = {{
        {33'000, &SaveModel::s_ShopAllinonePackBuyCount, {{GOLD, 1'500'000}, {VIPMEDAL, 6}}},
        {55'000,
         &SaveModel::s_ShopChuSeokPackBuyCount,
         {{STONE, 1'000}, {DIAMOND, 6'000}, {IRON, 50'000}, {VIPMEDAL, 10}}},
    }};
    return kPacks.at(pack);
}

Payout goods_at_step(const Table& goods, int row, int vip_step) {
    // Step 0 reads the column FirstAmount and step 3 the one three further on, so the table needs
    // a column for every step.
    return {kGoods.at(row).kind, row_of(goods, row).int64(index_of(GoodsCol::FirstAmount) + vip_step)};
}

bool hero_has_spent_stats() {
    return std::ranges::any_of(kHeroStats, [](const std::int64_t* stat) { return *stat != 0; });
}

int& service_flag(int service) {
    // Every service but the ad removal gets the booster's flag, so this must not be asked about
    // the stat reset.
    return service == kAdRemoval ? SaveModel::s_IsAddSkip : SaveModel::s_IsHeroBooster;
}

Payout buy_goods(const Table& goods, int row, int vip_step) {
    const Payout bought = goods_at_step(goods, row, vip_step);
    SaveModel::s_Ruby_VALUE -= row_of(goods, row).int64(GoodsCol::Diamonds);
    // Goods without a counter have a null pointer here.
    if (int* counter = kGoods[row].usage_counter) ++*counter;
    grant(bought);
    return bought;
}

std::vector<Payout> buy_diamond_pack(const CustomDic& pack) {
    return grant_priced(
        pack.key_int32(), SaveModel::s_BigData_Shop_Dia_DiaProduct,
        {{DIAMOND, pack.int64(DiamondPackCol::Diamonds)}, {VIPMEDAL, pack.int32(DiamondPackCol::Medals)}});
}

std::vector<Payout> buy_package(const Table& packages, int row) {
    // The descriptions in ShopPackageInfo list the same.
    static const std::array<std::vector<Payout>, 3> kContents = {{
        {{GOLD, 3'000'000}, {VIPMEDAL, 6}},
        {{LUCKY_COIN, 40}, {IRON, 20'000}},
        {{POTION, 800}, {SCROLL, 20}},
    }};
    const int won = row_of(packages, row).int32(ProductCol::Price);
    if (row == kStarterPackage) SaveModel::s_ShopBuy_StartPackage = 1;
    return grant_priced(won, SaveModel::s_BigData_Shop_Pack_PackProduct, kContents.at(row));
}

std::vector<Payout> buy_event_pack(int pack) {
    const EventPack& bought = event_pack(pack);
    // The pack's own counter is the one held against its limit. The counter passed below is shared
    // with the ordinary packages.
    ++*bought.purchases;
    return grant_priced(bought.won, SaveModel::s_BigData_Shop_Pack_PackProduct, bought.contents);
}

void buy_service(const Table& services, int service) {
    const int price = row_of(services, service).int32(ProductCol::Price);
    ++SaveModel::s_BigData_Shop_Etc_EtcProduct;
    if (service == kStatReset) {
        SaveModel::s_Ruby_VALUE -= price;
        // The points are worked out from the level and replace the old number, so unspent ones are
        // not added twice: level 50 gives 100 points. The stats have to go to 0 along with it.
        SaveModel::s_Hero_StatPoint_VALUE = kStatPointsPerLevel * SaveModel::s_Hero_Lv_VALUE;
        for (std::int64_t* stat : kHeroStats) *stat = 0;
    } else {
        // Only services paid in won are counted as priced products; the reset has taken diamonds.
        count_priced_product(price);
        service_flag(service) = 1;
    }
}

HeroItemType buy_medal_gear(const Table& medal_shop, int row) {
    SaveModel::s_VipMedal -= row_of(medal_shop, row).int32(ProductCol::Price);
    ++SaveModel::s_BuyVipMedalShopCount;
    // Apart from the random row, the row number is itself the kind, so the table has to follow the
    // order of HeroItemType. The caller creates the gear.
    return static_cast<HeroItemType>(row == kRandomGearRow ? random_int(0, kGearKindCount) : row);
}

}  // namespace catalogue
