/*
 * Loads, checks, reorders and stores the item bag and the collection flags. A stored bag is
 * accepted or refused as a whole: one unsound item, or more items than kBagCapacity, and load_bag
 * gives none. Worn items are brought to the front on loading and again on saving, while
 * toggle_worn only changes flags. A position taken before save_bag may therefore name another item
 * after it.
 */
#include "equipment/model/bag.h"

#include <algorithm>

#include "frame/model/stored_list.h"

template <>
inline constexpr std::string_view kStoredName<HeroItem> = "HeroEquiItemClass";
template <>
inline constexpr std::string_view kStoredName<RuneMountClass> = "RuneMountClass";
template <>
inline constexpr std::string_view kStoredName<HeroItemType> = "HeroItemType";
template <>
inline constexpr std::string_view kStoredName<Rarity> = "Rarity";
template <>
inline constexpr std::string_view kStoredName<Rune> = "Rune";
template <>
inline constexpr std::string_view kStoredName<Accessories_MainOption> = "Accessories_MainOption";
template <>
inline constexpr std::string_view kStoredName<Accessories_SubOption> = "Accessories_SubOption";

namespace {

bool within(int value, int low, int high) {
    return low <= value && value <= high;
}

// Keeps out values that would point past the tables, NumOf being the mark of an unset field. The
// level cap depends on the kind of item, and a main option is demanded of accessories only, since
// gear has none to show.
bool is_sound(const HeroItem& item, const EquipmentTables& tables) {
    const auto is_sound_rune = [&](const RuneMountClass& rune) {
        return rune.m_Rune != Rune::NumOf && within(rune.m_RuneUpgrade, 0, tables.max_rune_level());
    };
    const auto& sub_options = item.m_Accessories_SubOptionList;
    return item.m_Type != HeroItemType::NumOf && item.m_Tear != Rarity::NumOf && within(item.m_Star, 1, kMaxStar) &&
           within(item.m_Upgarde, 0, item.gear() ? tables.max_level() : tables.max_accessory_level()) &&
           item.m_RuneList.size() <= kMaxRunes && std::ranges::all_of(item.m_RuneList, is_sound_rune) &&
           (item.gear() || item.m_Accessories_MainOption != Accessories_MainOption::NumOf) &&
           sub_options.size() <= kMaxSubOptions && std::ranges::count(sub_options, Accessories_SubOption::NumOf) == 0;
}

// Stable, so worn and unworn items each keep their order: with only the item at 2 worn, positions
// 0, 1, 2, 3 become 2, 0, 1, 3.
void move_worn_to_front(Bag& bag) {
    std::ranges::stable_partition(bag, &HeroItem::m_IsEquip);
}

}  // namespace

std::optional<Bag> load_bag(const EquipmentTables& tables) {
    std::optional<Bag> bag = load_stored_list<HeroItem>(p_HeroItemBagList_HKEY, [&](const Bag& items) {
        return items.size() <= kBagCapacity &&
               std::ranges::all_of(items, [&](const HeroItem& item) { return is_sound(item, tables); });
    });
    // Whatever wrote the text, a drop's save must never shift the items that the player has chosen.
    if (bag) move_worn_to_front(*bag);
    return bag;
}

void save_bag(Bag& bag) {
    move_worn_to_front(bag);
    save_stored_list(p_HeroItemBagList_HKEY, bag);
}

std::vector<bool> load_collection() {
    std::vector<bool> flags = load_stored_list<bool>(p_HeroCollectionList_HKEY).value_or(std::vector<bool>());
    // Flags already stored are kept and the added ones are false. A list that is longer than
    // needed is left alone.
    if (flags.size() < count_of<HEROITEM_COL>) {
        flags.resize(count_of<HEROITEM_COL>);
        save_collection(flags);
    }
    return flags;
}

void save_collection(const std::vector<bool>& flags) {
    save_stored_list(p_HeroCollectionList_HKEY, flags);
}

void toggle_worn(Bag& bag, int position) {
    HeroItem& chosen = bag.at(position);
    // Read before the loop, which clears the chosen item's flag along with the others of its type.
    // For the same reason the final assignment has to come after the loop.
    const bool wear = !chosen.m_IsEquip;
    for (HeroItem& item : bag) {
        if (wear && item.m_Type == chosen.m_Type) item.m_IsEquip = false;
    }
    chosen.m_IsEquip = wear;
}

void remove_items(Bag& bag, std::vector<int> positions) {
    // Highest first, so that an erasure never shifts a position still to come: for 2 and 5,
    // erasing 2 first would move the other item to 4. Positions must be distinct, as a repeated
    // one would hit the item that slid into the gap. A position past the end comes up first and
    // throws before anything is erased.
    std::ranges::sort(positions, std::greater());
    for (const int position : positions) {
        if (!within(position, 0, static_cast<int>(bag.size()) - 1)) throw std::out_of_range("no item to remove there");
        bag.erase(bag.begin() + position);
    }
}
