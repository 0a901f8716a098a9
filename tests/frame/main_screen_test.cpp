/*
 * Tests the main screen and the parts of the frame around it: badges, power saving, the way to the
 * editor, locked stages, sound, damage numbers and unit animation. MainScreen starts each test as
 * a new player past the early lessons, while FrameParts tests launch a bare scene of their own.
 * The FrameRules tests call plain functions and need no game. Sounds are counted with heard(),
 * mostly as a difference from an earlier count.
 */
#include "frame/canvas_fit.h"
#include "frame/data.h"
#include "frame/font_manager.h"
#include "frame/model/level_up.h"
#include "frame/model/profile.h"
#include "frame/options.h"
#include "frame/sound.h"
#include "frame/view_unit.h"
#include "stage/time_manager.h"
#include "support/game_test.h"

namespace {

class MainScreen : public GameTest {
protected:
    // A test that needs the lesson at its beginning sets s_IsGameTutorial back to 0 itself.
    void SetUp() override { play("include lib/new_player.play\nset s_IsGameTutorial 23\nwait 0.1"); }

    // The button is searched for below the given parent, so the hud and the events menu can be
    // asked separately.
    static bool dot_on(std::string_view parent, std::string_view button) {
        return scenes::active().root().descendant(parent)->descendant(button)->child("badge").is_shown();
    }
};

using FrameParts = GameTest;

// Finished numbers are hidden and kept as children for reuse, so only those shown are counted.
int numbers_showing() {
    return static_cast<int>(std::ranges::count_if(Scr_FontManager::S->object().children(), &Object::is_shown));
}

}  // namespace

TEST_F(MainScreen, BadgesFollowTheClockAndAreSummedWhileTheirMenuIsClosed) {
    // The event button on the hud is lit because the login entry in its closed menu is.
    EXPECT_TRUE(dot_on("hud", "hero") && dot_on("hud", "event") && dot_on("events", "login"));
    EXPECT_FALSE(dot_on("events", "roulette") || dot_on("hud", "shop"));

    // These times put out every event badge, one of them with about a minute left to run.
    play(R"(set s_LoginEvent_Day8 "2026-03-02 01:00:00"
            set s_Event_BlueMarvelPrevTime "2026-03-02 04:01:00"
            set s_Event_DestinyPrevTime "2026-03-02 11:00:00"
            set s_Donate_PrevTime "2026-03-02 11:59:00"
            wait 0.1)");
    EXPECT_FALSE(dot_on("hud", "event"));
    // The badge must come back from the passing of time alone, with no tap and no value set.
    play("wait 62");
    EXPECT_TRUE(dot_on("events", "board") && dot_on("hud", "event"));
    play("set s_LoginEvent_Day8 \"2026-02-02 01:00:00\"\nwait 0.1");
    EXPECT_TRUE(dot_on("events", "login")) << "the same day of another month is another day";
}

TEST_F(MainScreen, OnlyADragOverHalfTheWidthLeavesPowerSaving) {
    // The drag covers 640 of the 1280 units of width, exactly half, which is not enough. The last
    // one covers 641.
    play("tap options\ntap power_saving\ndrag 100,300 740,300");
    EXPECT_TRUE(Scr_Option::S);
    // The drag ends at 1270 and the tap is at 10. Joined together they would look like a drag of
    // 1190 and leave the mode.
    play("drag 1200,300 1270,300\ntap 10,300");
    EXPECT_TRUE(Scr_Option::S) << "a tap must not be joined to the end of an earlier drag";
    play("drag 100,300 741,300");
    EXPECT_FALSE(Scr_Option::S);
}

TEST_F(MainScreen, TheEditorButtonWaitsForTheClockAndTheEditorBringsTheResidentScreens) {
    Scr_Data::s_IsGameTutorial = 0;
    // Until the server's time has been confirmed, the tap must do nothing: no sound, no step of
    // the lesson, no change of scene.
    Scr_TimeManager::m_IsServerTimeCheck = false;
    const int clicks = heard("ButtonSound");
    play("tap formation\nwait 0.5");
    EXPECT_EQ(heard("ButtonSound"), clicks);
    EXPECT_EQ(Scr_Data::s_IsGameTutorial, 0);
    EXPECT_EQ(scenes::active().name(), "Scene_Main");

    Scr_TimeManager::m_IsServerTimeCheck = true;
    play("tap formation\nuntil \"배치 완료\"");
    // Entering the editor is what moves the lesson from 0 to 1.
    EXPECT_EQ(Scr_Data::s_IsGameTutorial, 1);
    EXPECT_EQ(scenes::active().name(), "Scene_Editor");
    // These scenes are loaded beside the editor and not in its place, while the main scene has to
    // go.
    for (const char* resident :
         {"Scene_Spoils", "Scene_Rune", "Scene_CharEquip", "Scene_HeroEquip", "Scene_Dictionary", "Scene_SkillTest"}) {
        EXPECT_TRUE(scenes::is_loaded(resident)) << resident;
    }
    EXPECT_FALSE(scenes::is_loaded("Scene_Main"));
}

