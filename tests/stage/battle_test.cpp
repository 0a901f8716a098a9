/*
 * Runs real battles in the main scene and checks how stages end, enemies spawn, bosses and
 * labyrinth enemies use their skills, and bullets hit. The fixture writes the saved values,
 * changes to the scene and waits until the battle runs, then switches the hero off so that damage
 * comes from the test alone. Tests then reach into the stage manager and the enemies, and let game
 * time pass by frames, waits or script lines. Duel tests go further: they overwrite the skill
 * numbers, stop the waves and place their own enemies.
 */
#include <gmock/gmock.h>

#include "frame/data.h"
#include "frame/move_scene.h"
#include "stage/enemy_skill.h"
#include "stage/game_manager.h"
#include "stage/hero_logic.h"
#include "stage/templates.h"
#include "stage/time_manager.h"
#include "support/game_test.h"
#include "units/hero.h"

namespace {

using enum STAGE_TYPE;

// An open field, and a sturdy hero who holds his fire.
struct Battle : GameTest {
    void SetUp() override { play("include lib/graduate.play"); }

    // The saved values are written before the scene change, so that the battle starts from them.
    // Every map gets an empty formation and roads found without obstacles. Calling this again
    // within a test starts another battle.
    void begin(STAGE_TYPE type) {
        for (int map = 0; map < Scr_Data::kMapKindCount; ++map) {
            Scr_Data::s_EditorGridInfo_VALUE[map] = formation_text({});
            for (int row = 0; row < kGridRows; ++row) {
                Scr_Data::s_EditorRoot_VALUE[map][row] = road_text(find_road(row, {}));
            }
        }
        Scr_Data::s_Hero_STAT_Hel_VALUE = 5000;
        Scr_Data::s_Spoil = {};  // some relics cut the enemies' defence
        Scr_Data::us_WhatStageType = type;
        change_scene(Scene_Name::Scene_Main);
        frames();
        until([] { return GameManager::IsRunning(); });
        // The hero is switched off only once the battle is running, since the wait above needs the
        // start to have gone through.
        Scr_Hero::S->set_enabled(false);
    }

    // Tests the condition before each frame, so one that already holds costs no time. The limit
    // counts 60 frames to a second, 1800 for the usual 30 seconds, and the exception ends the test
    // instead of letting it go on with a missing enemy.
    template <class Condition>
    void until(Condition met, int seconds = 30) {
        for (int frame = 0; !met(); ++frame, frames()) {
            if (frame > seconds * 60) throw std::runtime_error("it never happened");
        }
    }

    Scr_Enemy& first_enemy() {
        until([&] { return !stage().m_SpawnEnemyList.empty(); });
        // One more frame passes after the enemy has entered the list, so that it has been updated
        // before a test touches it.
        frames();
        return *stage().m_SpawnEnemyList[0];
    }

    Scr_Enemy& boss_of_floor(int floor) {
        // The floor must be saved before the battle begins. Each call starts a new battle, so a
        // boss returned by an earlier call should not be used after it.
        Scr_Data::s_BossStep = floor;
        begin(BOSS);
        return first_enemy();
    }

    // Right in front of the hero, with 1000 hit points.
    Scr_Enemy& meet(ENEMY_SKILL skill) {
        // The distance from Debuffer_1 picks both the prefab and the row of the table, so the
        // skills must stand in the same order in all three.
        const int kind = index_of(skill) - index_of(ENEMY_SKILL::Debuffer_1);
        auto& enemy = spawn(stage().m_EnemyPrefab(LABYRINTH, kind), {-1.5f, 1.5f, 0}).get<Scr_Enemy>();
        enemy.m_NAME = stage().LabyrinthMonsterInfoList.at(kind).m_Key;
        enemy.InitEnemy({.hit_points = 1000, .defence = 100, .attack = 100});
        // The stage looks for enemies in this list, so one that is spawned by hand has to be added
        // to it.
        stage().m_SpawnEnemyList.emplace_back(enemy);
        frames(2);
        return enemy;
    }

