#pragma once

#include <string>
#include <vector>

#include "equipment/model/hero_bonus.h"
#include "equipment/model/item_types.h"
#include "frame/model/table.h"

// The collection book's sets. A set's row in CollectionInfo decides which items it lists and which bonus it gives.

struct CollectionItem {
    std::string picture;
    Rarity frame = Rarity::Tear1;
    bool collected = false;
};

struct CollectionSet {
    std::string title;
    std::vector<CollectionItem> items;

    bool complete() const;
};

// The items that a row lists, each as its flag plus 1.
std::vector<int> set_numbers(const CustomDic& row);
std::vector<CollectionSet> collection_sets(const Table& info, const std::vector<bool>& hero_flags,
                                           const std::vector<bool>& symbol_flags);
HeroEquipItemAddStatClass collection_bonus(const Table& info, const std::vector<CollectionSet>& sets);

inline constexpr int kCollectionBonusKinds = 8;
// One line for each kind of bonus that is above 0.
std::vector<std::string> collection_bonus_lines(const HeroEquipItemAddStatClass& bonus);
