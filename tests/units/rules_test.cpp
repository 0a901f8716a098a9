/*
 * Checks the rules beneath the battle and the editor without entering a scene: formation and road
 * texts, experience, potions, skill slots and the shipped tables. Most tests call plain functions
 * with small inputs; those that use SaveModel reset it first, because its values are shared by the
 * whole program.
 */
#include <gmock/gmock.h>

#include "frame/model/save_data.h"
#include "units/model/hero_rules.h"
#include "units/model/roads.h"
#include "units/model/unit_tables.h"

namespace {

using enum PieceType;
using testing::ElementsAre, testing::HasSubstr, testing::UnorderedElementsAreArray;

TEST(Formation, SurvivesItsText) {
    // The first two pieces share cell 1_2 and are written as one entry, CH2_7_1, with the
    // mercenary's kind before the terrain's. Further cells a piece covers get a NO entry, which
    // must not come back as a piece.
    const Formation formation{
        {CharType, 7, {1, 2}},    {Trap_2_Type, 1, {1, 2}}, {CharType, 3, {0, 3}},
        {Trap_1_Type, 3, {3, 5}}, {Trap_2_Type, 2, {3, 0}},
    };
    const std::string text = formation_text(formation);
    for (const char* entry : {"1_2_CH2_7_1/1_3_NO_0", "0_3_CH_3", "3_5_TR1_3/3_6_NO_0", "3_0_TR2_2"}) {
        EXPECT_THAT(text, HasSubstr(entry));
    }
    EXPECT_THAT(parse_formation(text), UnorderedElementsAreArray(formation));

    SaveModel::Reset();
    EXPECT_EQ(formation_text({{CharType, 0, {2, 1}}}), SaveModel::s_EditorGridInfo_VALUE[0]);
}

TEST(Formation, SkipsEntriesThatMakeNoSense) {
    // Only 2_2_CH_4 is sound. Among the others are an unknown tag, a missing kind, kind 12 where
    // the last is 11, and row 9, which is off the grid.
    EXPECT_THAT(parse_formation("/x/0_0_XX_1/0_1_CH/0_2_CH_12/9_0_CH_1/0_4_TR1_3/1_1_TR2_3/2_2_CH_4"),
                ElementsAre(PlacedPiece{CharType, 4, {2, 2}}));
}

TEST(Roads, GoLeftThenUpThenDown) {
    const std::vector<std::pair<std::vector<Cell>, std::string>> cases{
        {{}, "2_7/2_6/2_5/2_4/2_3/2_2/2_1/2_0"},
        {{{2, 1}}, "2_7/2_6/2_5/2_4/2_3/2_2/3_2/3_1/3_0"},
        {{{2, 1}, {3, 1}}, "2_7/2_6/2_5/2_4/2_3/2_2/1_2/1_1/1_0"},
        {{{1, 6}, {3, 6}, {2, 4}, {1, 4}, {3, 4}}, "2_7/2_6/2_5/1_5/0_5/0_4/0_3/0_2/0_1/0_0"},
        {{{2, 7}}, "UnknownPath"},
        {{{0, 3}, {1, 3}, {2, 3}, {3, 3}}, "UnknownPath"},
    };
    for (const auto& [blocked, text] : cases) {
        // In the second case 2_1 is shut, so the road turns from 2_2 to 3_2: up means a higher
        // row. In the fourth, 3_5 would be a dead end, so the road goes down to row 0 instead.
        EXPECT_EQ(road_text(find_road(2, blocked)), text);
        EXPECT_EQ(parse_road(text), find_road(2, blocked));
    }
}

TEST(HeroRules, TheLastThresholdHoldsPastTheTable) {
    const Table table = Scr_CsvReader::Parse("Level,Exp\n2,10\n5,40\n9,90\n");
    // The first row with a level above the hero's gives the cost: level 2 skips the row for 2 and
    // takes 40 from the row for 5. From 9 on no such row exists, and the last one stands in.
    for (const auto& [level, exp] : {std::pair{1, 10}, {2, 40}, {8, 90}, {9, 90}, {500, 90}}) {
        EXPECT_EQ(exp_to_next_level(table, level), exp) << level;
    }
}

TEST(HeroRules, SharesAreExact) {
    // 7 and its half make 10.5, which is cut to 10.
    EXPECT_EQ(exp_with_bonus(7, 50), 10);
    EXPECT_EQ(exp_with_bonus(12345, 100), 24690);
    // Setting 3 means strictly below 70 percent; setting 6 asks for no potion even at 1 of 1000.
    EXPECT_TRUE(needs_potion(699, 1000, 3));
    EXPECT_FALSE(needs_potion(700, 1000, 3));
    EXPECT_FALSE(needs_potion(1, 1000, 6));
}

TEST(HeroRules, LevelsTenTwentyAndThirtyFillTheSlots) {
    SaveModel::Reset();
    SaveModel::s_HeroSkill_Slot_VALUE = {1, 9, -1, -1};
    while (SaveModel::s_Hero_Lv_VALUE < 29) gain_level();
    // Level 10 replaces the 9 in the second slot, level 20 fills the third, and the first is
    // untouched. The fourth must wait for level 30.
    EXPECT_THAT(SaveModel::s_HeroSkill_Slot_VALUE, ElementsAre(1, 2, 4, -1));
    gain_level();
    EXPECT_EQ(slotted_skill(3), HERO_SKILL::SKILL_7);
}

TEST(UnitTables, FitTheGame) {
    const Table skills = Scr_CsvReader::Read(CSVLIST::HeroSkillInfo);
    for (const auto& slot : kSlotSkills) {
        for (const HERO_SKILL skill : slot) {
            // Holds in both directions: the last skill of a slot needs no hits, and the others
            // need some.
            EXPECT_EQ(row_of(skills, skill).int32(SkillCol::ChargeHits) == 0, skill == slot.back()) << index_of(skill);
        }
    }
    const Table traps = Scr_CsvReader::Read(CSVLIST::TrapInfo);
    for (int kind = 0; kind < kind_count(Trap_1_Type); ++kind) {
        // The table and footprint_of() state the same sizes separately, so a change to one has to
        // be made in the other.
        EXPECT_EQ(row_of(traps, kind).int32(TrapCol::Width), footprint_of(Trap_1_Type, kind).columns) << kind;
        EXPECT_EQ(row_of(traps, kind).int32(TrapCol::Height), footprint_of(Trap_1_Type, kind).rows) << kind;
    }
}

}  // namespace
