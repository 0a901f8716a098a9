/*
 * Tests the rules for equipment: the bonuses of worn items, the random rolls, prices, inheritance,
 * runes, and the saving of the bag and the collection. The fixture starts each test from a fresh
 * save, a fixed random seed and the game's own tables, and a test replaces the rows whose numbers
 * it wants to work out by hand. Items are built with item() and worn(), then passed to the
 * functions under test or saved and loaded again.
 */
#include <gmock/gmock.h>

#include "engine/store/store.h"
#include "equipment/model/item_texts.h"
#include "equipment/model/loadout.h"
#include "equipment/model/loot.h"
#include "equipment/model/runes.h"
#include "frame/model/save_data.h"
#include "frame/model/stored_list.h"
#include "support/fresh_save.h"

namespace {

using enum HeroItemType;
using Rarity::Tear1, Rarity::Tear2, Rarity::Tear4, Rarity::Tear5;
using testing::ElementsAre;

// The first line of a table is its heading and is not counted, so the first row given here has
// index 0.
Table table(const std::string& rows) {
    return Scr_CsvReader::Parse("header\n" + rows);
}

// Gear carries no main accessory option, while anything else gets one, since an accessory without
// it would be refused on loading.
HeroItem item(HeroItemType type, Rarity rarity = Tear1, int star = 1, int level = 0) {
    return {.m_Type = type,
            .m_Tear = rarity,
            .m_Star = star,
            .m_Upgarde = level,
            .m_Accessories_MainOption = is_gear(type) ? Accessories_MainOption::NumOf : Accessories_MainOption::Con};
}

HeroItem worn(HeroItem piece) {
    piece.m_IsEquip = true;
    return piece;
}

class EquipmentRules : public FreshSave {
protected:
    void SetUp() override {
        FreshSave::SetUp();
        // A fixed seed makes the rolls the same on every run.
        seed_random(1);
        tables.ReadTables();
    }

