#pragma once

#include <array>

#include "equipment/model/bag.h"
#include "equipment/model/hero_bonus.h"

// The worn gear's star sums at which the four star bonuses begin.
inline constexpr std::array m_HeroEquiBuffStarCountList = {10, 15, 20, 25};
// The worn pieces of one rarity at which its three set bonuses begin.
inline constexpr std::array kSetPieces = {2, 3, 5};

// All that follows from what the hero wears and which skins the player owns.
struct Loadout {
    HeroEquipItemAddStatClass m_CharEquipItemAddStatList;
    // The bag position of the item worn in each slot, or -1.
    std::array<int, count_of<HeroItemType>> m_CurrEquipItemIndexList = {-1, -1, -1, -1, -1, -1, -1};
    std::array<int, count_of<Rarity>> m_EquipItemSetCountArrary = {};
    int p_ItemSetNumber = -1;  // the rarity of which three or more pieces are worn
    int m_EquiStarCount = 0;
    int m_EquiStarBuffStep = 0;
};

Loadout compute_loadout(const Bag& bag, const EquipmentTables& tables);

// The main stat of a piece of gear as the panels show it, after some more levels or, at level 0, some more stars.
// It truncates twice where the battle's value truncates once, so the two can differ by 1.
int GetSelectEquipInfo(const EquipmentTables& tables, const HeroItem& item, int more_levels, int more_stars);
float GetSelectEquipInfoGlove(const EquipmentTables& tables, const HeroItem& item, int more_levels, int more_stars);
// The same seconds before the rounding to four places, as the collection book shows them.
float glove_seconds(const EquipmentTables& tables, const HeroItem& item, int more_levels, int more_stars);
