/*
 * Turns the worn items into one set of stat bonuses, and works out the figures that panels show
 * for a single piece of gear. compute_loadout first finds which bag position fills which slot,
 * then adds the items slot by slot, and last the set, star and skin bonuses, which need the
 * finished counts. Tables of member pointers lead from an enum's index to the bonus field it
 * raises, so their order must match the enums. The panel functions share preview() and leave the
 * bonuses alone.
 */
#include "equipment/model/loadout.h"

#include <cmath>
#include <variant>

#include "engine/core/text.h"
#include "frame/model/save_data.h"

namespace {

using B = HeroEquipItemAddStatClass;
using Field = std::variant<std::int64_t B::*, int B::*, float B::*>;

// The amount is a double so that whole numbers and fractions such as 0.15 fit one table; add()
// converts it to the field's own type.
struct Gain {
    Field field;
    double amount;
};
using Gains = std::vector<Gain>;

// The order gives the column numbers. The prices are not read here, but they keep the attack cells
// at columns 1 and 3.
enum class SkinCol { Price1, WeaponAttack1, Price2, WeaponAttack2 };

// By HeroItemType, Accessories_MainOption, Accessories_SubOption and Rune.
constexpr std::array<Field, 5> kMainStatFields = {&B::m_WeaponAtkUp, &B::m_ArmorDefUp, &B::m_HelmetHelUp, &B::m_AtsUp,
                                                  &B::m_SkillDamgUp};
// The fields share one variant type, so a swapped entry still compiles and raises the wrong stat.
constexpr std::array<Field, 4> kMainOptionFields = {&B::m_Con, &B::m_Dex, &B::m_Hel, &B::m_Int};
// Several fields are also raised by gear, runes or sets; the amounts simply add up in the same
// member.
constexpr std::array<Field, 13> kSubOptionFields = {&B::m_HeroAtkUp,
                                                    &B::m_HeroDefUp,
                                                    &B::m_HeroHpUp,
                                                    &B::m_WeaponAtkUp,
                                                    &B::m_ArmorDefUp,
                                                    &B::m_HelmetHelUp,
                                                    &B::m_WeaponAtkPercentUp,
                                                    &B::m_ArmorDefPercentUp,
                                                    &B::m_HelmetHelPercentUp,
                                                    &B::m_Char_AtkUp,
                                                    &B::m_Char_SkillDmgUp,
                                                    &B::m_HeroAllSkillLvUp,
                                                    &B::m_AddGold};
// The skill runes do not follow the skill numbers: Rune_8 raises skill 2 and Rune_11 skill 1. The
// first three entries equal those of kMainStatFields, on which GetSelectEquipInfo relies.
constexpr std::array<Field, 13> kRuneFields = {&B::m_WeaponAtkUp, &B::m_ArmorDefUp, &B::m_HelmetHelUp, &B::m_CriDamgUp,
                                               &B::m_EvaUp,       &B::m_DrdUp,      &B::m_CriRateUp,   &B::m_SKILL_2_Up,
                                               &B::m_SKILL_3_Up,  &B::m_SKILL_8_Up, &B::m_SKILL_1_Up,  &B::m_SKILL_4_Up,
                                               &B::m_SKILL_7_Up};

// By rarity and kSetPieces. The texts that tell of these are in item_texts.cpp.
const Gains kSetGains[count_of<Rarity>][kSetPieces.size()] = {
    {{{&B::m_WeaponAtkUp, 300}}, {{&B::m_HeroAtkUp, 1500}}, {{&B::m_CriDamgUp, 100}}},
    {{{&B::m_WeaponAtkUp, 500}}, {{&B::m_HeroAtkUp, 3000}}, {{&B::m_Char_CriRateUp, 10}}},
    {{{&B::m_WeaponAtkUp, 1000}}, {{&B::m_HeroAtkUp, 5000}, {&B::m_HeroDefUp, 1000}}, {{&B::m_SkillDamgUp, 50}}},
    {{{&B::m_WeaponAtkUp, 3000}},
     {{&B::m_HeroAtkUp, 30000}, {&B::m_HeroDefUp, 10000}, {&B::m_HeroHpUp, 50000}},
     {{&B::m_WeaponAtkPercentUp, 50}, {&B::m_AddGold, 2}, {&B::m_EvaUp, 10}, {&B::m_DrdUp, 10}}},
    {{{&B::m_WeaponAtkUp, 8000}},
     {{&B::m_WeaponAtkPercentUp, 80}, {&B::m_ArmorDefPercentUp, 80}, {&B::m_HelmetHelPercentUp, 80}},
     {{&B::m_AccUp, 5}, {&B::m_AddGold, 2}, {&B::m_AddExp, 50}, {&B::m_Char_AtsUp, 0.15}, {&B::m_CriRateUp, 10}}},
};

// One row per threshold in m_HeroEquiBuffStarCountList. The rows add up: 20 stars give the first
// three.
const Gains kStarGains[m_HeroEquiBuffStarCountList.size()] = {
    {{&B::m_EvaUp, 5}, {&B::m_DrdUp, 5}},
    {{&B::m_CriDamgUp, 100}},
    {{&B::m_Char_CriRateUp, 15}, {&B::m_Char_CriDamgUp, 100}},
    {{&B::m_AtsUp, 0.15}},
};

// A whole-number field takes the amount truncated.
void add(B& bonus, Field field, auto amount) {
    // The cast happens at each addition, not on the sum: 10.6 added twice to a whole-number field
    // gives 20, not 21.
    std::visit([&]<class T>(T B::*member) { bonus.*member += static_cast<T>(amount); }, field);
}

void add(B& bonus, const Gains& gains) {
    for (const Gain& gain : gains) add(bonus, gain.field, gain.amount);
}

// With a rarity percent of 150, a base of 100 and 10 per level, level 3 gives 1.5 * 100 + 1.5 * 30
// = 195. The result keeps its fraction; add() drops it if the field is whole.
float main_stat(const HeroItem& item, const EquipmentTables& tables) {
    const CustomDic& row = tables.gear_row(item.m_Type, item.m_Star);
    const float scale = static_cast<float>(tables.rarity_percent(item.m_Tear)) * 0.01f;
    // The glove's growth is read as a real number because its stat is a fraction of a second.
    const float levels = item.m_Type == HeroItemType::Glove
                             ? row.real(GearCol::PerLevel) * static_cast<float>(item.m_Upgarde)
                             : static_cast<float>(row.int32(GearCol::PerLevel) * item.m_Upgarde);
    return scale * row.real(GearCol::Base) + scale * levels;
}

void add_item(B& bonus, const HeroItem& item, const EquipmentTables& tables) {
    if (item.gear()) {
        add(bonus, kMainStatFields[index_of(item.m_Type)], main_stat(item, tables));
    } else {
        // NumOf means no main option. Without the check, at() would throw, as the index lies just
        // past the table.
        if (const auto option = item.m_Accessories_MainOption; option != Accessories_MainOption::NumOf) {
            add(bonus, kMainOptionFields.at(index_of(option)),
                tables.GetAccessoriesMainOptionVal(option, item.m_Upgarde));
        }
        // There is no such check here, so the list must hold real options.
        for (const Accessories_SubOption option : item.m_Accessories_SubOptionList) {
            add(bonus, kSubOptionFields.at(index_of(option)),
                tables.GetAccessoriesSubOptionVal(option, item.m_Upgarde));
        }
    }
    // Runes are added for both branches. NumOf marks a place without a rune.
    for (const RuneMountClass& rune : item.m_RuneList) {
        if (rune.m_Rune != Rune::NumOf) add(bonus, kRuneFields.at(index_of(rune.m_Rune)), tables.rune_value(rune));
    }
}

// Every bought skin counts, worn or not.
std::int64_t skin_attack(const EquipmentTables& tables) {
    // The two skins of one row add up when both are bought. A flag other than 1 counts as not
    // bought.
    const auto attack = [](const CustomDic& row, int bought_first, int bought_second) {
        return (bought_first == 1 ? row.int64(SkinCol::WeaponAttack1) : 0) +
               (bought_second == 1 ? row.int64(SkinCol::WeaponAttack2) : 0);
    };
    std::int64_t sum =
        attack(row_of(tables.m_HeroSkinInfoList, 0), SaveModel::s_HeroSkin_Buy1, SaveModel::s_HeroSkin_Buy2);
    // A mercenary's index is both the table row and the place in the two saved arrays.
    for (int i = 0; i < kMercenaryCount; ++i) {
        sum += attack(row_of(tables.m_SoldierSkinInfoList, i), SaveModel::s_CharSkin_Buy1[i],
                      SaveModel::s_CHarSkin_Buy2[i]);
    }
    return sum;
}

// The factors shared by the panel functions. The row is a reference into the tables, so a Preview
// must not outlive them.
struct Preview {
    const CustomDic& row;
    float scale;
    int level;
};

// More stars reset the level to 0 and make more_levels irrelevant: a level 7 piece shown with 3
// more levels counts as 10, but with one more star as 0.
Preview preview(const EquipmentTables& tables, const HeroItem& item, int more_levels, int more_stars) {
    return {tables.gear_row(item.m_Type, item.m_Star + more_stars),
            static_cast<float>(tables.rarity_percent(item.m_Tear)) / 100.0f,
            more_stars == 0 ? item.m_Upgarde + more_levels : 0};
}

}  // namespace

