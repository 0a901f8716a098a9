/*
 * Turns an item's enum values into picture names and collection flag indexes. Both rest on the
 * numeric order of the enums, so the word lists here must follow HeroItemType and
 * Accessories_MainOption. Gear is told apart by rarity, accessories by main option.
 */
#include "equipment/model/item.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/enums.h"

namespace {

constexpr std::array kKindWords = {"weapon", "armor", "helmet", "glove", "boots", "ring", "necklace"};
constexpr std::array kOptionWords = {"con", "dex", "hel", "int"};

}  // namespace

bool HeroEquiItemClass::carries(Rune rune) const {
    return std::ranges::count(m_RuneList, rune, &RuneMountClass::m_Rune) > 0;
}

std::string HeroEquiItemClass::picture() const {
    return gear() ? gear_picture(m_Type, m_Tear) : accessory_picture(m_Type, m_Accessories_MainOption);
}

std::string gear_picture(HeroItemType type, Rarity rarity) {
    // Picture numbers start at 1: a weapon of rarity index 0 is "gear/weapon_1".
    return fmt::format("gear/{}_{}", kKindWords.at(index_of(type)), index_of(rarity) + 1);
}

std::string accessory_picture(HeroItemType type, Accessories_MainOption option) {
    return fmt::format("gear/{}_{}", kKindWords.at(index_of(type)), kOptionWords.at(index_of(option)));
}

std::string rune_picture(Rune rune) {
    return fmt::format("reward/rune_r{}", index_of(rune) + 1);
}

int ReturnCollectionIndex(HeroItemType type, Rarity rarity) {
    // For an accessory the second argument is taken as a main option's number, so value 2 means
    // the option with index 2.
    if (!is_gear(type)) return ReturnCollectionIndex(type, static_cast<Accessories_MainOption>(rarity));
    // Each rarity has a row of kGearKindCount flags, so rarity index 2 and type index 1 give 2 *
    // kGearKindCount + 1.
    return rarity < Rarity::NumOf ? index_of(rarity) * kGearKindCount + index_of(type) : 0;
}

int ReturnCollectionIndex(HeroItemType type, Accessories_MainOption option) {
    if (!is_accessory(type) || option >= Accessories_MainOption::NumOf) return 0;
    return index_of(type == HeroItemType::Ring ? HEROITEM_COL::RING_CON : HEROITEM_COL::NECK_CON) + index_of(option);
}

int collection_index(const HeroItem& item) {
    return item.gear() ? ReturnCollectionIndex(item.m_Type, item.m_Tear)
                       : ReturnCollectionIndex(item.m_Type, item.m_Accessories_MainOption);
}
