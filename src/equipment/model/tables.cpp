/*
 * Loads the balance tables and answers look-ups in them, turning kinds, stars, levels and options
 * into rows and columns. ReadTables has to run before the look-ups, which read the members
 * directly. They differ in whether a level is a row or a column and in whether counting starts at
 * 0 or 1, and they keep those offsets away from their callers.
 */
#include "equipment/model/tables.h"

// The reads do not depend on one another, so their order is free. A new table member stays empty
// until it gets a line here.
void EquipmentTables::ReadTables() {
    using enum CSVLIST;
    const auto read = Scr_CsvReader::Read;
    m_ItemUpgradeRateList = read(ItemUpgradeRate);
    m_Weapon_List = read(WeaponInfo);
    m_Armor_List = read(ArmorInfo);
    m_Helmet_List = read(HelmetInfo);
    m_Glove_List = read(GloveInfo);
    m_Boots_List = read(BootsInfo);
    m_EquipmentGradeInfo_List = read(EquipmentGradeInfo);
    m_EquipmentGradeUpInfo_List = read(EquipmentGradeUpInfo);
    m_RunesUpgradeInfo_List = read(RunesUpgradeInfo);
    m_DropEquipmentWhatItem_List = read(DropEquipmentWhatItem);
    m_DropEquipmentWhatGrade_List = read(DropEquipmentWhatGrade);
    m_DropEquipmentWhatStar_List = read(DropEquipmentWhatStar);
    m_RandomBoxHeroEquipment1_List = read(RandomBoxHeroEquipment1);
    m_RandomBoxHeroEquipment2_List = read(RandomBoxHeroEquipment2);
    m_SellHeroEquipmentRandomBoxPoint_List = read(SellHeroEquipmentRandomBoxPoint);
    m_HeroSkinInfoList = read(HeroSkinInfo);
    m_RandomEvolutionRateInfoList = read(RandomEvolutionRateInfo);
    m_GetMethodEquipmentInfoList = read(GetMethodEquipmentInfo);
    m_AccessoryValList = read(AccessoryVal);
    m_AccessoryMainOtionInfoList = read(AccessoryMainOtionInfo);
    m_AccessorySubOtionInfoList = read(AccessorySubOtionInfo);
    m_AccessoryUpGradeInfoList = read(AccessoryUpGradeInfo);
    m_AccessoryNameList = read(AccessoryName);
    m_AccessoryCreateRateList = read(AccessoryCreateRate);
    m_OptionChangeValList = read(OptionChangeVal);
    m_ComposeWhatItemInfoList = read(ComposeWhatItemInfo);
    m_RunesCreateInfoList = read(RunesCreateInfo);
    m_SoldierSkinInfoList = read(SoldierSkinInfo);
}

// A row describes the step up from a level, so n rows lead from level 0 to level n.
int EquipmentTables::max_level() const {
    return static_cast<int>(m_ItemUpgradeRateList.size());
}

// Here a level is a cell, with level 0 in the first one, so the top level is one less than the
// count. Row 0 stands for the whole table.
int EquipmentTables::max_accessory_level() const {
    return static_cast<int>(row_of(m_AccessoryUpGradeInfoList, 0).m_ValList.size()) - 1;
}

int EquipmentTables::max_rune_level() const {
    return static_cast<int>(m_RunesUpgradeInfo_List.size());
}

// Stars count from 1 and rows from 0. The is_gear check also keeps accessories, with indices 5 and
// 6, from reading past the five pointers.
const CustomDic& EquipmentTables::gear_row(HeroItemType type, int star) const {
    const std::array tables = {&m_Weapon_List, &m_Armor_List, &m_Helmet_List, &m_Glove_List, &m_Boots_List};
    return row_of(is_gear(type) ? *tables[index_of(type)] : m_Weapon_List, star - 1);
}

const CustomDic& EquipmentTables::rune_row(Rune rune) const {
    return row_of(m_RunesCreateInfoList, index_of(rune) + 1);
}

// A percentage: 150 makes the main stat one and a half times as large.
int EquipmentTables::rarity_percent(Rarity rarity) const {
    return row_of(m_EquipmentGradeInfo_List, rarity).int32(0);
}

std::int64_t EquipmentTables::rune_value(const RuneMountClass& rune) const {
    const std::int64_t base = rune_row(rune.m_Rune).int64(RuneCol::BaseValue);
    // Level 0 has no row of its own; going on would ask for row -1.
    if (rune.m_RuneUpgrade == 0) return base;
    // The cell holds the whole addition for the level, not one step. With a base of 100 and 40 in
    // row 2, a level 3 rune is worth 140, whatever rows 0 and 1 hold.
    return base + row_of(m_RunesUpgradeInfo_List, rune.m_RuneUpgrade - 1).int64(rune.m_Rune);
}

// The level picks the column, so the cell is the complete value at that level and is not
// multiplied further.
int EquipmentTables::GetAccessoriesMainOptionVal(Accessories_MainOption option, int level) const {
    return row_of(m_AccessoryMainOtionInfoList, option).int32(level);
}

int EquipmentTables::GetAccessoriesSubOptionVal(Accessories_SubOption option, int level) const {
    return row_of(m_AccessorySubOtionInfoList, option).int32(level);
}

std::string EquipmentTables::ReturnItemName(HeroItemType type, Rarity rarity) const {
    // Checked before the collection index is formed, since that index covers just the five gear
    // kinds in real rarities.
    if (!is_gear(type) || rarity >= Rarity::NumOf) return "";
    return row_of(m_GetMethodEquipmentInfoList, ReturnCollectionIndex(type, rarity)).m_Key;
}

std::string EquipmentTables::ReturnItemValue(HeroItemType type, Rarity rarity, int index) const {
    if (!is_gear(type) || rarity >= Rarity::NumOf) return "";
    return row_of(m_GetMethodEquipmentInfoList, ReturnCollectionIndex(type, rarity)).text(index);
}

std::string EquipmentTables::ReturnItemName_Accessory(HeroItemType type, Accessories_MainOption option) const {
    if (!is_accessory(type) || option >= Accessories_MainOption::NumOf) return "";
    // The rows run against the enum, where Ring comes before Necklace.
    return row_of(m_AccessoryNameList, type == HeroItemType::Necklace ? 0 : 1).text(option);
}

// An accessory without a main option ends up with an empty name.
std::string EquipmentTables::item_name(const HeroItem& item) const {
    return item.gear() ? ReturnItemName(item.m_Type, item.m_Tear)
                       : ReturnItemName_Accessory(item.m_Type, item.m_Accessories_MainOption);
}
