// The life of a stage: set up, counted in, run against the clock, and cleared or failed.

#include "engine/core/time.h"
#include "frame/data.h"
#include "frame/main_menu.h"
#include "frame/move_scene.h"
#include "frame/sound.h"
#include "stage/enemy.h"
#include "stage/game_manager.h"
#include "stage/hero_logic.h"
#include "stage/model/dungeons.h"
#include "stage/stage_hud.h"
#include "units/hero.h"
#include "units/hero_panel.h"
#include "units/mercenary.h"

namespace {

constexpr float kPause = 1;  // between the steps of a start or a restart
constexpr float kClearHealing = 0.1f;

}  // namespace

// Leaves at once if there are no roads or a stage is already running. StartStage checks for a
// running stage again, since this sequence waits several times before it gets there.
Sequence GameManager::StageStart(float delay) {
    if (!has_roads() || IsRunning()) co_return;
    co_await seconds(delay);
    SetStage();
    ResetStage(p_Isfirst);
    // The flag is read and cleared in one step, after ResetStage has used it, so only the first
    // start stops the music and fades in.
    if (std::exchange(p_Isfirst, false)) {
        ShowStage();
        co_await m_Hud->Fade(1, 0);
    } else {
        // This has to run before ShowStage, which fills the timer and the counter and would leave
        // nothing to refill.
        co_await m_Hud->CountUp(plan_.enemy_count);
        ShowStage();
        m_Hud->Announce();
    }
    co_await seconds(kPause);
    StartStage();
    OfflineReward();
}

// Every stage's start is a save point.
void GameManager::SetStage() {
    stage_type_ = Scr_Data::us_WhatStageType;
    plan_ = plan_stage(*this, stage_type_);
    m_BackGround->picture = plan_.background;
    m_GameProp = plan_.element;
    m_CurrTimer = plan_.seconds;
    m_CurrKillEnemyCount = plan_.enemy_count;
    // Dungeons are not recorded, so LeaveDungeon can return to the last chapter.
    if (is_chapter(stage_type_)) Scr_Data::s_LastNormalStageType = index_of(stage_type_);
    if (stage_type_ == STAGE_TYPE::LABYRINTH) m_LABYRINTHStageDataList = labyrinth_order(labyrinth_floor());
    Scr_Data::ServerSave();
}

void GameManager::ResetStage(bool stop_music) {
    Scr_MainMenu::S->UI_Start();
    if (stop_music) Scr_Sound::StopBgm();
    // The list is emptied before its objects are destroyed. Bullets linger for a second, while
    // enemies go at once.
    for (const Ref<Object>& bullet : std::exchange(m_SpawnBulletList, {})) bullet->destroy(kPause);
    for (const Ref<Scr_Enemy>& enemy : std::exchange(m_SpawnEnemyList, {})) enemy->object().destroy();
    p_SpawnEnemyIndex = 0;
    m_Hud->m_Timer->label->set_text("");
    p_Hero->DeleteBuff(kEveryBuff);
    for (const Ref<Scr_Char>& mercenary : m_SpawnCharList) {
        mercenary->_isAtackEnemyEnd = true;
        mercenary->DeleteCharBuff();
    }
}

void GameManager::ShowStage() {
    m_Hud->ShowName(plan_.name);
    m_Hud->ShowCount(plan_.enemy_count, plan_.enemy_count);
    m_Hud->m_Timer->set(1);
    if (UI_Hero::S) UI_Hero::S->UpdateStageInfo();
}

void GameManager::StartStage() {
    if (IsRunning()) return;
    m_GameState = GAME_SATE::GAME_START;
    stage_is_over_ = false;
    // The stage type's number doubles as the music's number, so the two enums must stay aligned.
    Scr_Sound::PlayBgm(static_cast<BGM>(stage_type_));
    spawning_ = start(SpawnEnemyCor(m_CurrKillEnemyCount));
}

void GameManager::Stage_Update() {
    if (!IsRunning()) return;
    // The check comes before the subtraction: with 0.01 s left, a frame of 0.016 s shows -0.006,
    // and the next call fails the stage.
    if (m_CurrTimer <= 0) return Stage_Fail();
    m_CurrTimer -= frame_time();
    m_Hud->ShowTime(m_CurrTimer, plan_.seconds);
}

void GameManager::EndStage() {
    m_GameState = GAME_SATE::GAME_READY;
    stage_is_over_ = true;
    // Stage_Clear must call this before it stores the next start in starting_, or that start would
    // be stopped here.
    starting_.stop();
    spawning_.stop();
}

void GameManager::Stage_Clear() {
    p_Hero->DamageActivePercent(false, -kClearHealing, {});  // first, since the hero ignores it between stages
    EndStage();
    if (!is_chapter(stage_type_)) {
        const DungeonReward reward = dungeon_reward(*this, stage_type_, Scr_Data::m_Material_Difficulty);
        reward.pay();
        clear_dungeon_stage(stage_type_);
        Scr_Sound::PlayEfm(EFM::GoodSound);
        return m_Hud->ShowClear(reward);
    }
    const AfterClear next = clear_chapter_stage(stage_type_);
    // The next stage follows without a fade. New scenery passes true, which stops the music and
    // keeps the chapter from being set back.
    starting_ = start(next == AfterClear::NextStage ? StageStart(kPause) : RestartGame(next == AfterClear::NewScenery));
}

void GameManager::Stage_Fail() {
    // Stays true from EndStage until the next StartStage, so a stage fails only once.
    if (stage_is_over_) return;
    Scr_Sound::PlayEfm(EFM::HeroDie);
    Scr_Sound::StopBgm();
    // A give-up needs no telling.
    if (Scr_Hero::m_CurrHP == 0) m_Hud->ShowFailure("영웅이 쓰러졌습니다");
    // If both causes hold, this text replaces the one about the hero.
    if (m_CurrTimer <= 0) m_Hud->ShowFailure("시간이 다 되었습니다");
    EndStage();
    start(RestartGame(false));
}

Sequence GameManager::RestartGame(bool is_clear) {
    const STAGE_TYPE type = Scr_Data::us_WhatStageType;
    if (is_chapter(type) && !is_clear) set_chapter_back(type);
    co_await m_Hud->Fade(0, 1);
    if (!is_chapter(type)) co_return LeaveDungeon();

    // The hero's health and the field are restored while the screen is dark. SetStage reads the
    // stage type anew, so it picks up a chapter that was set back.
    Scr_Hero::m_CurrHP = Scr_Logic::us_Hero_HP;
    ResetStage(is_clear);
    SetStage();
    ShowStage();
    co_await seconds(kPause);
    co_await m_Hud->Fade(1, 0);
    StartStage();
}

void GameManager::LeaveDungeon() {
    Scr_Data::us_WhatStageType = static_cast<STAGE_TYPE>(Scr_Data::s_LastNormalStageType);
    change_scene(Scene_Name::Scene_Main);
}
