#pragma once

#include <string>
#include <vector>

#include "equipment/model/item_types.h"

inline constexpr int kMaxStar = 5;
inline constexpr int kMaxSubOptions = 4;
inline constexpr int kMaxRunes = 3;
inline constexpr int kStarsForRunes = 3;

// A rune engraved on an item.
struct RuneMountClass {
    Rune m_Rune = Rune::NumOf;
    int m_RuneUpgrade = 0;  // its level

    bool operator==(const RuneMountClass&) const = default;

    static void stored_fields(auto visit) {
        visit("m_Rune", &RuneMountClass::m_Rune);
        visit("m_RuneUpgrade", &RuneMountClass::m_RuneUpgrade);
    }
};

// One piece of the hero's equipment: gear, which takes runes, or an accessory, which has options.
struct HeroEquiItemClass {
    bool m_IsEquip = false;
    HeroItemType m_Type = HeroItemType::NumOf;
    Rarity m_Tear = Rarity::NumOf;
    int m_Star = 1;
    int m_Upgarde = 0;  // its enhancement level
    std::vector<RuneMountClass> m_RuneList;
    bool m_IsLock = false;
    Accessories_MainOption m_Accessories_MainOption = Accessories_MainOption::NumOf;
    std::vector<Accessories_SubOption> m_Accessories_SubOptionList;

    bool operator==(const HeroEquiItemClass&) const = default;

    bool gear() const { return is_gear(m_Type); }
    bool carries(Rune rune) const;
    // Accessories have stars too, but never show them.
    int shown_stars() const { return gear() ? m_Star : 0; }
    std::string picture() const;

    static void stored_fields(auto visit) {
        using Item = HeroEquiItemClass;
        visit("m_IsEquip", &Item::m_IsEquip);
        visit("m_Type", &Item::m_Type);
        visit("m_Tear", &Item::m_Tear);
        visit("m_Star", &Item::m_Star);
        visit("m_Upgarde", &Item::m_Upgarde);
        visit("m_RuneList", &Item::m_RuneList);
        visit("m_IsLock", &Item::m_IsLock);
        visit("m_Accessories_MainOption", &Item::m_Accessories_MainOption);
        visit("m_Accessories_SubOptionList", &Item::m_Accessories_SubOptionList);
    }
};

using HeroItem = HeroEquiItemClass;

std::string gear_picture(HeroItemType type, Rarity rarity);
std::string accessory_picture(HeroItemType type, Accessories_MainOption option);
std::string rune_picture(Rune rune);

// The index of a collection flag: gear goes by rarity, accessories by main option. Anything else gives 0.
int ReturnCollectionIndex(HeroItemType type, Rarity rarity);
int ReturnCollectionIndex(HeroItemType type, Accessories_MainOption option);
int collection_index(const HeroItem& item);
