// The shipped tables hold what the frame's readers rely on, and let a new player finish the tutorial.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/content.h"
#include "engine/core/enum_names.h"
#include "engine/core/text.h"
#include "equipment/model/tables.h"
#include "frame/main_menu.h"
#include "growth/model/treasures.h"
#include "shop/model/achievements.h"
#include "shop/model/festival.h"
#include "shop/model/growth_funds.h"
#include "shop/model/login_calendar.h"
#include "shop/model/mini_games.h"
#include "units/model/hero_rules.h"
#include "units/model/unit_tables.h"

namespace {

using enum CSVLIST;

// The spawn tables end each row with a list of enemy kinds of any length.
constexpr std::array kListTables = {Chapter01Spawn, Chapter02Spawn, Chapter03Spawn, Chapter04Spawn, Chapter05Spawn};

std::size_t header_width(CSVLIST table) {
    const std::string text = read_content(fmt::format("CSV/{}.csv", name_of(table)));
    return split(text.substr(0, text.find_first_of("\r\n")), ',').size();
}

struct Column {
    CSVLIST table;
    int rows;  // exactly, or at least when negative
    TableIndex column;
    std::int64_t least, most;
};

}  // namespace

// A comma inside a cell shifts every later cell of its row, so each row must be as wide as its header.
TEST(ShippedTables, EveryTableReadsAndEveryRowIsAsWideAsItsHeader) {
    for (const CSVLIST table : members_of<CSVLIST>()) {
        const std::size_t width = header_width(table);
        const bool list = std::ranges::count(kListTables, table) > 0;
        for (const CustomDic& row : Scr_CsvReader::Read(table)) {
            const std::size_t cells = row.m_ValList.size() + 1;
            EXPECT_TRUE(list ? cells >= width : cells == width) << name_of(table) << " row " << row.m_Key;
        }
    }
}

TEST(ShippedTables, HoldTheRowsAndValuesThatTheMainScreenReads) {
    constexpr std::int64_t kAny = INT32_MAX;
    const Column columns[] = {
        {ChapterChangeInfo, -Scr_MainMenu::kStageButtons, 0, 0, kAny},  // move scrolls
        {ChapterInfo, 5, 0, 0, 2},                                      // the element of the chapter
        {AchievementInfo, 24, 0, 1, kAny},                              // the count that completes it
        {QuestDayInfo, 5, 0, 1, kAny},
        {QuestWeekInfo, 5, 0, 1, kAny},
        {GrowFundInfo, 5, 11, 0, kAny},
        {HeroSkillInfo, 12, SkillCol::UnlockLevel, 1, kAny},
        {SoldierInfo, 12, SoldierCol::UnlockLevel, 1, kAny},
        {TrapInfo, 8, TrapCol::UnlockLevel, 1, kAny},
    };
    for (const auto& [table, rows, column, least, most] : columns) {
        const Table read = Scr_CsvReader::Read(table);
        EXPECT_TRUE(rows < 0 ? std::ssize(read) >= -rows : std::ssize(read) == rows) << name_of(table);
        for (const CustomDic& row : read) {
            EXPECT_GE(row.int64(column), least) << name_of(table) << " row " << row.m_Key;
            EXPECT_LE(row.int64(column), most) << name_of(table) << " row " << row.m_Key;
        }
    }

    const Table stages = Scr_CsvReader::Read(ChapterChangeInfo);
    EXPECT_EQ(stages.front().key_int64(), 1) << "the first row is open in every chapter";
    // The weekly mission that counts completed weeklies must be reachable with the other four.
    EXPECT_LE(row_of(Scr_CsvReader::Read(QuestWeekInfo), 4).int32(0), 4);
    // The level-up popup and the hero's slots count on these levels.
    const Table skills = Scr_CsvReader::Read(HeroSkillInfo);
    for (const auto& [skill, level] : {std::pair{0, 1}, {2, 10}, {4, 20}, {6, 30}}) {
        EXPECT_EQ(row_of(skills, skill).int32(SkillCol::UnlockLevel), level) << "skill row " << skill;
    }
    // A slot's lock follows its first skill, so none of the slot's skills may open sooner.
    const auto unlock = [&](HERO_SKILL skill) { return row_of(skills, skill).int32(SkillCol::UnlockLevel); };
    for (const auto& slot : kSlotSkills) {
        for (const HERO_SKILL skill : slot) EXPECT_GE(unlock(skill), unlock(slot.front())) << index_of(skill);
    }
}

