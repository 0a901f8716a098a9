/*
 * Plays battles in the running game and waits until skills, traps, attacks, potions and level
 * gains show their effect in the live objects. Slots, unlocks and the formation are written to the
 * saved data first, then begin() enters the main scene and waits for the battle to run. The
 * table-driven tests describe each expected effect as a Check, a closure that looks up the current
 * GameManager or hero when it is called, so it can be built before the scene it will judge.
 * expect_in_battle() polls such a Check once a frame and renews the timer and the hero's health,
 * so that the battle lasts long enough.
 */
#include "engine/anim/skeleton.h"
#include "stage/enemy.h"
#include "stage/game_manager.h"
#include "stage/hero_logic.h"
#include "stage/road_trap.h"
#include "units/hero.h"
#include "units/mercenary.h"
#include "units/targeting.h"
#include "units/units_test.h"

namespace {

using enum PieceType;
using Check = std::function<bool()>;

// The shares given to hurt() are fractions of this number: 0.05 asks for a loss of more than
// 50,000. expect_in_battle() gives it to the enemies it finds, so results do not depend on the
// stage's own health values.
constexpr std::int64_t kEnemyHp = 1'000'000;

// The enemies must meet the condition at the same moment; they are not added up over frames. The
// predicate is captured by value, because the closure outlives this call.
Check enemies(int at_least, std::function<bool(const Scr_Enemy&)> are) {
    return [=] {
        return std::ranges::count_if(GameManager::S->m_SpawnEnemyList, [&](const auto& e) { return are(*e); }) >=
               at_least;
    };
}

// The comparison is strict, so with the default share of 0 an unhurt enemy does not count but a
// loss of one point does.
Check hurt(int at_least, double share = 0) {
    return enemies(at_least,
                   [=](const Scr_Enemy& e) { return static_cast<double>(e.m_Hp - e.m_CurrHP) > share * kEnemyHp; });
}

// Buff and lost health must be found on the same enemy in the same call, so a debuff that does no
// damage would not pass.
Check debuffed(int at_least, CHAR_NAME by) {
    return enemies(at_least, [=](const Scr_Enemy& e) { return e.BuffCheck(buff_id(by)) && e.m_CurrHP < e.m_Hp; });
}

bool stunned(const Scr_Enemy& enemy) {
    return enemy.m_SturnTime > 0;
}

// Thrown to the first point of its road, from far along it.
Check thrown_back() {
    // The set remembers enemies between calls, so this Check has to run every frame: one that
    // starts late misses the walk below x = 8 and never accepts the jump beyond 10. The gap
    // between the two marks keeps small movements from counting as a throw. The pointers serve
    // only as identities and are not followed.
    return [walked = std::set<const Scr_Enemy*>()]() mutable {
        for (const Ref<Scr_Enemy>& enemy : living_enemies()) {
            if (enemy->object().position.x < 8) walked.insert(enemy.get());
            if (enemy->object().position.x > 10 && walked.contains(enemy.get())) return true;
        }
        return false;
    };
}

// Looked up anew at each call, since the tests enter the scene again for each case. The formations
// place one mercenary, and at() throws if there is none.
Scr_Char& mercenary() {
    return *GameManager::S->m_SpawnCharList.at(0);
}

class UnitsInBattle : public UnitsTest {
protected:
    void begin(const Formation& formation = {}) {
        enter(Scene_Name::Scene_Main, formation);
        ASSERT_TRUE(within(10, GameManager::IsRunning));
    }

    // Nobody dies and no time runs out, until the look has been seen and the effect has held.
    void expect_in_battle(const std::string& look, Check effect, const std::function<void()>& each_frame) {
        // Two separate latches, because the look and the effect need not fall in the same frame: a
        // flash may be gone before the damage is counted.
        bool seen = false, held = false;
        within(120, [&] {
            GameManager::S->m_CurrTimer = 60;
            for (const Ref<Scr_Enemy>& enemy : living_enemies()) {
                // Only an enemy with another maximum is filled up, which is the case once after it
                // appears. Doing this every frame would wipe out the damage that hurt() measures.
                if (enemy->m_Hp != kEnemyHp) enemy->m_Hp = enemy->m_CurrHP = kEnemyHp;
            }
            // Runs before the look and the effect are examined, so a stun or a charge set here is
            // in place for the frame that follows.
            each_frame();
            for (const Ref<Skeleton>& model : scenes::active().root().find_all<Skeleton>()) {
                seen |= model->object().is_visible() && model->model_name() == "fx/" + look;
            }
            // The |= does not short-circuit, so the effect is called even after it has held once.
            // Checks with a memory, such as thrown_back(), rely on seeing every frame.
            held |= effect();
            // Comes after the effect on purpose: the healing skill is recognised by health above
            // one half, and resetting it earlier would hide the healing. It also undoes the damage
            // the hero took in the last frame.
            Scr_Hero::m_CurrHP = Scr_Logic::us_Hero_HP / 2;
            return seen && held;
        });
        EXPECT_TRUE(seen) << look;
        EXPECT_TRUE(held) << look;
    }

