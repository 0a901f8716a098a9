/*
 * Draws items at random from weight columns: the running sum of a column is compared with a roll,
 * and the row where it gets there becomes an enum member or a count. Drops and boxes roll on a
 * fixed scale, synthesis and accessories on the column's own total. The functions return a new
 * item and store nothing.
 */
#include "equipment/model/loot.h"

namespace {

// One unit is a hundredth of a percent, so a weight of 25 means 0.25%.
constexpr int kFineScale = 10000;

// Drops and boxes roll on a fixed scale. Weights that fall short of the roll leave the first member.
template <Enum E>
E roll_member(const Table& table, TableIndex column, int scale, int member_count) {
    // The upper bound is exclusive, so rolls run from 1 to scale. Weights of 50 and 30 on a scale
    // of 100 leave 81 to 100 unreached, which gives member 0 a chance of 70%.
    const int row = row_reaching(table, column, random_int(1, scale + 1)).value_or(0);
    return static_cast<E>(row < member_count ? row : 0);
}

HeroItemType roll_kind(const Table& table, int scale) {
    return roll_member<HeroItemType>(table, 0, scale, kGearKindCount);
}

Rarity roll_rarity(const Table& table, TableIndex column) {
    return roll_member<Rarity>(table, column, kFineScale, count_of<Rarity>);
}

}  // namespace

// Rolls must start at 1, or a first row of weight 0 could win. With weights 20, 0 and 30, roll 20
// gives row 0 and roll 21 gives row 2.
std::optional<int> row_reaching(std::span<const CustomDic> rows, TableIndex column, int roll) {
    int sum = 0;
    for (int row = 0; row < std::ssize(rows); ++row) {
        sum += rows[row].int32(column);
        if (sum >= roll) return row;
    }
    return std::nullopt;
}

std::optional<int> draw_row(std::span<const CustomDic> rows, TableIndex column) {
    int total = 0;
    for (const CustomDic& row : rows) total += row.int32(column);
    return row_reaching(rows, column, random_int(0, total) + 1);
}

// A percent of 0 never succeeds and 100 always does.
bool roll_success(int percent) {
    return random_int(1, 101) <= percent;
}

HeroItem roll_drop(const EquipmentTables& tables, STAGE_TYPE chapter) {
    return {
        .m_Type = roll_kind(tables.m_DropEquipmentWhatItem_List, 100),
        .m_Tear = roll_rarity(tables.m_DropEquipmentWhatGrade_List, chapter),
        .m_Star =
            1 + row_reaching(tables.m_DropEquipmentWhatStar_List, chapter, random_int(1, kFineScale + 1)).value_or(0),
    };
}

HeroItem roll_box(const EquipmentTables& tables) {
    return {.m_Type = roll_kind(tables.m_RandomBoxHeroEquipment2_List, kFineScale),
            .m_Tear = roll_rarity(tables.m_RandomBoxHeroEquipment1_List, 0)};
}

HeroItem roll_special_box(const EquipmentTables& tables) {
    return {.m_Type = roll_kind(tables.m_RandomBoxHeroEquipment2_List, kFineScale), .m_Tear = Rarity::Tear5};
}

// The four other kinds of gear are equally likely.
HeroItem roll_synthesis(const EquipmentTables& tables) {
    const auto rarity = static_cast<Rarity>(draw_row(tables.m_ComposeWhatItemInfoList, 0).value_or(0));
    const auto any_but_weapon = static_cast<HeroItemType>(random_int(index_of(HeroItemType::Armor), kGearKindCount));
    return {.m_Type = any_but_weapon, .m_Tear = rarity};
}

HeroItem roll_accessory(const EquipmentTables& tables, HeroItemType type, int level) {
    const int main_option = random_int(0, static_cast<int>(tables.m_AccessoryMainOtionInfoList.size()));
    auto sub_options = members_of<Accessories_SubOption>();
    ShuffleList(sub_options);
    // Row 1 means two sub-options, hence rarity value 2 and three stars. Taking the front of a
    // shuffled list keeps the options distinct.
    const int count = std::min(draw_row(tables.m_AccessoryCreateRateList, 0).value_or(0) + 1, kMaxSubOptions);
    return {.m_Type = type,
            .m_Tear = static_cast<Rarity>(count),
            .m_Star = count + 1,
            .m_Upgarde = level,
            .m_Accessories_MainOption = static_cast<Accessories_MainOption>(main_option),
            .m_Accessories_SubOptionList = {sub_options.begin(), sub_options.begin() + count}};
}
