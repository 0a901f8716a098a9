/*
 * Checks the rules of battle without a scene: damage, buffs, hero stats, the course of stages,
 * drops, earnings and tickets. Most tests put small tables or saved values in place, call one rule
 * and compare exact results, which pins down rounding, limits and the order of steps. The saved
 * values are static, so the fixture resets them before every test and seeds the random numbers.
 * The last test reads the shipped tables instead and runs the same rules over stages, floors and
 * enemy kinds.
 */
#include <gmock/gmock.h>

#include "engine/core/random.h"
#include "frame/model/save_data.h"
#include "stage/model/damage.h"
#include "stage/model/dungeons.h"
#include "stage/model/hero_stats.h"
#include "stage/model/kills.h"
#include "stage/model/stages.h"
#include "stage/model/waves.h"

namespace {

using enum STAGE_TYPE;
using testing::ElementsAre;

// Rows are passed without a header, so a line is put in front for the parser to take as one.
Table table(const std::string& rows) {
    return Scr_CsvReader::Parse("header\n" + rows);
}

struct StageRules : testing::Test {
    StageRules() {
        SaveModel::Reset();
        seed_random(1);
    }

    StageTables tables;
    // An alias of the saved stage of the first chapter: assigning to it changes what the rules
    // read.
    std::int64_t& stage = SaveModel::s_NormalStage_VALUE[0];
};

TEST_F(StageRules, DamagePassesDefenceCriticalSizeAndElementInTurn) {
    using enum GAME_PROP;
    const auto hit = [](Shot shot, Guard guard) { return hit_enemy(shot, guard).damage; };
    const Shot critical{1000, 1, 100, 150, 0, ROCK};
    // The figures fit 1000 raised by the critical 150 percent to 2500, then multiplied by 0.65 for
    // size and element together.
    EXPECT_EQ(hit(critical, {.kind = ENEMY_TYPE::Boss, .element = SCISSORS}), 1625);
    EXPECT_EQ(hit(critical, {.defence = 200, .reduction = 50, .kind = ENEMY_TYPE::Big, .element = PAPER}), 490);
    // Defence above the damage does not bring it to zero or below; 1 is left.
    EXPECT_EQ(hit(critical, {.defence = 1500, .element = SCISSORS}), 1);
    EXPECT_EQ(hit_enemy(critical, {.invulnerable = true}).outcome, Hit::Outcome::Block);
    // Evasion is decided before invulnerability, so a shot that would be blocked can still miss.
    EXPECT_EQ(hit_enemy(critical, {.evasion = 100, .invulnerable = true}).outcome, Hit::Outcome::Miss);

    const Shot skill{1000, 2, 100, 150, 0, NONE, BULLET_TYPE::SKILL};
    // The factor 2 doubles 1000 to 2000, and the negative defence adds nothing.
    EXPECT_EQ(hit(skill, {.defence = -50, .element = PAPER}), 2000) << "skills are never critical on enemies";
    // 1000 less 500 is 500, doubled 1000, less 20 percent 800, and a critical of 150 percent more
    // makes 2000.
    EXPECT_EQ(hit_hero(skill, {.defence = 500, .reduction = 20}), 2000) << "but they are on the hero";

    int enemy_misses = 0, hero_misses = 0;
    for (int i = 0; i < 5000; ++i) {
        // Only a miss gives zero damage, as a hit leaves at least 1. Evasion 30 less accuracy 10
        // is a chance of 20 percent, about 1000 of 5000 tries; 80 is nearly three standard
        // deviations.
        enemy_misses += hit({.m_DefDamage = 9, .m_Acc = 10}, {.evasion = 30}) == 0;
        hero_misses += hit_hero({.m_DefDamage = 9, .m_Acc = 10}, {.evasion = 30}) == 0;
    }
    EXPECT_NEAR(enemy_misses, 1000, 80);
    EXPECT_NEAR(hero_misses, 1000, 80);
}

TEST_F(StageRules, BuffsRenewRatherThanStackAndCutFromTheBase) {
    std::vector<BUFF_CLASS> buffs;
    EXPECT_TRUE(insert_buff(buffs, {.p_EntityType = 6, .p_DEF_Per = -0.4f, .p_LeftTime = 5}));
    // The return value tells whether the buff is new. A second one with the same p_EntityType is
    // not added beside the first.
    EXPECT_FALSE(insert_buff(buffs, {.p_EntityType = 6, .p_DEF_Per = -0.9f, .p_LeftTime = 1}));
    insert_buff(buffs, {.p_EntityType = 19, .p_MoveSpeed = -0.5f, .p_LeftTime = kLastingBuff});
    const EnemyPower power = buffed({.defence = 1000, .speed = 2}, buffs, 25, 100);
    // Each cut is taken from the base of 1000, not from what the one before left: 1000 - 400 - 250
    // - 100 = 250. The strength is still the first buff's 0.4.
    EXPECT_EQ(power.defence, 250);
    EXPECT_EQ(power.speed, 1);

    age_buffs(buffs, 2000);
    age_buffs(buffs, 2000);
    EXPECT_THAT(buffs, ElementsAre(testing::Field(&BUFF_CLASS::p_EntityType, 19)));
}

TEST_F(StageRules, HeroStatsRoundAndCapEachTheirOwnWay) {
    HeroStatTables base;
    base.attack = base.defence = 3;
    base.interval = 1;
    base.treasures = {{{10, 20, 30}, {1, 2, 3}, 1}, {{}, {}, 2}, {{}, {}, 4}, {{}, {}, 8}};
    SaveModel::s_Treasure_Upgrade_VALUE = {5, 0, 1};
    SaveModel::s_Treasure_Appraise_VALUE = {4, 1, 0};
    // The flat part is the base plus a step for each upgrade: 10 + 5 * 1, 20 + 0 * 2 and 30 + 1 *
    // 3.
    EXPECT_THAT(treasure_bonus(base).flat, ElementsAre(15, 20, 33));
    EXPECT_THAT(treasure_bonus(base).percent, ElementsAre(10, 2, 4));

    const std::array buffs = {BUFF_CLASS{.p_ATK_Per = 1, .p_DEF_Per = 1, .p_ACC = -30}};
    StatSources from{.equipment = {.m_EvaUp = 70, .m_DrdUp = 65, .m_CriRateUp = 130}, .buffs = buffs};
    const TreasureBonus treasures{{1, 1, 0}, {50, 50, 0}};
    HeroStats stats = hero_stats(base, treasures, from);
    // Both values start as 3 + 1 + half of 3 = 5.5, and the buff doubles them. Attack loses its
    // fraction before the doubling and gives 10, while defence keeps it and gives 11.
    EXPECT_EQ(stats.attack.total, 10);
    EXPECT_EQ(stats.defence.total, 11);
    // The critical rate stops at 100, evasion and reduction at 50. Accuracy has no floor at zero,
    // so the debuff shows in full.
    EXPECT_THAT((std::array{stats.critical_rate, stats.evasion, stats.reduction, stats.accuracy}),
                ElementsAre(100, 50, 50, -30));

    from.speed_skill_running = true;
    SaveModel::s_HeroSkill_Slot_VALUE[2] = index_of(HERO_SKILL::SKILL_11);
    stats = hero_stats(base, treasures, from);
    // While the skill runs, attack falls from 10 to 7 and the interval from 1 to 0.2.
    EXPECT_EQ(stats.attack.total, 7);
    EXPECT_EQ(stats.interval, 0.2f);

    from = {.equipment = {.m_HeroAllSkillLvUp = 4}, .focus_base = 20, .focus_per_level = 5};
    SaveModel::s_HeroSkill_Slot_VALUE[2] = index_of(HERO_SKILL::SKILL_6);
    stats = hero_stats(base, treasures, from);
    // 20 + 5 * 5 = 45 with the four levels from the equipment added to the skill's own one,
    // against 20 + 5 * 1 = 25 percent for the skill damage.
    EXPECT_EQ(stats.critical_damage, 45);
    EXPECT_FLOAT_EQ(stats.skill_damage, 0.25f) << "the equipment's levels count for the critical damage alone";
}

TEST_F(StageRules, ClearsAndFailuresMoveTheChapter) {
    struct Case {
        STAGE_TYPE chapter;
        std::int64_t stage, best;
        AfterClear result;
        std::int64_t next_stage;
        STAGE_TYPE next_type;
    };
    using enum AfterClear;
    // Stage 3000 opens the next chapter only when it is cleared for the first time, and the old
    // chapter then stays at 3000. Cleared before, it simply leads on to 3001, as it does in the
    // fifth chapter, which has no successor here. A best stage is never lowered by replaying.
    for (const Case& c : {Case{NORMAL_1, 7, 6, NextStage, 8, NORMAL_1},
                          {NORMAL_1, 1500, 2000, NewScenery, 1501, NORMAL_1},
                          {NORMAL_1, 3000, 2999, NextChapter, 3000, NORMAL_2},
                          {NORMAL_1, 3000, 3000, NextStage, 3001, NORMAL_1},
                          {NORMAL_5, 3000, 2999, NextStage, 3001, NORMAL_5}}) {
        SaveModel::us_WhatStageType = c.chapter;
        SaveModel::s_NormalStage_VALUE[index_of(c.chapter)] = c.stage;
        SaveModel::s_NormalBestStage_VALUE[index_of(c.chapter)] = c.best;
        EXPECT_EQ(clear_chapter_stage(c.chapter), c.result);
        EXPECT_EQ(current_stage(c.chapter), c.next_stage);
        EXPECT_EQ(SaveModel::s_NormalBestStage_VALUE[index_of(c.chapter)], std::max(c.stage, c.best));
        EXPECT_EQ(SaveModel::us_WhatStageType, c.next_type);
    }
    // A failure costs 200 stages but never leads below stage 1, so 200 itself also ends at 1.
    for (const auto& [from, to] : {std::pair{150, 1}, {200, 1}, {1000, 800}}) {
        stage = from;
        set_chapter_back(NORMAL_1);
        EXPECT_EQ(stage, to);
    }
    // Seconds are rounded up after the minutes have been split off, so 59.5 shows as 60 seconds
    // and not as a minute. Time below zero shows as zero.
    EXPECT_THAT((std::array{timer_text(90), timer_text(60.5f), timer_text(59.5f), timer_text(-0.01f)}),
                ElementsAre("01 : 30", "01 : 01", "00 : 60", "00 : 00"));
}

TEST_F(StageRules, TheDropRollWalksTheWeightsAndTheRestIsGold) {
    using enum DropKind;
    const Table five = table("a,100\nb,200\nc,300\nd,100\ne,9300\n");
    // A roll falls to the first row whose running sum exceeds it. The sums are 100, 300, 600 and
    // 700, so 599 still belongs to the third row and 600 to the fourth.
    for (const auto& [roll, drop] : {std::pair{0, Drop{HeroItem}},
                                     {100, {Symbol}},
                                     {599, {RunePieces}},
                                     {600, {Stone}},
                                     {699, {Stone}},
                                     {700, {Nothing, true}}}) {
        EXPECT_EQ(drop_at(five, NORMAL_1, roll), drop) << roll;
    }
    const Table four(five.begin(), five.end() - 1);
    // Without the fifth row, a roll within the fourth brings gold as well as the stone.
    EXPECT_EQ(drop_at(four, NORMAL_1, 650), (Drop{Stone, true}));
    EXPECT_EQ(drop_at(four, NORMAL_1, 700), (Drop{Nothing, true}));
}

TEST_F(StageRules, EarningsFollowTheStagesBand) {
    tables.MonsterGoldDropInfoList = table("10,0\n20,50\n30,10\n");
    tables.MonsterRuneDropInfoList = table("1,2\n");
    tables.StageMonsterStatList[0] = table("2000,1,1,1,1,1,7,0\n");
    tables.RewardOffValList = table("a,0,0,2\nb,0,0,1\nc,0,0,3\nd,0,0,4\ne,0,0,5\n");
    // The first cell is the last stage of a band, so 15 is paid by the row for 20. Stage 31 lies
    // beyond the table and is paid by its last row, and so is stage 5, whose own row holds 0.
    for (const auto& [at, gold] : {std::pair{5, 11}, {15, 51}, {31, 11}}) {
        stage = at;
        EXPECT_EQ(gold_per_kill(tables, NORMAL_1, 1), gold);
    }
    stage = 1501;
    // Each amount is 30 minutes times a rate: 30 * 10 * 2 = 600 gold, 30 * 2 * 1 = 60, 30 * 3 =
    // 90, 30 * 7 * 4 = 840 experience and 30 * 5 = 150 kills.
    EXPECT_EQ(offline_earnings(tables, NORMAL_1, 30, 0, 0).text(), "30 분\n600\n60\n90\n840\n150 마리\n");
    // Past the last row of the enemy table there is no experience, whereas gold goes on with its
    // last row.
    stage = 2001;
    EXPECT_EQ(experience_per_kill(tables, NORMAL_1), 0);
}

TEST_F(StageRules, TicketsStopAtTheirCapUnlessBought) {
    const Tickets boss = tickets_of(BOSS);
    // The member refers to the saved counter, so it can be set although the object is const.
    boss.kills = 74999;
    SaveModel::s_AchievementsIndex = 12;
    count_towards_goals(0, true);
    EXPECT_EQ(boss.kills, 75000);
    EXPECT_EQ(SaveModel::s_AchievementsCount, 0) << "this achievement needs the first VIP step";

    SaveModel::s_Ruby_VALUE = 999;
    EXPECT_TRUE(boss.buy());
    EXPECT_FALSE(boss.buy());
    count_towards_goals(1, false);
    // A ticket is worth 15000 kills. Buying one lifts the counter from 75000 to 90000, and the
    // kill that follows adds nothing to it, though it still counts for the achievement.
    EXPECT_EQ(boss.kills, 90000);
    EXPECT_EQ(boss.kills_towards_next(), 15000);
    EXPECT_EQ(SaveModel::s_AchievementsCount, 1);

    SaveModel::s_MaterialReadyCount = 9999;
    EXPECT_FALSE(enter_dungeon(MATERIAL, Difficulty::Hard, false));
    EXPECT_TRUE(enter_dungeon(MATERIAL, Difficulty::Hard, true));
    EXPECT_EQ(SaveModel::s_MaterialReadyCount, 9999);
}

// A faulty cell would stop a battle hours into the game.
TEST_F(StageRules, TheShippedTablesServeEveryStageAndFloor) {
    tables.ReadTables();
    for (const STAGE_TYPE chapter : members_of<STAGE_TYPE, kChapterCount>()) {
        // Every stage up to 60 is tried, then every 47th, a step that does not fall in with bands
        // of round numbers. The range runs well past stage 3000.
        for (int at = 1; at < 6000; at += at < 60 ? 1 : 47) {
            SaveModel::s_NormalStage_VALUE[index_of(chapter)] = at;
            ASSERT_GT(enemy_stats(tables, chapter).hit_points, 0);
            ASSERT_GT(gold_per_kill(tables, chapter, 0), 0);
            const int count = plan_stage(tables, chapter).enemy_count;
            // Kinds are numbered in blocks of eight per chapter: 0 to 7 for the first, 8 to 15 for
            // the second.
            for (int i = 1; i <= count; ++i) ASSERT_EQ(chapter_spawn(tables, chapter, i) / 8, index_of(chapter));
        }
    }
    for (int floor = 1; floor <= kTopFloor; ++floor) {
        SaveModel::s_BossStep = SaveModel::s_LabyrinthStep = floor;
        SaveModel::s_MaterialDungeonNum = floor % kMineCount;
        // The difficulty changes every three floors, so that over the floors the mines are met at
        // different difficulties.
        const auto difficulty = SaveModel::m_Material_Difficulty = static_cast<Difficulty>(floor / 3 % 3);
        ASSERT_EQ(tables.boss_floor().int32(BossCol::Kind), (floor - 1) % kBossCount);
        // The order must name exactly as many enemies as the plan will spawn.
        ASSERT_EQ(std::ssize(labyrinth_order(tables.labyrinth_floor())), plan_stage(tables, LABYRINTH).enemy_count);
        for (const STAGE_TYPE dungeon : kDungeons) {
            const DungeonReward reward = dungeon_reward(tables, dungeon, difficulty);
            ASSERT_TRUE(reward.amount > 0 && (reward.kind || reward.relic));
            ASSERT_NE(plan_stage(tables, dungeon).element, GAME_PROP::NONE);
            ASSERT_GT(enemy_stats(tables, dungeon, difficulty).hit_points, 0);
        }
    }
    for (const STAGE_TYPE type : members_of<STAGE_TYPE>()) {
        for (const CustomDic& kind : tables.kinds(type)) {
            EXPECT_TRUE(enemy_type_named(kind.text(KindCol::Word))) << kind.m_Key;
            // The letters A, B and C stand for numbers in the skill texts, so one that is left
            // over was never filled in.
            EXPECT_EQ(enemy_skill_text(kind).find_first_of("ABC"), std::string::npos) << kind.m_Key;
        }
    }
}

}  // namespace
