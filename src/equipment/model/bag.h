#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "equipment/model/tables.h"

using Bag = std::vector<HeroItem>;

inline constexpr int kBagCapacity = 80;

inline constexpr std::string_view p_HeroItemBagList_HKEY = "p_HeroItemBagList_HKEY";
inline constexpr std::string_view p_HeroCollectionList_HKEY = "p_HeroCollectionList_HKEY";
inline constexpr std::string_view p_RuneBagList_HKEY = "p_RuneBagList_HKEY";

// None when nothing is stored, or when what is stored is not a bag that these tables can show.
std::optional<Bag> load_bag(const EquipmentTables& tables);
// Moves the worn items to the front first. They stay there, so a later save of the same worn set moves nothing.
void save_bag(Bag& bag);

// At least one flag per HEROITEM_COL; a missing or short list is filled up and stored.
std::vector<bool> load_collection();
void save_collection(const std::vector<bool>& flags);

// Takes the item off if it is worn; otherwise puts it on in place of any other of its kind.
void toggle_worn(Bag& bag, int position);
void remove_items(Bag& bag, std::vector<int> positions);
