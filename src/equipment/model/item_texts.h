#pragma once

#include <array>
#include <string>
#include <vector>

#include "equipment/model/tables.h"

// How items, runes and sets are put into words.

// "+3", or "Max" from `max_level` on. Some popups put a space after the plus.
std::string level_text(int level, int max_level, std::string_view plus = "+");

// The main stat of gear, or the main option of an accessory, after some more levels or stars.
std::string main_option_text(const EquipmentTables& tables, const HeroItem& item, int more_levels = 0,
                             int more_stars = 0);
std::vector<std::string> sub_option_texts(const EquipmentTables& tables, const HeroItem& item, int more_levels = 0);

// "무기 공격력 100 증가"
std::string ReturnRuneOptionFunc(const EquipmentTables& tables, const RuneMountClass& rune);
// The same behind "[Lv.3] " or "[Lv.Max] ".
std::string rune_line(const EquipmentTables& tables, const RuneMountClass& rune);
// The same behind "[Lv3] " or "[Max] ", for the narrow columns of the change popup.
std::string short_rune_line(const EquipmentTables& tables, const RuneMountClass& rune);

// The rarities that a random promotion from this star can give.
std::string random_promotion_text(int star);

struct SetTexts {
    const char* name;
    std::array<const char*, 3> bonuses;  // by kSetPieces
};
const SetTexts& set_texts(Rarity rarity);
const char* star_bonus_text(int step);
