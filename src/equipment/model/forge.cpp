/*
 * Prices the forge's work, decides which items it accepts and applies the results. Prices and
 * chances are read from the tables into plain values, and currencies are taken only when pay is
 * called, directly or through accept. Neither promote nor inherited charges anything, so a caller
 * has to pay before using them. The success of an enhancement is not drawn here; the offer just
 * carries its percentage.
 */
#include "equipment/model/forge.h"

#include "equipment/model/loot.h"
#include "frame/model/save_data.h"

namespace {

enum class AccessoryRow { Percent, Ore, Gold };  // of AccessoryUpGradeInfo; the column is the level
enum class PromotionCol { NormalGold, RandomGold };
enum class SmithRow { Ore, Whetstones, Gold };

constexpr int kUpgradeMission = 1;  // of the daily and the weekly missions alike

}  // namespace

bool ForgePrice::affordable() const {
    using M = SaveModel;
    // A currency that is not asked for never blocks a payment, even if its balance were below
    // zero.
    const auto covers = [](std::int64_t held, std::int64_t asked) { return asked == 0 || held >= asked; };
    return covers(M::s_Gold_VALUE, gold) && covers(M::s_Emerald_VALUE, ore) && covers(M::s_Ruby_VALUE, diamonds) &&
           covers(M::m_RunePiece, rune_pieces) && covers(M::s_Stone, whetstones);
}

bool ForgePrice::pay() const {
    // All balances are checked before the first subtraction, so a shortage of one currency cannot
    // leave the others already spent.
    if (!affordable()) return false;
    SaveModel::s_Gold_VALUE -= gold;
    SaveModel::s_Emerald_VALUE -= ore;
    SaveModel::s_Ruby_VALUE -= diamonds;
    SaveModel::m_RunePiece -= rune_pieces;
    SaveModel::s_Stone -= whetstones;
    return true;
}

bool UpgradeOffer::accept() const {
    if (!price.pay()) return false;
    if (lucky_coin) --SaveModel::s_LuckeyCoin;
    // Counted once the price is paid, whatever the outcome of the attempt.
    ++SaveModel::s_Mission_Normal_Val[kUpgradeMission];
    ++SaveModel::s_Mission_Week_Val[kUpgradeMission];
    return true;
}

// For gear the cost depends on type and stars, and the chance on level and stars: three-star gear
// at level 4 reads row 4, column 2. For an accessory the level picks the column in all three rows.
// A coin turns a chance of 40 into 45.
UpgradeOffer enhance_offer(const EquipmentTables& tables, const HeroItem& item, bool lucky_coin) {
    const int luck = lucky_coin ? kLuckyCoinPercent : 0;
    if (item.gear()) {
        const CustomDic& row = tables.gear_row(item.m_Type, item.m_Star);
        return {{.gold = row.int64(GearCol::EnhanceGold), .ore = row.int64(GearCol::EnhanceOre)},
                row_of(tables.m_ItemUpgradeRateList, item.m_Upgarde).int32(item.m_Star - 1) + luck,
                lucky_coin};
    }
    const Table& table = tables.m_AccessoryUpGradeInfoList;
    return {{.gold = row_of(table, AccessoryRow::Gold).int64(item.m_Upgarde),
             .ore = row_of(table, AccessoryRow::Ore).int64(item.m_Upgarde)},
            row_of(table, AccessoryRow::Percent).int32(item.m_Upgarde) + luck,
            lucky_coin};
}

ForgePrice promotion_price(const EquipmentTables& tables, const HeroItem& item, bool random) {
    const CustomDic& row = row_of(tables.m_EquipmentGradeUpInfo_List, item.m_Star - 1);
    return {.gold = row.int64(random ? PromotionCol::RandomGold : PromotionCol::NormalGold)};
}

// The draw uses the stars held before the promotion, so it must precede the increment: a two-star
// item draws from column 1. The drawn row number becomes the rarity, and without a draw the old
// rarity stays.
void promote(const EquipmentTables& tables, HeroItem& item, bool random) {
    if (random) {
        const std::optional<int> row = draw_row(tables.m_RandomEvolutionRateInfoList, item.m_Star - 1);
        if (row) item.m_Tear = static_cast<Rarity>(*row);
    }
    ++item.m_Star;
    item.m_Upgarde = 0;
}

bool can_give_up(const HeroItem& item) {
    return !item.m_IsEquip && !item.m_IsLock;
}

bool can_synthesize(const HeroItem& item) {
    return can_give_up(item) && item.gear() && item.m_Tear <= Rarity::Tear3;
}

// Type, stars and rarity alone set the proceeds; enhancement levels and runes add nothing.
SaleProceeds sale_proceeds(const EquipmentTables& tables, const Bag& bag, std::span<const int> positions) {
    SaleProceeds proceeds;
    for (const int position : positions) {
        const HeroItem& item = bag.at(position);
        proceeds.ore += tables.gear_row(item.m_Type, item.m_Star).int64(GearCol::SaleOre);
        proceeds.box_points += row_of(tables.m_SellHeroEquipmentRandomBoxPoint_List, item.m_Tear).int64(item.m_Type);
    }
    return proceeds;
}

bool can_inherit(const HeroItem& source, const HeroItem& target) {
    // Pairs compare stars first and levels only on a tie: a target with 2 stars at level 15 is
    // below a source with 3 stars at level 0. Accessories show 0 stars, so their level alone
    // decides. Equal progress is refused.
    const auto progress = [](const HeroItem& item) { return std::pair(item.shown_stars(), item.m_Upgarde); };
    return !target.m_IsLock && target.m_Type == source.m_Type && target.m_Tear >= source.m_Tear &&
           progress(target) < progress(source);
}

// The target comes in by value, so the caller's item is untouched. Its type, rarity, worn and lock
// flags and accessory options stay its own.
HeroItem inherited(const HeroItem& source, HeroItem target) {
    target.m_Star = source.m_Star;
    target.m_Upgarde = source.m_Upgarde;
    target.m_RuneList = source.m_RuneList;
    return target;
}

ForgePrice smith_price(const EquipmentTables& tables) {
    const Table& table = tables.m_AccessoryValList;
    return {.gold = row_of(table, SmithRow::Gold).int32(0),
            .ore = row_of(table, SmithRow::Ore).int64(0),
            .whetstones = row_of(table, SmithRow::Whetstones).int32(0)};
}