TEST_F(MainScreen, ALockedStageRowAnswersTheTapButMovesNothing) {
    play("tap chapter\ntap chapters/0");
    // Counted before the tap, since opening the chapter has already made sounds.
    const int refusals = heard("Falt"), clicks = heard("ButtonSound");
    play("tap stages/1/lock");
    EXPECT_EQ(heard("Falt"), refusals + 1) << "too few scrolls are refused before the lock is looked at";
    // With five scrolls the first check passes and the lock decides: the tap is heard, but no
    // scroll is spent, the stage stays the same and no move is counted.
    play("set s_MoveScroll 5\ntap stages/1/lock\nwait 0.5");
    EXPECT_EQ(heard("ButtonSound"), clicks + 1);
    EXPECT_EQ(Scr_Data::s_MoveScroll, 5);
    EXPECT_EQ(Scr_Data::s_NormalStage_VALUE[0], 1);
    EXPECT_EQ(Scr_Data::s_BigData_UseMoveStage, 0);
}

TEST_F(MainScreen, ATrackIsNotRestartedWhileItPlays) {
    Scr_Sound::PlayBgm(BGM::Boss);
    Scr_Sound::PlayBgm(BGM::Boss);
    // The second call finds the track already playing and must not start it again. After StopBgm
    // the same call has to.
    EXPECT_EQ(heard("Boss"), 1);
    Scr_Sound::StopBgm();
    Scr_Sound::PlayBgm(BGM::Boss);
    EXPECT_EQ(heard("Boss"), 2);
    EXPECT_EQ(heard("Title"), 1);
}

TEST_F(FrameParts, AUnitShowsFourNumbersAndAReusedOneLivesItsFullTime) {
    launch_scene([](Scene& scene) { scene.add<Scr_FontManager>(); });
    const auto hit = [](Object& unit) {
        Scr_FontManager::S->UseFontManager(12345, Scr_FontManager::FontStyle::Skill, unit);
    };
    Object& unit = scenes::active().add_object("unit");
    // Six hits on one unit, of which only four may show a number at once.
    for (int i = 0; i < 6; ++i) hit(unit);
    EXPECT_EQ(numbers_showing(), 4);

    play("wait 1");
    // Each hit is on a unit of its own, so the limit of four does not apply. They come one second
    // after the first hits, whose animations are still to end.
    for (int i = 0; i < 100; ++i) hit(scenes::active().add_object("another"));
    play("wait 1");
    EXPECT_EQ(numbers_showing(), 100) << "the end of an old animation must not hide the new number";
    play("wait 0.4");
    // The new numbers are 1.4 seconds old here and were still showing at 1 second, so their life
    // ends between the two.
    EXPECT_EQ(numbers_showing(), 0);
}

TEST_F(FrameParts, EveryAnimationFallsBackToIdle) {
    launch_scene([](Scene&) {});
    Object& unit = scenes::active().add_object("unit", {0, 2, 0});
    auto& skeleton = unit.add<Skeleton>("cast/hero", "p1");
    auto& view = unit.add<ViewUnit>();
    // The steps up to ChangeSkin leave a looping clip, a triple speed, an unknown clip name and a
    // new skin behind. None of them may keep the unit from returning to idle.
    view.SetAnimation(UNIT_ANIMATION::walking, true);
    view.ChangeAnimationSpeed(3);
    view.SetAnimation("no such clip", false);
    view.ChangeSkin("e4");
    // Just short of the clip's end at normal speed. Had the speed stayed at 3, the clip would be
    // over after a third of this time and the next check would fail.
    game().wait(skeleton.clip_length() - 0.1f);
    EXPECT_FALSE(view.IsIdle());
    game().wait(0.2f);
    EXPECT_TRUE(view.IsIdle());
    EXPECT_EQ(skeleton.speed, 1);
    // The depth was 0 at the start and has been set from the unit's height of 2.
    EXPECT_EQ(unit.position.z, 10);
}

TEST(FrameRules, AProfileCodeThatNamesNoPictureGivesNone) {
    EXPECT_EQ(profile_picture("0_1"), "portrait/adel_p1");
    EXPECT_EQ(profile_picture("1_25"), "portrait/irin_e4");
    // Missing, non-numeric, negative and out-of-range parts all give no picture, as does a number
    // too large for an int. 0_13 is refused although 1_25 is valid, so the limit depends on the
    // first part.
    for (const char* code : {"", "0", "0_", "0_x", "0_13", "1_26", "0_-1", "2_0", "0_99999999999"}) {
        EXPECT_FALSE(profile_picture(code)) << code;
    }
}

TEST(FrameRules, LevelUpNewsAreNumberedWithoutGaps) {
    // The first line of each text is a header and is left empty. Level 10 unlocks one skill and
    // one trap, in different columns.
    const Table skills = Scr_CsvReader::Parse("\n0,,,,,10"), traps = Scr_CsvReader::Parse("\n0,,,,,,10");
    EXPECT_EQ(level_up_news(9, skills, {}, traps), "1. 스탯 포인트를 2 획득하였습니다.");
    // The empty table between the two gives no line and uses up no number, so the trap is third.
    EXPECT_EQ(level_up_news(10, skills, {}, traps),
              "1. 스탯 포인트를 2 획득하였습니다.\n2. 새로운 스킬을 습득하였습니다.\n3. 새로운 함정을 만나보세요.");
}

TEST(FrameRules, OverlaysMatchTheShapeOfTheScreen) {
    // The ratios are 2.0, about 2.17 and 1.25. The values do not simply rise with the width: the
    // narrowest screen has the highest.
    EXPECT_EQ(CanvasManager::match_for(2160, 1080), 0.1f);
    EXPECT_EQ(CanvasManager::match_for(2340, 1080), 0.3f);
    EXPECT_EQ(CanvasManager::match_for(1250, 1000), 0.5f);
}
