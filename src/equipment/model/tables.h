#pragma once

#include <string>

#include "equipment/model/item.h"
#include "frame/model/table.h"

// WeaponInfo to BootsInfo; the row is the star less 1.
enum class GearCol { Base, PerLevel, SaleOre, EnhanceGold, EnhanceOre };
// RunesCreateInfo; row 0 is the random craft and row k + 1 the rune k.
enum class RuneCol { Pieces = 1, Summary, Description, BaseValue, RandomWeight };

// The equipment's balance tables, and the plain look-ups in them.
struct EquipmentTables {
    Table m_ItemUpgradeRateList;
    Table m_Weapon_List, m_Armor_List, m_Helmet_List, m_Glove_List, m_Boots_List;
    Table m_EquipmentGradeInfo_List;
    Table m_EquipmentGradeUpInfo_List;
    Table m_RunesUpgradeInfo_List;
    Table m_DropEquipmentWhatItem_List, m_DropEquipmentWhatGrade_List, m_DropEquipmentWhatStar_List;
    Table m_RandomBoxHeroEquipment1_List, m_RandomBoxHeroEquipment2_List;
    Table m_SellHeroEquipmentRandomBoxPoint_List;
    Table m_HeroSkinInfoList;
    Table m_RandomEvolutionRateInfoList;
    Table m_GetMethodEquipmentInfoList;
    Table m_AccessoryValList;
    Table m_AccessoryMainOtionInfoList, m_AccessorySubOtionInfoList;
    Table m_AccessoryUpGradeInfoList;
    Table m_AccessoryNameList;
    Table m_AccessoryCreateRateList;
    Table m_OptionChangeValList;
    Table m_ComposeWhatItemInfoList;
    // The rune and symbol screens keep these too. With copies here, it does not matter which screen starts first.
    Table m_RunesCreateInfoList;
    Table m_SoldierSkinInfoList;

    void ReadTables();

    int max_level() const;
    int max_accessory_level() const;
    int max_rune_level() const;

    // Accessories have no table of their own, and are priced as weapons.
    const CustomDic& gear_row(HeroItemType type, int star) const;
    const CustomDic& rune_row(Rune rune) const;
    int rarity_percent(Rarity rarity) const;
    // The base value, and what the level adds to it.
    std::int64_t rune_value(const RuneMountClass& rune) const;

    int GetAccessoriesMainOptionVal(Accessories_MainOption option, int level) const;
    int GetAccessoriesSubOptionVal(Accessories_SubOption option, int level) const;

    // A kind, rarity or option that has no such text gives "".
    std::string ReturnItemName(HeroItemType type, Rarity rarity) const;
    std::string ReturnItemValue(HeroItemType type, Rarity rarity, int index) const;  // where it is found
    std::string ReturnItemName_Accessory(HeroItemType type, Accessories_MainOption option) const;
    std::string item_name(const HeroItem& item) const;
};
