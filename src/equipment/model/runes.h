#pragma once

#include <optional>
#include <vector>

#include "equipment/model/forge.h"

// The rules of runes: drawing one, and raising, changing or removing one that is engraved.

inline constexpr int p_SetRunesAssetsCount = 5;  // runes spent on one engraving
inline constexpr ForgePrice kRuneRemovalPrice = {.diamonds = 2000};

constexpr bool is_skill_rune(Rune rune) {
    return rune >= Rune::Rune_8;
}

// By the weights of RunesCreateInfo; none when they are all 0.
std::optional<Rune> roll_rune(const Table& create_info);

bool can_engrave(const HeroItem& item);

UpgradeOffer rune_upgrade_offer(const EquipmentTables& tables, const RuneMountClass& rune, bool lucky_coin);
// Runes of the same kind that an attempt uses up, besides the offer's price.
int runes_per_upgrade(const RuneMountClass& rune);

ForgePrice rune_change_price(const EquipmentTables& tables, const RuneMountClass& rune);
// The kinds of the rune's own group, stat or skill, that the item does not carry.
std::vector<Rune> rune_change_choices(const HeroItem& item, Rune rune);
