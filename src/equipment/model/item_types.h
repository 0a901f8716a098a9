#pragma once

// An item's kind and its slot: five kinds of gear, then the two accessories.
enum class HeroItemType { Weapon, Armor, Helmet, Glove, Boots, Ring, Necklace, NumOf };

inline constexpr int kGearKindCount = 5;

constexpr bool is_gear(HeroItemType type) {
    return type >= HeroItemType::Weapon && type <= HeroItemType::Boots;
}

constexpr bool is_accessory(HeroItemType type) {
    return type == HeroItemType::Ring || type == HeroItemType::Necklace;
}

// An accessory's rarity is the number of its sub-options.
enum class Rarity { Tear1, Tear2, Tear3, Tear4, Tear5, NumOf };

enum class Accessories_MainOption { Con, Dex, Hel, Int, NumOf };

// clang-format off
enum class Accessories_SubOption {
    AtkUp, DefUp, HpUp, WeaponAtkUp, ArmorDefUp, HelmetHpUp, WeaponAtkPercentUp, ArmorDefPercentUp, HelmetHpPercentUp,
    CharAtkUp, CharSkillDmgUp, AllSkillLvUp, AddGoldUp, NumOf
};
// clang-format on

// The collection flags.
// clang-format off
enum class HEROITEM_COL {
    WEAPON_TEAR_1, ARMORR_TEAR_1, HELMET_TEAR_1, GLOVEE_TEAR_1, BOOTSS_TEAR_1, WEAPON_TEAR_2, ARMORR_TEAR_2,
    HELMET_TEAR_2, GLOVEE_TEAR_2, BOOTSS_TEAR_2, WEAPON_TEAR_3, ARMORR_TEAR_3, HELMET_TEAR_3, GLOVEE_TEAR_3,
    BOOTSS_TEAR_3, WEAPON_TEAR_4, ARMORR_TEAR_4, HELMET_TEAR_4, GLOVEE_TEAR_4, BOOTSS_TEAR_4, WEAPON_TEAR_5,
    ARMORR_TEAR_5, HELMET_TEAR_5, GLOVEE_TEAR_5, BOOTSS_TEAR_5, RING_CON, RING_DEX, RING_HEL, RING_INT, NECK_CON,
    NECK_DEX, NECK_HEL, NECK_INT, NumOf
};
// clang-format on

// The first seven raise a stat, the others the level of a hero skill.
// clang-format off
enum class Rune {
    Rune_1, Rune_2, Rune_3, Rune_4, Rune_5, Rune_6, Rune_7, Rune_8, Rune_9, Rune_10, Rune_11, Rune_12, Rune_13, NumOf
};
// clang-format on
