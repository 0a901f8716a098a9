#pragma once

#include <cstdint>
#include <span>

#include "equipment/model/bag.h"

// What the forge charges, what it accepts, and what it does to an item.

// An amount of each currency that the forge and the rune bench deal in.
struct ForgePrice {
    std::int64_t gold = 0;
    std::int64_t ore = 0;
    std::int64_t diamonds = 0;
    std::int64_t rune_pieces = 0;
    int whetstones = 0;

    bool affordable() const;
    // Takes all of it from the player, or nothing.
    [[nodiscard]] bool pay() const;
};

inline constexpr int kLuckyCoinPercent = 5;

// One attempt to raise an item or a rune by a level.
struct UpgradeOffer {
    ForgePrice price;
    int percent = 0;  // the coin included; it may pass 100
    bool lucky_coin = false;

    // Pays, spends the coin and counts the attempt for the missions; or does nothing.
    [[nodiscard]] bool accept() const;
};

UpgradeOffer enhance_offer(const EquipmentTables& tables, const HeroItem& item, bool lucky_coin);

ForgePrice promotion_price(const EquipmentTables& tables, const HeroItem& item, bool random);
// A random promotion draws the rarity anew, which may lower it.
void promote(const EquipmentTables& tables, HeroItem& item, bool random);

inline constexpr int m_SaleForMaxCount = 15;
inline constexpr int m_SalePanel_SynthesisMaxCount = 8;

bool can_give_up(const HeroItem& item);
bool can_synthesize(const HeroItem& item);

struct SaleProceeds {
    std::int64_t ore = 0;
    std::int64_t box_points = 0;
};
SaleProceeds sale_proceeds(const EquipmentTables& tables, const Bag& bag, std::span<const int> positions);

inline constexpr ForgePrice kInheritancePrice = {.diamonds = 1000};

bool can_inherit(const HeroItem& source, const HeroItem& target);
// The target with the source's star, level and runes in place of its own.
HeroItem inherited(const HeroItem& source, HeroItem target);

ForgePrice smith_price(const EquipmentTables& tables);