// Starts from an empty Loadout on every call, so nothing piles up when it is run again after a
// change.
Loadout compute_loadout(const Bag& bag, const EquipmentTables& tables) {
    Loadout loadout;
    B& bonus = loadout.m_CharEquipItemAddStatList;

    for (int position = 0; position < std::ssize(bag); ++position) {
        const HeroItem& item = bag[position];
        if (!item.m_IsEquip) continue;
        // Rests on at most one worn item per kind: a later one takes over the slot, while the star
        // sum has already counted both.
        loadout.m_CurrEquipItemIndexList.at(index_of(item.m_Type)) = position;
        loadout.m_EquiStarCount += item.shown_stars();
    }
    for (const int position : loadout.m_CurrEquipItemIndexList) {
        if (position == -1) continue;
        const HeroItem& item = bag[position];
        // Accessories stay out of the set counts, since their rarity stands for the number of
        // sub-options.
        if (item.gear()) ++loadout.m_EquipItemSetCountArrary.at(index_of(item.m_Tear));
        add_item(bonus, item, tables);
    }

    // Bonuses of lower tiers stay when a higher one is reached, and two rarities can count at
    // once. Three pieces of Tear2 and two of Tear1 give 500 and 300 weapon attack, and 3000 hero
    // attack.
    for (int rarity = 0; rarity < count_of<Rarity>; ++rarity) {
        const int pieces = loadout.m_EquipItemSetCountArrary[rarity];
        if (pieces >= 3) loadout.p_ItemSetNumber = rarity;  // of five pieces, only one rarity can have three
        for (std::size_t tier = 0; tier < kSetPieces.size(); ++tier) {
            if (pieces >= kSetPieces[tier]) add(bonus, kSetGains[rarity][tier]);
        }
    }
    // The step is both the next row of kStarGains and the count of bonuses reached, which works
    // because the thresholds ascend. With 17 stars, rows 0 and 1 are added and the step ends at 2.
    for (const int threshold : m_HeroEquiBuffStarCountList) {
        if (loadout.m_EquiStarCount >= threshold) add(bonus, kStarGains[loadout.m_EquiStarBuffStep++]);
    }
    bonus.m_WeaponAtkUp += skin_attack(tables);
    return loadout;
}