// What the screens take for granted of the tables that the game ships: a row for every panel, line or square, and in
// each reward column only the codes that the screen's own switch pays.
TEST(ShippedTables, HoldTheRowsAndRewardCodesThatTheShopsAndEventsPay) {
    const std::set<int> kBasic = {1, 2, 3, 4, 5, 6, 7};
    const auto basic_and = [&](std::initializer_list<int> more) {
        std::set<int> codes = kBasic;
        codes.insert(more);
        return codes;
    };
    struct Expectation {
        CSVLIST table;
        std::optional<std::size_t> rows;  // the board and the wheel are checked against their scenes
        int values;                       // at least so many cells after the key
        std::optional<int> column;        // of the reward code
        std::set<int> codes;
    };
    const Expectation expectations[] = {
        {ShopNomalInfo, 6, 7, {}, {}},
        {ShopDiaInfo, 4, 2, {}, {}},
        {ShopPackageInfo, 3, 2, {}, {}},
        {ShopEtcInfo, 3, 1, {}, {}},
        {VipShop, 6, 1, {}, {}},
        {SpecialRandomBox, 2, 1, {}, {}},
        {QuestDayInfo, 5, 3, 1, basic_and({16})},
        {QuestWeekInfo, 5, 3, 1, basic_and({16})},
        {QuestChapterReward, 5, 6, {}, {}},
        {AchievementInfo, AchievementChain::kCount, 3, 1, kBasic},
        {Day8Info, LoginCalendar::kDays, 2, 0, basic_and({16, 19})},
        {EventChuSeok, FestivalStall::kProducts, 2, {}, {}},
        {GrowFundInfo, GrowthFunds::kFunds, 12, 1, {2}},
        {EventDestinyInfo, destiny::kPrizeRows, 2, 0, kBasic},
        {EventRouletteInfo, {}, 2, 0, {8, 9, 10, 11, 12, 13, 14, 15}},
        {EventBluemarbleInfo, {}, 2, 0, {1, 2, 3, 4, 5, 6, 17}},
    };
    for (const Expectation& expected : expectations) {
        const Table rows = Scr_CsvReader::Read(expected.table);
        const std::string_view name = name_of(expected.table);
        if (expected.rows) {
            EXPECT_EQ(rows.size(), *expected.rows) << name;
        }
        for (const CustomDic& row : rows) {
            EXPECT_GE(std::ssize(row.m_ValList), expected.values) << name << " " << row.m_Key;
            if (expected.column) {
                EXPECT_TRUE(expected.codes.contains(row.int32(*expected.column))) << name << " " << row.m_Key;
            }
        }
    }

    const Table special = Scr_CsvReader::Read(SpecialRandomBox);
    EXPECT_EQ(special.at(0).int32(0) + special.at(1).int32(0), 10000);
    EXPECT_LE(Scr_CsvReader::Read(RandomBoxSoldierSymbol).size(), 3u);
}

// What the tutorial pays and asks for, walked with the shipped numbers.
TEST(ShippedTables, LetANewPlayerFinishTheTutorial) {
    constexpr std::int64_t kStartGold = 10'000, kStartIron = 500, kGiftsBeforeTreasures = 3 * 3'000;
    constexpr int kTreasureUpgrades = 5;

    const Table soldiers = Scr_CsvReader::Read(SoldierInfo);
    for (const int mercenary : {0, 1}) {
        EXPECT_LE(row_of(soldiers, mercenary).int32(SoldierCol::UnlockLevel), 1)
            << "the editor asks for mercenary 1 before anything can be unlocked";
    }

    const Table weapons = Scr_CsvReader::Read(WeaponInfo);
    const CustomDic& weapon = row_of(weapons, 0);
    EXPECT_LE(weapon.int64(GearCol::EnhanceOre), kStartIron);
    const Table rates = Scr_CsvReader::Read(ItemUpgradeRate);
    EXPECT_GE(rates.size(), 2U);
    EXPECT_EQ(row_of(rates, 0).int32(0), 100) << "kills drop no iron, so the first enhancement must not fail";

    const std::int64_t treasure = row_of(Scr_CsvReader::Read(TreasureUpGradeInfo), 0).int64(TreasureCol::UpgradeGold);
    EXPECT_LE(weapon.int64(GearCol::EnhanceGold) + kTreasureUpgrades * treasure, kStartGold + kGiftsBeforeTreasures);
}