    // Used as a per-frame callback, so the stun is renewed long before it can run out and the hero
    // adds no damage of his own.
    static void stun_hero() { Scr_Hero::S->SetSturn(1); }
};

// An active skill is kept ready, so that no normal attack is ever made and all damage is the skill's.
TEST_F(UnitsInBattle, EveryHeroSkillTakesEffect) {
    using enum HERO_SKILL;
    begin();
    // Taken in a running battle before any case has chosen its skill, as the baseline for the
    // three aura cases.
    const HeroStats plain = Scr_Logic::stats();
    const auto now = Scr_Logic::stats;
    // Each row holds the slot, the skill put into it, the effect model to look for and the Check.
    // The counts tell the skills apart: a single arrow has to hurt one enemy, the bouncing one
    // eight. SKILL_12 needs a loss above 90,000 and a stunned enemy in the same frame, though not
    // necessarily on the same enemy.
    const std::vector<std::tuple<int, HERO_SKILL, std::string, Check>> cases{
        {0, SKILL_1, "hero_power_arrow", hurt(1)},
        {0, SKILL_2, "hero_bomb_burst", hurt(2)},
        {0, SKILL_9, "hero_echo_flash", hurt(1)},
        {1, SKILL_3, "hero_volley_arrow", hurt(4)},
        {1, SKILL_4, "hero_heal_orb", [] { return hurt(1)() && Scr_Hero::m_CurrHP > Scr_Logic::us_Hero_HP / 2; }},
        {1, SKILL_10, "hero_bounce_arrow", hurt(8)},
        {2, SKILL_5, "hero_haste_aura", [&] { return now().interval < plain.interval - 0.2f; }},
        {2, SKILL_11, "hero_frenzy_aura",
         [&] { return now().interval == 0.2f && now().attack.total < plain.attack.total; }},
        {2, SKILL_6, "hero_focus_aura", [&] { return now().critical_damage > plain.critical_damage; }},
        {3, SKILL_7, "hero_pierce_hit", hurt(2)},
        {3, SKILL_8, "hero_missile_burst", hurt(3)},
        {3, SKILL_12, "hero_shock_flash", [] { return hurt(1, 0.09)() && enemies(1, stunned)(); }},
    };
    for (const auto& [slot, skill, look, effect] : cases) {
        // The other slots are emptied, so that no second skill can cause the effect. This has to
        // happen before begin().
        SaveModel::s_HeroSkill_Slot_VALUE.fill(-1);
        SaveModel::s_HeroSkill_Slot_VALUE[slot] = index_of(skill);
        begin();
        SKILL_CLASS& charge = Scr_Hero::S->m_HeroSkillInfoList[index_of(skill)];
        // A skill with a maximum count of 0 has no charge to fill and is kept unready; setting the
        // flag for it would claim a charge it does not use.
        expect_in_battle(look, effect, [&] { charge.m_IsSkillReady = charge.m_HeroSkillMaxCount > 0; });
    }
}

// Likewise, with the hero stunned.
TEST_F(UnitsInBattle, EveryMercenarySkillTakesEffect) {
    using enum CHAR_NAME;
    // These are the mercenary's stats as stats_of() gives them, compared with the fields of the
    // live unit, so the difference is what the aura adds.
    const auto plain = [] { return Scr_Char::stats_of(mercenary().m_CharName); };
    const Check stronger = [&] { return mercenary().m_Char_ATK > plain().m_Char_ATK; };
    // A smaller value means faster here, hence the reversed comparison.
    const Check faster = [&] { return mercenary().m_Char_ATS < plain().m_Char_ATS; };
    const Check keener = [&] { return mercenary().m_Char_CriRate == plain().m_Char_CriRate + 30; };
    const Check two_shots_at_once = [] {
        return std::ranges::count_if(GameManager::S->m_SpawnBulletList, [](const Ref<Object>& bullet) {
                   // The size is tested first, so that [0] is not read on a bullet without a
                   // model. Exactly two such bullets must be in flight at once; one, or three,
                   // would not do.
                   return bullet->find_all<Skeleton>().size() == 1 &&
                          bullet->find_all<Skeleton>()[0]->model_name() == "fx/eloon_shot";
               }) == 2;
    };
    // The last row accepts an enemy left with exactly 1 health, which from a start of 1,000,000
    // can hardly come from ordinary hits.
    const std::vector<std::tuple<CHAR_NAME, int, std::string, Check>> cases{
        {Adel, 1, "adel_ice_rain", hurt(1)},
        {Adel, 2, "adel_frost_aura", stronger},
        {Adolph, 1, "adolph_smash", hurt(2)},
        {Adolph, 2, "adolph_rage_aura", faster},
        {Aurora, 1, "aurora_blade_storm", hurt(2)},
        {Aurora, 2, "aurora_keen_aura", keener},
        {Basil, 1, "basil_whirlwind", thrown_back()},
        {Basil, 2, "basil_weaken", debuffed(10, Basil)},
        {Dalf, 1, "dalf_rockfall", hurt(1)},
        {Dalf, 2, "dalf_fire_pillar", hurt(1)},
        {Dino, 1, "dino_cross_cut", hurt(1, 0.05)},
        {Dino, 2, "dino_shadow_claws", hurt(5, 0.02)},
        {Elly, 1, "elly_anthem_aura", stronger},
        {Elly, 2, "elly_discord", debuffed(5, Elly)},
        {Eloon, 1, "eloon_shot", enemies(1, stunned)},
        {Eloon, 2, "eloon_shot", two_shots_at_once},
        {Elsha, 1, "elsha_leaf_arrow", hurt(4)},
        {Elsha, 2, "elsha_wind_aura", faster},
        {Floria, 1, "floria_fireball_burst", hurt(1)},
        {Floria, 2, "floria_scorch", debuffed(7, Floria)},
        {Gily, 1, "gily_orb", hurt(5)},
        {Gily, 2, "gily_clock_aura", faster},
        {Irin, 1, "irin_holy_burst", hurt(1)},
        {Irin, 2, "irin_judgement", enemies(1, [](const Scr_Enemy& e) { return e.m_CurrHP == 1; })},
    };
    for (const auto& [name, number, look, effect] : cases) {
        // 0 keeps the second skill locked while the first is tried, 1 opens it for the second.
        SaveModel::s_CharSkillUnLock_2 = number - 1;
        begin({{CharType, index_of(name), {1, name == Basil && number == 1 ? 2 : 0}}});
        Scr_Char::Skill& skill = number == 1 ? mercenary().m_Skill1 : mercenary().m_Skill2;
        expect_in_battle(look, effect, [&] {
            stun_hero();
            // The counter runs upwards, so setting it to the maximum makes the skill due again in
            // every frame.
            skill.cool_time = skill.max_cool_time;
        });
    }
}

TEST_F(UnitsInBattle, NormalAttacksChargeTheSkills) {
    begin({{CharType, index_of(CHAR_NAME::Adel), {2, 1}}});
    expect_in_battle(
        "hero_power_arrow", [&] { return heard("HeroSkill1") == 1; }, [] {});
    // One attack sound per point of charge: the skill must fire after exactly the maximum count of
    // attacks, and the loop must end before the hero attacks again.
    EXPECT_EQ(heard("HeroAttack"), Scr_Hero::S->m_HeroSkillInfoList[0].m_HeroSkillMaxCount);

    // Goes on in the same battle, so the mercenary's attacks made during the first wait count as
    // well.
    expect_in_battle(
        "adel_ice_rain", [&] { return heard("AdelSkill1") == 1; }, [] {});
    EXPECT_EQ(heard("AdelAtk"), mercenary().m_Skill1.max_cool_time);
    EXPECT_EQ(mercenary().m_Skill2.cool_time, 0);  // until the trial is complete
}

TEST_F(UnitsInBattle, EveryTrapTakesEffect) {
    using enum TRAP1_NAME;
    const Check pulled = enemies(3, [](const Scr_Enemy& e) {
        // Cell 1_4 lies one row and one column from the trap's anchor at 2_3. Three enemies must
        // be gathered and stunned there together, so enemies merely walking past do not pass.
        return flat_distance(e.object().position, {Cell{1, 4}.x(), Cell{1, 4}.y()}) < 1.6f && stunned(e);
    });
    // Pointers to members serve as predicates: is_dead is called, m_IsFrozen is simply read. WIND
    // must take more than 290,000 and THORN more than 70,000 from one enemy.
    const std::vector<std::tuple<TRAP1_NAME, std::string, Check>> cases{
        {SLOW, "state_slow", enemies(1, [](const Scr_Enemy& e) { return e.BuffCheck(buff_id(SLOW)); })},
        {DEATH, "trap_death", enemies(1, &Scr_Enemy::is_dead)},
        {FROZEN, "trap_frozen", enemies(1, &Scr_Enemy::m_IsFrozen)},
        {WIND, "trap_wind", hurt(1, 0.29)},
        {THORN, "trap_thorn", hurt(1, 0.07)},
        {PULL, "trap_pull", pulled},
        {SUNCLOCK, "state_sun", [] { return Scr_Hero::S->BuffCheck(buff_id(SUNCLOCK)); }},
        {KNOCK_BACK, "trap_knock_back", thrown_back()},
    };
    for (const auto& [name, look, effect] : cases) {
        begin({{Trap_1_Type, index_of(name), {2, 3}}});
        expect_in_battle(look, effect, [] {
            stun_hero();
            // With a million health hardly any enemy would die, so kills are credited to the trap
            // by hand in each frame.
            GameManager::S->m_SpawnTrap1List.at(0)->AddKillCount();
        });
    }
}

TEST_F(UnitsInBattle, TheIceLetsGoAfterThreeSecondsAndSurvivesAReset) {
    begin({{Trap_1_Type, index_of(TRAP1_NAME::FROZEN), {2, 5}}});
    const Check any_frozen = enemies(1, &Scr_Enemy::m_IsFrozen);
    expect_in_battle("trap_frozen", any_frozen, stun_hero);
    // Counted from the moment the ice was seen: 2.8 seconds is just before the end, and 0.4 more
    // makes 3.2, just after it.
    game().wait(2.8f);
    EXPECT_TRUE(any_frozen());
    game().wait(0.4f);
    EXPECT_FALSE(any_frozen());

    expect_in_battle("trap_frozen", any_frozen, stun_hero);
    GameManager::S->Stage_Fail();  // removes the enemies under the trap, without their leaving it
    EXPECT_TRUE(within(10, GameManager::IsRunning));
}

TEST_F(UnitsInBattle, PotionsAreDrunkOneByOneUpToTheThreshold) {
    begin();
    // At 45 percent the hero is below the 70 percent line that setting 3 stands for, and far
    // enough below to need several potions.
    const auto wound = [] { Scr_Hero::m_CurrHP = Scr_Logic::us_Hero_HP * 45 / 100; };
    const int potions = SaveModel::s_Potion_VALUE;
    wound();
    game().wait(0.5f);
    EXPECT_EQ(SaveModel::s_Potion_VALUE, potions);

    SaveModel::s_IsPotionAuto = 1;
    SaveModel::s_PotionAutoCheckVal = 3;
    // Long enough for one potion but not for a second, which shows the pause between them. After
    // another second the count stops at three, because the hero has then reached the line.
    game().wait(0.15f);
    EXPECT_EQ(SaveModel::s_Potion_VALUE, potions - 1);
    game().wait(1);
    EXPECT_EQ(SaveModel::s_Potion_VALUE, potions - 3);

    // 9 is outside the usable settings: no potion is drunk however low the health, and the tap
    // must leave the value as it is.
    SaveModel::s_PotionAutoCheckVal = 9;
    wound();
    play("tap potion\nsee \"자동 포션 ON\"\nwait 0.5\nexpect s_PotionAutoCheckVal == 9");
    EXPECT_EQ(SaveModel::s_Potion_VALUE, potions - 3);
}

TEST_F(UnitsInBattle, InfoBarsFollowTheOptionOffAndOn) {
    begin({{CharType, 0, {2, 1}}});
    const auto bar = [] { return mercenary().object().child("CharInfoBar").find_all<WorldText>().at(0); };
    for (const int option : {1, 0, 1}) {
        SaveModel::s_Option_ShowCharInfo_Check = option;
        // Changing a stat in every round, also while the bar is hidden, makes sure that the text
        // checked at the end is current and not left from the first showing.
        SaveModel::s_Hero_STAT_Con_VALUE += 1000;
        game().wait(0.3f);
        EXPECT_EQ(bar()->object().is_visible(), option == 1);
    }
    EXPECT_EQ(bar()->text(), grouped_text(mercenary().m_Char_ATK));
}

// The panel and the skill icons may come to a hero whose skills are not read yet: they leave the slots as they are.
TEST_F(UnitsInBattle, TheSkillDisplaysWaitForTheHerosRecords) {
    begin();
    stun_hero();
    game().wait(1);  // until no turn of the hero is left running
    std::vector<SKILL_CLASS> records = std::exchange(Scr_Hero::S->m_HeroSkillInfoList, {});
    // Stunned again, since the wait may have used up the first stun. A hero who acted now would
    // reach into the empty list.
    stun_hero();
    frames(3);
    Scr_Hero::S->m_HeroSkillInfoList = std::move(records);
    play("wait 0.1\nsee \"Lv.10\\n 해금\"");
}

TEST_F(UnitsInBattle, TheBoosterRunsForItsKills) {
    begin();
    const HeroStats plain = Scr_Logic::stats();
    SaveModel::s_IsHeroBooster = 1;
    frames(2);
    EXPECT_EQ(Scr_Logic::stats().experience_percent, plain.experience_percent + 100);
    EXPECT_EQ(Scr_Logic::stats().gold, plain.gold + 4);

    // Sets the kill count straight to the value at which the booster ends.
    SaveModel::s_HeroBoosterCurrCount = 500000;
    frames(3);  // the record follows a frame after the booster ends
    EXPECT_EQ(SaveModel::s_IsHeroBooster, 0);
    EXPECT_EQ(SaveModel::s_HeroBoosterCurrCount, 0);
    EXPECT_EQ(Scr_Logic::stats().experience_percent, plain.experience_percent);

    SaveModel::s_IsHeroBooster = 2;  // off, like every value but 1, and its count stays
    SaveModel::s_HeroBoosterCurrCount = 600000;
    frames(2);
    EXPECT_EQ(SaveModel::s_HeroBoosterCurrCount, 600000);
    EXPECT_EQ(Scr_Logic::stats().gold, plain.gold);
}

// Each threshold crossed is a level of its own; past the table's end its last threshold repeats, also for a hero
// that is made at such a level.
TEST_F(UnitsInBattle, ExperienceCrossesOneThresholdAtATime) {
    const Table thresholds = Scr_CsvReader::Read(CSVLIST::HeroLevelExp);
    // Starts once at the bottom of the table and once 100 levels past its last key, where each of
    // the three steps costs the last threshold.
    for (const std::int64_t from : {std::int64_t{1}, thresholds.back().key_int64() + 100}) {
        SaveModel::s_Hero_Lv_VALUE = from;
        SaveModel::s_Hero_Exp_VALUE = 0;
        begin();
        // With a bonus on experience, the amount added below would grow and the remainder would no
        // longer be 1.
        ASSERT_EQ(Scr_Logic::us_AddExp, 0);
        const std::int64_t points = SaveModel::s_Hero_StatPoint_VALUE;
        const int fanfares = heard("LevelUp");
        std::int64_t needed = 0;
        // Sums the cost of three levels one by one. With one point more, the hero must rise
        // exactly three levels and keep 1 point; two stat points per level make the 6 expected
        // below.
        for (std::int64_t level = from; level < from + 3; ++level) needed += exp_to_next_level(thresholds, level);

        // Nearly dead, so that the refill on levelling up can be seen.
        Scr_Hero::m_CurrHP = 1;
        Scr_Hero::S->AddEXP(needed + 1);
        EXPECT_EQ(SaveModel::s_Hero_Lv_VALUE, from + 3);
        EXPECT_EQ(SaveModel::s_Hero_Exp_VALUE, 1);
        EXPECT_EQ(SaveModel::s_Hero_StatPoint_VALUE, points + 6);
        EXPECT_EQ(Scr_Hero::m_CurrHP, Scr_Logic::us_Hero_HP);
        frames();
        EXPECT_EQ(heard("LevelUp") - fanfares, 3);
    }
}

}  // namespace