// Gives 0 for accessories and for gloves, whose fractional value comes from
// GetSelectEquipInfoGlove.
int GetSelectEquipInfo(const EquipmentTables& tables, const HeroItem& item, int more_levels, int more_stars) {
    if (!item.gear() || item.m_Type == HeroItemType::Glove) return 0;
    const auto [row, scale, level] = preview(tables, item, more_levels, more_stars);
    // With scale 1.5, base 5 and a growth of 5, this gives 7 + 7 = 14, where main_stat gives 15.
    int value = to_int(scale * static_cast<float>(row.int32(GearCol::Base))) +
                to_int(scale * static_cast<float>(row.int32(GearCol::PerLevel) * level));
    // The first three runes raise the main stats of the first three kinds of gear.
    for (const RuneMountClass& rune : item.m_RuneList) {
        // The Helmet bound matters: boots and Rune_5 both have index 4, so without it that rune's
        // amount would be added to the boots' main stat.
        if (item.m_Type <= HeroItemType::Helmet && index_of(rune.m_Rune) == index_of(item.m_Type)) {
            value += static_cast<int>(tables.rune_value(rune));
        }
    }
    return value;
}

// With base 0.1, growth 0.01, scale 2 and level 4 this is 0.2 + 0.08 = 0.28. Runes do not enter
// into it.
float glove_seconds(const EquipmentTables& tables, const HeroItem& item, int more_levels, int more_stars) {
    if (item.m_Type != HeroItemType::Glove) return 0;
    const auto [row, scale, level] = preview(tables, item, more_levels, more_stars);
    return row.real(GearCol::Base) * scale + static_cast<float>(level) * row.real(GearCol::PerLevel) * scale;
}

float GetSelectEquipInfoGlove(const EquipmentTables& tables, const HeroItem& item, int more_levels, int more_stars) {
    // Scaling by a double before rounding turns 0.123456 into 1234.56, then 1235, then 0.1235.
    return static_cast<float>(std::nearbyint(glove_seconds(tables, item, more_levels, more_stars) * 10000.0) / 10000.0);
}
