#pragma once

#include <string>

#include "equipment/model/tables.h"
#include "growth/model/symbols.h"

// What the collection book says of an item at a level of the reader's choosing.
struct ItemPreview {
    std::string name;
    std::string picture;
    Rarity frame = Rarity::Tear1;
    std::string level;
    std::string main_option;
    std::string sub_option;
    std::string sources;  // how to obtain it
};

ItemPreview gear_preview(const EquipmentTables& tables, HeroItemType type, Rarity rarity, int star, int level);
ItemPreview symbol_preview(const SymbolTables& tables, CHAR_NAME owner, SubOption option, int level);
ItemPreview rune_preview(const EquipmentTables& tables, const Table& rune_sources, Rune rune, int level);
ItemPreview accessory_preview(const EquipmentTables& tables, HeroItemType type, Accessories_MainOption main_option,
                              Accessories_SubOption sub_option, int level);
