/*
 * Checks the rules of symbols, collections, VIP tiers, relics, treasures, skins and the texts that
 * show them. Most tests replace a shipped table with a few made-up rows, so the expected numbers
 * can be worked out by hand, while the last one walks the shipped tables themselves. Gold, rubies,
 * relic levels and skins live in the static fields of SaveModel, which the tests set directly and
 * the rules then change.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/core/random.h"
#include "engine/store/store.h"
#include "frame/model/save_data.h"
#include "frame/model/stored_list.h"
#include "growth/model/collection.h"
#include "growth/model/mercenary_sheet.h"
#include "growth/model/previews.h"
#include "growth/model/relics.h"
#include "growth/model/treasures.h"
#include "growth/model/vip.h"
#include "growth/model/wardrobe.h"
#include "support/fresh_save.h"
#include "units/model/unit_tables.h"

namespace {

using testing::ElementsAre;

Table table(const std::string& rows) {
    // The parser drops the first line, so one is put in front of the rows.
    return Scr_CsvReader::Parse("header\n" + rows);
}

Symbol symbol(int level, std::vector<SubOption> options = {SubOption::AddGold}) {
    return {.m_Type = CharItemType::Symbol, .m_Char = CHAR_NAME::Adel, .m_Upgarde = level, .m_SubOptionList = options};
}

class GrowthRules : public FreshSave {
protected:
    // The base class goes first and gives the test its save. The fixed seed makes the draws
    // repeatable, and the shipped tables are read last; a test may then overwrite single lists in
    // them.
    void SetUp() override {
        FreshSave::SetUp();
        seed_random(1);
        tables.ReadTables();
    }

    SymbolTables tables;
};

TEST_F(GrowthRules, SavingMovesOnlyTheWornSymbolAndABagThatCannotBeShownIsSetAside) {
    SymbolBags bags(kMercenaryCount);
    // Levels 0 to 15 fill the bag and serve as labels, so the order after saving can be read off
    // them.
    for (int level = 0; level < p_ItemBagMaxSize; ++level) bags[0].push_back(symbol(level));
    toggle_worn(bags[0], 2);
    // Wearing a second symbol takes off the first, as the count of one worn symbol shows below.
    toggle_worn(bags[0], 5);
    // Reorders `bags` itself, not just the stored text: the worn symbol moves to the front and the
    // others keep their order.
    save_symbol_bags(bags);

    std::vector<int> levels;
    for (const Symbol& held : bags[0]) levels.push_back(held.m_Upgarde);
    EXPECT_THAT(levels, ElementsAre(5, 0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
    EXPECT_EQ(std::ranges::count_if(bags[0], &Symbol::m_IsEquip), 1);
    EXPECT_EQ(load_symbol_bags(tables), bags);

    // One level above the maximum in a single symbol makes the whole load come back empty, and the
    // stored text has to be kept under the copy key.
    bags[0][3].m_Upgarde = tables.max_level() + 1;
    save_symbol_bags(bags);
    EXPECT_TRUE(load_symbol_bags(tables).empty());
    EXPECT_NE(store().get_text(unreadable_copy_key(p_AllCharBagList_HKEY)), "");
}

TEST_F(GrowthRules, NewSymbolsFillEveryBagAndNeverRepeatASubOption) {
    tables.m_RandomBoxSoldierSymbolList = table("1,7000\n2,2000\n3,500");
    // The weights add up to borders at 7000, 9000 and 9500. Rolls on a border still belong to the
    // lower row, and a roll past the last border falls back to one sub option.
    for (const auto& [roll, count] : {std::pair{7000, 1}, {7001, 2}, {9500, 3}, {9501, 1}}) {
        EXPECT_EQ(sub_option_count(tables, roll), count) << roll;
    }

    SymbolBags bags(kMercenaryCount);
    int made = 0;
    for (int draw = 0; draw < 1000; ++draw) {
        const auto drawn = add_special_symbol(bags);
        // A draw may yield nothing; the total below shows that this never costs a free place,
        // since all bags are full in the end.
        if (!drawn) continue;
        ++made;
        // A set drops repeats, so a size of 3 means three different sub options.
        EXPECT_EQ(std::set(drawn->m_SubOptionList.begin(), drawn->m_SubOptionList.end()).size(), 3u);
    }
    EXPECT_EQ(made, kMercenaryCount * p_ItemBagMaxSize);
}

TEST_F(GrowthRules, ASymbolsLevelSetsItsAttackAndItsPrice) {
    tables.m_CharSymbolMainOptionList = table("100,a");
    tables.m_CharSymbolSubOptionList = table("a,1\nb,1000\nc,0.1");
    tables.m_CharSymbolUpgradePercentList = table("97,1,2,10,7\n50,1,2,20,70");
    tables.m_SellSoldierSymbolRandomBoxPointList = table("1,0\n2,3");
    // The positions matter below: the symbol at 2 is the one worn and the only one with two sub
    // options.
    SymbolBag bag = {symbol(0), symbol(1), symbol(2, {SubOption::AtsUp, SubOption::AtkUp}), symbol(1)};

    // Symbols that are merely held give nothing.
    EXPECT_EQ(symbol_bonus(tables, bag), CharEquipItemAddStatClass());
    toggle_worn(bag, 2);
    EXPECT_EQ(symbol_bonus(tables, bag), (CharEquipItemAddStatClass{.m_AtkUp = 1130, .m_AtsUp = 0.1f}));
    // The flag adds 5 to the 97 of the first row, and the sum is not capped at 100.
    EXPECT_EQ(symbol_upgrade_offer(tables, bag[0], true).percent, 102);

    // Deliberately out of order. Removing one by one in this order would shift the later positions
    // and take the wrong symbols.
    const std::vector sold = {1, 2, 0};
    // The ore comes from the row before the symbol's level, and level 0 uses the first row too:
    // level 1 gives 7, level 2 gives 70 and level 0 gives 7.
    EXPECT_EQ(sale_proceeds(tables, bag, sold).ore, 7 + 70 + 7);
    EXPECT_EQ(sale_proceeds(tables, bag, sold).box_points, 3);
    remove_symbols(bag, sold);
    EXPECT_THAT(bag, ElementsAre(symbol(1)));
}

TEST_F(GrowthRules, OnlyCompleteSetsAddToTheCollectionBonus) {
    Table info;
    for (int row = 0; row < 22; ++row)
        info.push_back({"", {"N점", row == 4 ? "0.02" : row == 18 ? "0.03" : "1", "1/2"}});
    // "1/2" asks for pieces 1 and 2, which are positions 0 and 1 in these lists.
    std::vector<bool> gear(count_of<HEROITEM_COL>), symbols(kMercenaryCount);
    const auto lines = [&] {
        return collection_bonus_lines(collection_bonus(info, collection_sets(info, gear, symbols)));
    };

    // One piece of gear and one symbol do not make a pair, because a set looks at one kind only.
    gear[0] = symbols[1] = true;
    EXPECT_THAT(lines(), ElementsAre());
    // Completes the sets of symbols; the 0.03 of row 18 is among them.
    symbols[0] = true;
    EXPECT_THAT(lines(), ElementsAre("치명타 확률 +2%", "회피율 +1%", "대미지 감소 +1%", "용병 공격속도 -0.03"));
    // The sets of gear now count as well, and the 0.02 of row 4 joins the 0.03 to make 0.05.
    gear[1] = true;
    EXPECT_THAT(lines(), ElementsAre("적 방어력 3% 감소", "치명타 확률 +4%", "회피율 +2%", "대미지 감소 +3%",
                                     "용병 공격속도 -0.05", "명중 +3", "공격 속도 -2", "용병 치명타 확률 +2%"));
    // Titles count from 1, so row 4 reads 5, and the N of the template gives way to the row's
    // value.
    EXPECT_EQ(collection_sets(info, gear, symbols)[4].title, "수집 5 : 0.02점");
}

TEST_F(GrowthRules, VipTiersCountWithoutAGapAndStopAddingAfterTheFifth) {
    // The thresholds are out of order on purpose. With 20 the third is reached but the second, 50,
    // is not, so counting stops at 1.
    const std::vector thresholds = {10, 50, 20};
    EXPECT_EQ(vip_step(thresholds, 9), 0);
    EXPECT_EQ(vip_step(thresholds, 20), 1);
    EXPECT_EQ(vip_step(thresholds, 50), 3);
    // Compares the whole record, so a bonus in a field not named here would also fail.
    EXPECT_EQ(vip_bonus(6), (HeroEquipItemAddStatClass{.m_WeaponAtkPercentUp = 250,
                                                       .m_ArmorDefPercentUp = 50,
                                                       .m_HelmetHelPercentUp = 50,
                                                       .m_CriRateUp = 5,
                                                       .m_AccUp = 5,
                                                       .m_AddGold = 4,
                                                       .m_AddRunePiece = 1,
                                                       .m_AddExp = 100}));
}

TEST_F(GrowthRules, RelicTiersAddToTheRecordButNotToTheRelicsOwnText) {
    const Table relics(kRelicCount, {"", {"", "5"}});
    const Table tiers = table("15,a,10,100\n16,b,7,0");
    // Level 4 at 5 per level makes 20 %. The tier adds 10 to reach the 30 in the record, while the
    // relic's own text goes on saying 20.
    SaveModel::s_Spoil[2] = 4;

    const SpoilAddStatus bonus = relic_bonus(relics, tiers);
    EXPECT_EQ(bonus.m_WeaponAtkPercentUp, 30);
    EXPECT_EQ(bonus.m_WeaponAtkUp, 105);
    EXPECT_EQ(bonus.m_EnemyDefDownPercent, 0);
    EXPECT_EQ(relic_bonus_text(relics, 2), "무기 공격력 20% 증가");
}

TEST_F(GrowthRules, ATreasureClimbsItsLevelsAndGradesToTheLastCoin) {
    const Table grades = table("1,0,0,0,0,0,0,5,1,2,50\n2,0,0,0,0,0,0,5,3,2,70");
    Treasure armour(grades, 1);
    // The exact price of the whole climb, so a single wrong cost leaves gold over or stops the
    // climb early.
    SaveModel::s_Gold_VALUE = 100 + 50 + 300;
    while (armour.advance()) continue;
    EXPECT_TRUE(armour.at_maximum());
    EXPECT_EQ(SaveModel::s_Gold_VALUE, 0);
    // With gold to spare the refusal can only come from the maximum, not from a lack of money.
    SaveModel::s_Gold_VALUE = 1000;
    EXPECT_FALSE(armour.advance());

    // 98 does not fill the bar but 3 more do, after which it starts again from 0.
    EXPECT_FALSE(armour.add_progress(98));
    EXPECT_TRUE(armour.add_progress(3));
    EXPECT_EQ(armour.progress, 0);
    // The rolls stand on either side of each border: 4 and 5, then 24 and 25.
    for (const auto& [roll, points] : {std::pair{4, 3}, {5, 2}, {24, 2}, {25, 1}}) {
        EXPECT_EQ(appraisal_points(roll), points) << roll;
    }
}

TEST_F(GrowthRules, ASkinIsPaidForOnceAndWornAtOnce) {
    const Table offers = table("a,10,1,20,2\nb,30,3,40,4");
    // Adolph has index 1 and so takes the second row, where the first skin costs 30 and the second
    // 40.
    Wardrobe skins = Wardrobe::of_mercenary(offers, CHAR_NAME::Adolph);
    // One ruby short of the price.
    SaveModel::s_Ruby_VALUE = 39;
    EXPECT_FALSE(skins.buy(2));
    SaveModel::s_Ruby_VALUE = 80;
    EXPECT_TRUE(skins.buy(2));
    // The 40 rubies left would pay for it again, so it is refused because the skin is already
    // owned.
    EXPECT_FALSE(skins.buy(2));
    EXPECT_EQ(SaveModel::s_Ruby_VALUE, 40);
    EXPECT_EQ(SaveModel::s_CharSkin[1], 2);
    EXPECT_EQ(SaveModel::s_CHarSkin_Buy2[1], 1);
}

TEST_F(GrowthRules, SheetsWordTheirNumbers) {
    const Table skills = table("1,a,150,12,0\n2,b,0,0,9");
    // The level shown is 34 + 3 = 37, and the damage is 150 + 37 × 12 = 594 %. The 0 in the last
    // cell turns into a dash for the cooldown.
    const SkillTexts boosted = hero_skill_texts(skills, HERO_SKILL::SKILL_1, 34, 3);
    // Slot 1 takes the second row, whose rate and growth are both 0, so the text shows a dash in
    // place of 0 %.
    const SkillTexts buff = mercenary_skill_texts(skills, CHAR_NAME::Irin, 1, 37);
    // Buff percents are cut off, not rounded: 99.9 gives 99. The float 0.8f lies just above 0.8,
    // so the change is -19.99… and gives -19.
    const std::pair<std::string, const char*> texts[] = {
        {gear_percent_text(1.35f), "35"},
        {gear_percent_text(1.0725f), "7.25"},
        {buff_percent_text(1.999f), "99"},
        {buff_percent_text(0.8f), "-19"},
        {boosted.level, "(Lv. 37[+3])"},
        {boosted.cooldown, " - "},
        {boosted.description, "적에게 공격력의 594% 만큼 피해를 주는 강력한 화살 공격을 합니다."},
        {buff.rate, "[스킬 계수 : - %]"},
        {buff.description.substr(buff.description.find("보스")), "보스 몬스터는 b 효과를 받지 않습니다."},
    };
    for (const auto& [text, expected] : texts) EXPECT_EQ(text, expected);
}

// A cell that is missing or malformed throws, and would do so only late in a player's game.
TEST_F(GrowthRules, TheBookPreviewsAnItemAtAnyLevelByItsOwnRule) {
    EquipmentTables equipment;
    equipment.ReadTables();
    // Three rows allow three enhancements, so "Max" begins at level 3.
    equipment.m_ItemUpgradeRateList = table("0,100\n1,100\n2,100");
    // 150 % of 15 and of 3 truncate one by one to 22 + 4, where a single truncation of the sum would give 27.
    equipment.m_EquipmentGradeInfo_List = table("1,150");
    equipment.m_Weapon_List = table("1,15,3,0,0,0");
    const ItemPreview weapon = gear_preview(equipment, HeroItemType::Weapon, Rarity::Tear1, 1, 1);
    EXPECT_EQ(weapon.main_option, "무기 공격력 26");
    EXPECT_EQ(weapon.level, "+ 1");
    EXPECT_EQ(gear_preview(equipment, HeroItemType::Weapon, Rarity::Tear1, 1, 3).level, "Max");
    // A glove's seconds are shown in full; only the equipment's own panels round them to four places.
    equipment.m_EquipmentGradeInfo_List = table("1,130");
    equipment.m_Glove_List = table("1,0.02,0.0005,0,0,0");
    // 0.02 × 1.3 + 0.0005 × 1.3 = 0.026 + 0.00065, with all five places shown.
    EXPECT_EQ(gear_preview(equipment, HeroItemType::Glove, Rarity::Tear1, 1, 1).main_option, "공격 속도 -0.02665");

    // Past the last enhancement level an accessory reads "Max", and its option still grows.
    const auto necklace = [&](int level) {
        return accessory_preview(equipment, HeroItemType::Necklace, Accessories_MainOption::Dex,
                                 Accessories_SubOption::WeaponAtkPercentUp, level);
    };
    EXPECT_EQ(necklace(3).level, "Max");
    EXPECT_EQ(necklace(20).level, "Max");
    EXPECT_NE(necklace(3).sub_option, necklace(20).sub_option);

    // A rune at level 0 shows its base as the table writes it.
    equipment.m_RunesCreateInfoList.at(index_of(Rune::Rune_5) + 1).m_ValList.at(index_of(RuneCol::BaseValue)) = "03";
    const Table sources = Scr_CsvReader::Read(CSVLIST::GetMethodRunesInfo);
    // The cell is copied as text; read as a number, "03" would show as 3.
    EXPECT_EQ(rune_preview(equipment, sources, Rune::Rune_5, 0).main_option, "회피율 03 증가");

    tables.m_CharSymbolSubOptionList.at(index_of(SubOption::AtsUp)).m_ValList.at(0) = "0.10";
    // The opposite of the rune: this cell is read as a number, so "0.10" loses its last zero.
    EXPECT_EQ(symbol_preview(tables, CHAR_NAME::Dino, SubOption::AtsUp, 0).sub_option, "- 0.1");
    EXPECT_EQ(symbol_preview(tables, CHAR_NAME::Dino, SubOption::AtsUp, tables.max_level()).level, "Max");
}

// Most calls here drop their result on purpose, since a missing or malformed cell throws and that
// alone fails the test.
TEST_F(GrowthRules, TheShippedTablesHoldEveryCellThatAScreenCanReach) {
    EquipmentTables equipment;
    equipment.ReadTables();
    const Table rune_sources = Scr_CsvReader::Read(CSVLIST::GetMethodRunesInfo);
    for (const Rune rune : members_of<Rune>()) rune_preview(equipment, rune_sources, rune, equipment.max_rune_level());
    for (const auto option : members_of<Accessories_SubOption>()) {
        accessory_preview(equipment, HeroItemType::Ring, Accessories_MainOption::Int, option, 20);
    }
    for (const CHAR_NAME name : members_of<CHAR_NAME, kMercenaryCount>()) {
        for (const SubOption option : members_of<SubOption>()) symbol_preview(tables, name, option, tables.max_level());
        for (int slot = 0; slot < kMercenarySkillSlots; ++slot) {
            mercenary_skill_texts(Scr_CsvReader::Read(skill_table_of(name)), name, slot, 1);
        }
    }

    const Table sets = Scr_CsvReader::Read(CSVLIST::CollectionInfo);
    const std::vector<bool> all(count_of<HEROITEM_COL>, true);
    // With everything collected, each kind of bonus must have its line, so a kind that no set in
    // the table gives would be noticed.
    EXPECT_EQ(std::ssize(collection_bonus_lines(collection_bonus(sets, collection_sets(sets, all, all)))),
              kCollectionBonusKinds);

    // High enough to take every relic far up its tiers, so rows that are reached late are read as
    // well.
    SaveModel::s_Spoil.fill(10000);
    EXPECT_GT(
        relic_bonus(Scr_CsvReader::Read(CSVLIST::ArtifactInfo), Scr_CsvReader::Read(CSVLIST::ArtifactBuffInfo)).m_AtsUp,
        0);

    // The tutorial hands out 3000 gold and then asks for five upgrades.
    const Table grades = Scr_CsvReader::Read(CSVLIST::TreasureUpGradeInfo);
    EXPECT_EQ(std::ssize(grades), kTreasureGradeCount);
    // Caps the first upgrade at 600 gold, a fifth of the gift.
    EXPECT_LE(Treasure(grades, 0).next_cost() * 5, 3000);
}

}  // namespace