    EquipmentTables tables;
};

// The weapon at level 5 is worth 101 + 5 * 7 = 136, and at 150 percent 204. The preview cuts each
// part by itself: 151.5 to 151 and 52.5 to 52, which makes 203. Making the two agree would change
// either the battle or the text.
TEST_F(EquipmentRules, TheBattleTruncatesOnceAndThePreviewTwice) {
    tables.m_EquipmentGradeInfo_List = table("a,150");
    tables.m_Weapon_List = table("1,101,7\n2,300,9");
    tables.m_Glove_List = table("1,0.05,0.002");
    const Bag bag = {worn(item(Weapon, Tear1, 1, 5)), worn(item(Glove, Tear1, 1, 10))};

    const auto bonus = compute_loadout(bag, tables).m_CharEquipItemAddStatList;
    EXPECT_EQ(bonus.m_WeaponAtkUp, 204 + 300);  // with the two-piece set
    // (0.05 + 10 * 0.002) * 1.5 is 0.105.
    EXPECT_FLOAT_EQ(bonus.m_AtsUp, 0.105f);
    EXPECT_EQ(main_option_text(tables, bag[0]), "무기 공격력 203");
    EXPECT_EQ(main_option_text(tables, bag[0], 0, 1), "무기 공격력 450") << "the next star starts at level 0";
    // The third argument previews further levels: at level 11 the glove gives (0.05 + 0.022) * 1.5
    // = 0.108.
    EXPECT_EQ(main_option_text(tables, bag[1], 1), "공격 속도 -0.108 증가");
}

TEST_F(EquipmentRules, SetsStarsRunesAndSkinsAddUp) {
    // With every grade at 0 percent, the main options of the gear add nothing, and what is left
    // comes from sets, stars, runes, skins and the ring.
    tables.m_EquipmentGradeInfo_List = table("a,0\nb,0\nc,0\nd,0\ne,0");
    tables.m_SoldierSkinInfoList[11] = table("z,0,1,0,20").front();
    SaveModel::s_CHarSkin_Buy2[11] = 1;
    HeroItem ring = worn(item(Ring, Tear5, 5, 2));
    ring.m_Accessories_SubOptionList = {Accessories_SubOption::CharAtkUp};
    // The second entry is an empty rune slot, which must add nothing.
    ring.m_RuneList = {{Rune::Rune_10, 8}, {Rune::NumOf, 0}};
    const Bag bag = {worn(item(Weapon, Tear5, 3)), worn(item(Armor, Tear5, 3)), worn(item(Helmet, Tear1, 3)),
                     worn(item(Glove, Tear1, 3)),  worn(item(Boots, Tear1, 3)), ring,
                     item(Weapon, Tear5, 5)};

    const Loadout loadout = compute_loadout(bag, tables);
    EXPECT_EQ(loadout.p_ItemSetNumber, 0);
    // The five worn pieces of gear with 3 stars each. Neither the 5 stars of the ring nor those of
    // the weapon that is not worn are counted.
    EXPECT_EQ(loadout.m_EquiStarCount, 15);
    // The rune's number picks its row in the first table, while the upgrade table starts at level
    // 1, so level 8 is found in row 7.
    const HeroEquipItemAddStatClass expected = {
        .m_HeroAtkUp = 1500,
        .m_WeaponAtkUp = 8000 + 300 + 20,
        .m_CriDamgUp = 100,
        .m_EvaUp = 5,
        .m_DrdUp = 5,
        .m_SKILL_8_Up = tables.m_RunesCreateInfoList[10].int32(4) + tables.m_RunesUpgradeInfo_List[7].int32(9),
        .m_Con = tables.m_AccessoryMainOtionInfoList[0].int32(2),
        .m_Char_AtkUp = tables.m_AccessorySubOtionInfoList[9].int32(2)};
    EXPECT_EQ(loadout.m_CharEquipItemAddStatList, expected);
}

TEST_F(EquipmentRules, WeightedRollsKeepToTheirBounds) {
    const Table stars = table("1,9000\n2,900");
    // The weights are added up from row to row: 1 to 9000 falls in the first row, 9001 to 9900 in
    // the second, and anything above reaches none.
    EXPECT_EQ(row_reaching(stars, 0, 9000), 0);
    EXPECT_EQ(row_reaching(stars, 0, 9001), 1);
    EXPECT_EQ(row_reaching(stars, 0, 9901), std::nullopt);

    std::set<int> rows, option_counts;
    for (int i = 0; i < 500; ++i) {
        // Rows of weight 0 must never be drawn, not even the first, so just rows 1 and 3 turn up.
        rows.insert(draw_row(table("a,0\nb,1\nc,0\nd,1"), 0).value());
        EXPECT_THAT(roll_synthesis(tables).m_Type, testing::AnyOf(Armor, Helmet, Glove, Boots));

        const HeroItem ring = roll_accessory(tables, Ring, 0);
        const auto& options = ring.m_Accessories_SubOptionList;
        const int distinct = static_cast<int>(std::set(options.begin(), options.end()).size());
        // An accessory's rarity and stars follow from its number of sub options: three give rarity
        // index 3 and 4 stars. Counting distinct options also catches a repeated one, as the count
        // would then fall short of the rarity.
        EXPECT_EQ(std::pair(index_of(ring.m_Tear), ring.m_Star), std::pair(distinct, distinct + 1));
        option_counts.insert(distinct);
    }
    EXPECT_THAT(rows, ElementsAre(1, 3));
    EXPECT_THAT(option_counts, ElementsAre(1, 2, 3, 4));
}

TEST_F(EquipmentRules, APriceIsTakenWholeOrNotAtAll) {
    const UpgradeOffer offer = {{.gold = 10000, .ore = 501}, 50, true};
    SaveModel::s_LuckeyCoin = 1;
    // The gold suffices but there is no ore, so nothing at all may be taken.
    EXPECT_FALSE(offer.accept());
    EXPECT_EQ(SaveModel::s_Gold_VALUE, 10000);
    SaveModel::s_Emerald_VALUE = 501;
    EXPECT_TRUE(offer.accept());
    EXPECT_EQ(SaveModel::s_Gold_VALUE + SaveModel::s_Emerald_VALUE + SaveModel::s_LuckeyCoin, 0);
    // The weekly mission counts the accepted offer but not the refused one.
    EXPECT_EQ(SaveModel::FindField("s_Mission_Week_Val2")->text(), "1");
}

TEST_F(EquipmentRules, InheritanceOnlyGoesToALesserItemOfNoLowerRarity) {
    const HeroItem weapon = item(Weapon, Tear2, 3, 5);
    HeroItem locked = item(Weapon, Tear2);
    locked.m_IsLock = true;
    // Gear compares stars first and then level: 2 stars at level 20 are less than 3 stars at level
    // 5, and an exact tie is refused. Accessories go by level alone: a ring with 4 stars at level
    // 2 may inherit from one with 2 stars at level 3, but equal levels are refused whatever the
    // stars. Being worn is no obstacle, being locked is.
    const std::vector<std::tuple<HeroItem, HeroItem, bool>> cases = {
        {weapon, item(Weapon, Tear2, 2, 20), true},
        {weapon, worn(item(Weapon, Tear5, 3, 4)), true},
        {weapon, item(Weapon, Tear2, 3, 5), false},
        {weapon, item(Weapon, Tear2, 4, 0), false},
        {weapon, item(Weapon, Tear1), false},
        {weapon, item(Armor, Tear2), false},
        {weapon, locked, false},
        {item(Ring, Tear2, 2, 3), item(Ring, Tear4, 4, 2), true},
        {item(Ring, Tear2, 4, 3), item(Ring, Tear2, 2, 3), false},
    };
    for (int i = 0; const auto& [source, target, allowed] : cases)
        EXPECT_EQ(can_inherit(source, target), allowed) << i++;
}

TEST_F(EquipmentRules, ARuneChangesWithinItsGroup) {
    HeroItem weapon = item(Weapon, Tear1, 3);
    weapon.m_RuneList = {{Rune::Rune_1}, {Rune::Rune_4}, {Rune::Rune_9}};
    // Runes 1 to 7 form one group and 8 to 13 the other. Those already on the item are left out,
    // here 1 and 4, and in the second call 9.
    EXPECT_THAT(rune_change_choices(weapon, Rune::Rune_1),
                ElementsAre(Rune::Rune_2, Rune::Rune_3, Rune::Rune_5, Rune::Rune_6, Rune::Rune_7));
    EXPECT_THAT(rune_change_choices(weapon, Rune::Rune_9),
                ElementsAre(Rune::Rune_8, Rune::Rune_10, Rune::Rune_11, Rune::Rune_12, Rune::Rune_13));
}

TEST_F(EquipmentRules, RuneLines) {
    // The text adds up the creation value and the upgrades: level 2 reads row 1 of the upgrades,
    // and 0.50 + 0.25 gives 0.75. Level 20 is shown as Max.
    tables.m_RunesCreateInfoList[5].m_ValList[4] = "0.50";
    tables.m_RunesUpgradeInfo_List[1].m_ValList[4] = "0.25";
    EXPECT_EQ(rune_line(tables, {Rune::Rune_5, 0}), "[Lv.0] 회피율 0.50 증가");
    EXPECT_EQ(short_rune_line(tables, {Rune::Rune_5, 2}), "[Lv2] 회피율 0.75 증가");
    EXPECT_THAT(rune_line(tables, {Rune::Rune_1, 20}), testing::StartsWith("[Lv.Max] 무기 공격력 "));
    EXPECT_THAT(short_rune_line(tables, {Rune::Rune_1, 20}), testing::StartsWith("[Max] "));
}

TEST_F(EquipmentRules, TheBagComesBackAsSavedWithWornItemsFirst) {
    HeroItem runed = worn(item(Boots, Tear4, 5, 20));
    runed.m_RuneList = {{Rune::Rune_13, 20}, {Rune::Rune_1, 0}};
    runed.m_IsLock = true;
    const HeroItem ring = worn(roll_accessory(tables, Ring, 7));
    Bag bag = {item(Weapon), runed, item(Armor), ring};
    // Saving also sorts the caller's bag: worn items move to the front, and both groups keep their
    // order.
    save_bag(bag);
    EXPECT_THAT(bag, ElementsAre(runed, ring, item(Weapon), item(Armor)));
    EXPECT_EQ(load_bag(tables), bag);
}

TEST_F(EquipmentRules, ABagThatCannotBeShownIsSetAside) {
    HeroItem over_runed = item(Weapon);
    over_runed.m_RuneList = {{Rune::Rune_1, 21}};
    // Every bag has a single fault. Stars, levels and rune levels go one step past the 5, 20 and
    // 20 that the test above loads, or below zero; the others have too many items, a type or
    // rarity outside the list, or a ring left without its options.
    std::vector<Bag> bags = {Bag(81, item(Weapon)),
                             {item(HeroItemType::NumOf)},
                             {item(Weapon, Rarity::NumOf)},
                             {item(Weapon, Tear1, 6)},
                             {item(Ring, Tear1, 1, 21)},
                             {item(Armor, Tear1, 1, -1)},
                             {over_runed},
                             {{.m_Type = Ring, .m_Tear = Tear1}},
                             {item(HeroItemType{99})}};
    for (Bag& bag : bags) {
        // Saving does not refuse such a bag; the check is made on loading, which keeps a copy of
        // the stored text under a second key and leaves the original as it was.
        save_bag(bag);
        EXPECT_EQ(load_bag(tables), std::nullopt);
        EXPECT_EQ(store().get_text(unreadable_copy_key(p_HeroItemBagList_HKEY)),
                  store().get_text(p_HeroItemBagList_HKEY));
    }
}

TEST_F(EquipmentRules, CollectionFlagsAreFilledUpButNeverCut) {
    // A list of 20 is filled up to 33, while one of 40 keeps its length, so flags beyond the known
    // ones are not lost.
    for (const auto& [stored, loaded] : {std::pair(20u, 33u), std::pair(40u, 40u)}) {
        save_collection(std::vector(stored, true));
        const std::vector<bool> flags = load_collection();
        EXPECT_EQ(flags.size(), loaded);
        // The flags that were added are false, so the number of true ones stays as stored.
        EXPECT_EQ(std::ranges::count(flags, true), stored);
        // Loading also writes the filled-up list back to the store.
        EXPECT_EQ(load_stored_list<bool>(p_HeroCollectionList_HKEY), flags);
    }
}

}  // namespace