    // Gives every labyrinth enemy the same numbers, and stops the waves.
    void begin_duels(const std::vector<std::string>& numbers) {
        begin(NORMAL_1);
        for (CustomDic& kind : stage().LabyrinthMonsterInfoList) {
            // Overwrites as many cells as there are numbers, from SkillA onwards. Nothing checks
            // the length, so the row must have that many cells left.
            std::ranges::copy(numbers, kind.m_ValList.begin() + index_of(KindCol::SkillA));
        }
        stage().stop_sequences();
    }

    static GameManager& stage() { return *GameManager::S; }
    // Damage is passed as text. Dealing exactly the current hit points is lethal unless the enemy
    // is invulnerable or has a skill that answers it.
    static void kill(Scr_Enemy& enemy) { enemy.DamageActive(std::to_string(enemy.m_CurrHP)); }
};

TEST_F(Battle, AKillAfterTheFailureClearsNothing) {
    Scr_Enemy& boss = boss_of_floor(2);
    const auto relics = Scr_Data::s_Spoil;
    // The empty timer makes the stage fail within the next two frames, while the boss still lives.
    // Killing it afterwards must not raise the floor or bring relics.
    stage().m_CurrTimer = 0;
    frames(2);
    kill(boss);
    play("until \"항구도시\"\nnosee \"입장권\"");
    EXPECT_EQ(Scr_Data::s_BossStep, 2);
    EXPECT_EQ(Scr_Data::s_Spoil, relics);
}

TEST_F(Battle, AFailedChapterRestartsOnceFurtherBackWithFullHitPoints) {
    Scr_Data::s_NormalStage_VALUE[0] = 250;
    begin(NORMAL_1);
    Scr_Hero::S->DamageActivePercent(false, 2, {});
    // This failure comes on top of the blow to the hero, and the two must count as one. One
    // setback of 200 leads from stage 250 to 50; a second would lead to stage 1.
    stage().Stage_Fail();
    play("until \"항구도시 : 50\"");
    EXPECT_EQ(Scr_Hero::m_CurrHP, Scr_Logic::us_Hero_HP);
    play("until \"01 : 29\"");
    EXPECT_EQ(heard("HeroDie"), 1);
}

TEST_F(Battle, TheLastKillHealsTheHeroBeforeTheNextStageCountsIn) {
    begin(NORMAL_1);
    const std::int64_t most = Scr_Logic::us_Hero_HP;
    Scr_Hero::m_CurrHP = most / 2;
    // The count runs down to zero, so with 1 left the next kill ends the stage. The hero then
    // gains a tenth of his full hit points: with 5000 he would go from 2500 to 3000.
    stage().m_CurrKillEnemyCount = 1;
    kill(first_enemy());
    EXPECT_NEAR(static_cast<double>(Scr_Hero::m_CurrHP), static_cast<double>(most / 2 + most / 10), 1);
    EXPECT_FALSE(GameManager::IsRunning());
    play("see \"0 / 20\"\nuntil \"항구도시 : 2\"\nuntil \"01 : 29\"");
    EXPECT_EQ(Scr_Data::s_NormalBestStage_VALUE[0], 1);
}

TEST_F(Battle, OfflineEarningsWaitForTheClock) {
    begin(NORMAL_1);
    frames();
    Scr_Data::ServerSave();
    // The clock is marked as unchecked only after the restart and the title screen, just before
    // the battle is entered.
    play("restart 90\nuntil \"화면을 눌러 시작\"\nwait 6");
    Scr_TimeManager::m_IsServerTimeCheck = false;
    play("tap start");
    // Enemies of the test's own, which any hero clears long before the stage's time is up, whatever the tuning.
    until([] { return GameManager::IsRunning(); });
    // The single row serves all stages up to 999999999: 1 hit point without growth, no defence and
    // no evasion. It can be set only after the restart, on the stage that now runs.
    stage().StageMonsterStatList[0] = Scr_CsvReader::Parse(
        "UpToStage,HitPoints,HitPointsPerStage,FirstStage,Attack,Defence,Experience,Evasion\n"
        "999999999,1,0,1,1,0,1,0");
    play("until \"01 : 29\"\nnosee \"마리\"");
    // The earnings have not been shown, and the time of the last save must not be marked as stored
    // either. They appear once the clock is checked, with all 90 minutes.
    EXPECT_FALSE(Scr_TimeManager::m_IsSavePrevTime);

    Scr_TimeManager::m_IsServerTimeCheck = true;
    play("until \"90 분\" 90");
}

TEST_F(Battle, TheSpeedStepShortensTheWaitBetweenSpawnsAndNothingElse) {
    for (const auto& [step, wait] : {std::pair{1, 0.8f}, {2, 0.4f}, {3, 0.32f}}) {
        SCOPED_TRACE(step);
        Scr_Data::s_SpeedUpStepVal = step;
        begin(NORMAL_1);
        const float timer = stage().m_CurrTimer;
        // At step 1 this is 3.9 seconds, just short of the fifth spawn at 4.0, and the next wait
        // ends at 4.1, just past it. The timer must have lost the same 4.1 seconds, so the step
        // does not speed up the clock.
        game().wait(5 * wait - 0.1f);
        EXPECT_EQ(stage().m_SpawnEnemyList.size(), 4);
        game().wait(0.2f);
        EXPECT_EQ(stage().m_SpawnEnemyList.size(), 5);
        EXPECT_NEAR(timer - stage().m_CurrTimer, 5 * wait + 0.1f, 0.02f);
    }
}

// The hero's chaining skills rely on it finding none besides the one that it has hit, even if that one is dead.
TEST_F(Battle, ALivingEnemyIsFoundBesidesTheOneExcepted) {
    begin(NORMAL_1);
    Scr_Enemy& first = first_enemy();
    EXPECT_EQ(stage().FindAliveEnemy().get(), &first);
    kill(first);
    until([&] { return stage().m_SpawnEnemyList.size() == 2; });
    Scr_Enemy& second = *stage().m_SpawnEnemyList[1];
    // The dead enemy stays in the list, which is why its size is 2 with one enemy alive. With a
    // single survivor the answer is null whichever of the two is excepted.
    EXPECT_EQ(stage().FindAliveEnemy(first).get(), nullptr);
    EXPECT_EQ(stage().FindAliveEnemy(second).get(), nullptr);
    until([&] { return stage().m_SpawnEnemyList.size() == 3; });
    // Two enemies are alive now. Repeating the draw makes it unlikely that a wrong choice stays
    // hidden by luck.
    for (int draw = 0; draw < 20; ++draw) EXPECT_NE(stage().FindAliveEnemy(second).get(), &second);
}

TEST_F(Battle, ACoveringScreenSwitchesTheBattleOffHalfASecondLater) {
    begin(NORMAL_1);
    const Camera& camera = *stage().m_CamList.at(0);
    stage().ActiveCamList(false);
    game().wait(0.3f);
    // Uncovering after 0.3 seconds must cancel the pending switch: 0.8 seconds after the covering
    // the camera is still on.
    stage().ActiveCamList(true);
    game().wait(0.5f);
    EXPECT_TRUE(camera.enabled()) << "closed before the cameras went off";

    stage().ActiveCamList(true);
    stage().ActiveCamList(false);
    // The delay counts from the latest covering: still on at 0.45 seconds, off at 0.55.
    game().wait(0.45f);
    EXPECT_TRUE(camera.enabled());
    game().wait(0.1f);
    EXPECT_FALSE(camera.enabled());
}

TEST_F(Battle, ThrownEnemiesLandOnARoadAndStayDead) {
    begin(NORMAL_1);
    Scr_Enemy& enemy = first_enemy();
    enemy.p_RootMoveIndex = kGridColumns + 1;
    enemy.GoBack(-1);
    game().wait(1.1f);
    EXPECT_FLOAT_EQ(enemy.object().position.x, (Cell{0, kGoalColumn}.x() + 2));

    enemy.GoBack(Vec3(3, 4.5f, 0));
    EXPECT_EQ(enemy.m_EnemyRoot, ENEMY_ROOT::RootD);
    frames(30);
    // The kill comes 30 frames into the second throw, and 40 more follow, so that what remains of
    // the throw cannot bring the enemy back to life.
    kill(enemy);
    frames(40);
    EXPECT_TRUE(enemy.is_dead());
    // A hit on a dead enemy must not count again: the stage asks for 20 kills and only one has
    // been made.
    enemy.DamageActive("1");
    EXPECT_EQ(stage().m_CurrKillEnemyCount, 19);
}

TEST_F(Battle, EveryBossFightsInItsOwnWay) {
    Scr_Enemy& berserker = boss_of_floor(1);
    kill(berserker);
    // The first boss rises once with part of its hit points, and only its second death clears the
    // floor.
    until([&] { return !berserker.is_dead(); });
    EXPECT_TRUE(GameManager::IsRunning() && berserker.m_CurrHP > 0 && berserker.health() < 1);
    kill(berserker);
    EXPECT_EQ(Scr_Data::s_BossStep, 2);

    Scr_Enemy& rusher = boss_of_floor(2);
    until([&] { return rusher.m_EnemyState == ENEMY_STATE::Attack; }, 9);

    Scr_Enemy& jelly = boss_of_floor(3);
    // Losing half its hit points makes this boss faster, by a factor of about 1.5.
    jelly.DamageActive(std::to_string(jelly.m_Hp / 2));
    frames();
    EXPECT_NEAR(jelly.m_VarSpeed, 1.5f, 0.01f);

    Scr_Enemy& tank = boss_of_floor(5);
    until([&] { return tank.m_INV; });
    // During its invulnerable spell a blow worth all its hit points takes nothing away.
    kill(tank);
    EXPECT_EQ(tank.health(), 1);
    until([&] { return !tank.m_INV; });

    Scr_Enemy& summoner = boss_of_floor(6);
    EXPECT_EQ(stage().m_CurrKillEnemyCount, 6);
    stage().m_SpawnEnemyList[1]->m_INV = true;
    // Row 5 belongs to floor 6. The boss dies half a second before the time in SkillA is up, and
    // the wait that follows runs past it, so a summoning still pending would show as more than 6
    // enemies.
    game().wait(stage().BossMonsterInfoList[5].real(KindCol::SkillA) - 0.5f);
    kill(summoner);
    game().wait(1);
    EXPECT_EQ(stage().m_SpawnEnemyList.size(), 6) << "the dead summon nobody";

    boss_of_floor(4);
    until([&] { return heard("MonBottle") > 0; }, 60);

    Scr_Enemy& warlock = boss_of_floor(7);
    warlock.m_CurrHP = 1;
    until([&] { return warlock.m_CurrHP > 1; }, 60);
}

TEST_F(Battle, LabyrinthEnemiesAnswerDamage) {
    begin_duels({"20", "50", "0", "0"});
    Scr_Enemy& mummy = meet(ENEMY_SKILL::Tanker_2);
    mummy.DamageActive("1200");
    // A blow of 1200 against 1000 hit points leaves 500, the 50 percent set above, instead of
    // killing. The next lethal blow does kill.
    EXPECT_EQ(mummy.m_CurrHP, 500);
    kill(mummy);
    EXPECT_TRUE(mummy.is_dead());

    Scr_Enemy &armour = meet(ENEMY_SKILL::Tanker_1), &wolf = meet(ENEMY_SKILL::Attacker_3);
    // The blow leaves 190 of 1000 hit points, below the 20 percent set above, so defence and
    // attack rise by half, from 100 to 150.
    for (Scr_Enemy* enemy : {&armour, &wolf}) enemy->DamageActive("810");
    frames();
    EXPECT_EQ(armour.m_Power.defence, 150);
    EXPECT_EQ(wolf.m_Power.attack, 150);

    meet(ENEMY_SKILL::Supporter);
    game().wait(0.6f);
    // The supporter gives back half of 1000, so 190 becomes 690. That is above 20 percent again,
    // and the extra defence goes.
    EXPECT_EQ(armour.m_CurrHP, 690);
    EXPECT_EQ(armour.m_Power.defence, 100);
}

TEST_F(Battle, LabyrinthEnemiesHarmTheHeroOnEveryOtherAttack) {
    begin_duels({"20", "100", "5", "1"});
    const auto suffer = [&](ENEMY_SKILL skill) {
        Scr_Hero::m_CurrHP = Scr_Logic::us_Hero_HP / 2;
        Scr_Enemy& enemy = meet(skill);
        game().wait(1);
        // The first second may cost no more than an ordinary blow, hence the margin of 100. The
        // skill strikes in the second one, and the enemy is then killed so that the next is met
        // alone.
        EXPECT_NEAR(Scr_Hero::m_CurrHP, Scr_Logic::us_Hero_HP / 2, 100);
        game().wait(1);
        kill(enemy);
        return static_cast<double>(Scr_Hero::m_CurrHP) / static_cast<double>(Scr_Logic::us_Hero_HP);
    };
    EXPECT_NEAR(suffer(ENEMY_SKILL::Attacker_2), 0.4, 0.01);
    EXPECT_NEAR(suffer(ENEMY_SKILL::Attacker_4), 0.3, 0.01);

    // Taken before the debuffs, so that the losses of 20 percent attack and 20 accuracy can be
    // measured against it.
    const HeroStats healthy = Scr_Logic::stats();
    for (const auto skill : {ENEMY_SKILL::Debuffer_1, ENEMY_SKILL::Debuffer_2, ENEMY_SKILL::Jammer}) suffer(skill);
    EXPECT_EQ(Scr_Logic::us_Hero_ATK, scaled(healthy.attack.total, 0.8f));
    EXPECT_EQ(Scr_Logic::us_Hero_ACC, healthy.accuracy - 20);
    EXPECT_EQ(Scr_Hero::S->m_SturnTime, 5);
}

TEST_F(Battle, PointBulletsHitByTheirMode) {
    using enum Scr_Bullet::NONETARGET_INFO;
    begin_duels({"0", "0", "0", "99"});
    std::vector<Scr_Enemy*> row;
    for (const float x : {3.0f, 5.0f, 7.0f}) {
        Scr_Enemy& enemy = *row.emplace_back(&meet(ENEMY_SKILL::Attacker_1));
        enemy.object().position = {x, 0, 0};
        // Frozen enemies keep their places at x = 3, 5 and 7, in line with the shot.
        enemy.m_IsFrozen = true;
    }
    const auto losses = [&](Scr_Bullet::NONETARGET_INFO mode, const BulletTraits& traits) {
        // Everyone is restored before each shot, so a loss belongs to that shot alone. A bullet of
        // 200 against a defence of 100 takes 100.
        for (Scr_Enemy* enemy : row) enemy->m_CurrHP = 1000;
        spawn_bullet(bullet_prefab(traits), {}).SetBulletNonTarget(Scr_Hero::S->object(), {200}, {7, 0, 0}, mode);
        game().wait(2);
        return std::array{1000 - row[0]->m_CurrHP, 1000 - row[1]->m_CurrHP, 1000 - row[2]->m_CurrHP};
    };
    EXPECT_THAT(losses(ONEBYONE, {}), testing::ElementsAre(100, 0, 0));
    EXPECT_THAT(losses(ONEBYMULTI, {}), testing::ElementsAre(100, 100, 100));
    // The bullet itself hits nobody on its way. The box of 4 around its end at x = 7 reaches from
    // 5 to 9, and so takes in the second and third enemies but not the first.
    EXPECT_THAT(losses(NONE, {.end_effect = bullet_prefab({.box = Vec2(4)})}), testing::ElementsAre(0, 100, 100));
    EXPECT_TRUE(stage().m_SpawnBulletList.empty());
}

}  // namespace
