/*
 * Runs two popups with one class: the choice popup refreshes its ticket state and records each
 * frame, while the clear popup counts down and leaves the dungeon by itself. Entering and leaving
 * both touch Scr_Data::m_EditorGridInfoMainVal, which GameManager::OnCreate later reads to decide
 * whether a lobby opens again.
 */
#include "stage/battle_popup.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "frame/data.h"
#include "frame/sound.h"
#include "stage/game_manager.h"
#include "stage/model/dungeons.h"

void Scr_BattlePopUp::OnFrame() {
    if (m_Type == POPUP_TYPE::CLEAR && p_WaitTime <= 0) return ExitBattle();
    UI_Update();
    p_WaitTime -= frame_time();
}

void Scr_BattlePopUp::UI_Update() {
    if (m_Type == POPUP_TYPE::CLEAR) {
        // Rounding up keeps the last second visible: 2.1 seconds left shows as 3, and 0.1 as 1.
        return m_RemainTimeText->set_text(
            fmt::format("<color=#FEDB51>{}</color>초 후 메인화면으로 이동합니다.", std::ceil(p_WaitTime)));
    }
    MaterialCounter->set_text(tickets_of(STAGE_TYPE::MATERIAL).held() > 0 ? "<color=#FEDB51>입장 가능</color>"
                                                                          : "<color=#FF5A63>입장 불가</color>");
    // The stored step is one ahead of the record, so a step of 1 shows 0.
    m_BossBestText->set_text(fmt::format("최고기록 : {}", Scr_Data::s_BossStep - 1));
    m_LabyrinthBestText->set_text(fmt::format("최고기록 : {}", Scr_Data::s_LabyrinthStep - 1));
}

void Scr_BattlePopUp::EntranceDungeon(STAGE_TYPE dungeon) {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    Scr_Data::m_EditorGridInfoMainVal = map_kind_of(dungeon);
    scenes::open(name_of(lobby_of(dungeon)));
    hide();
}

void Scr_BattlePopUp::ExitBattle() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    // The mine's one ticket is spent, so there is nothing to go back to its lobby for.
    if (Scr_Data::us_WhatStageType == STAGE_TYPE::MATERIAL) Scr_Data::m_EditorGridInfoMainVal = 0;
    GameManager::LeaveDungeon();
    hide();
}

void Scr_FlashText::OnFrame() {
    constexpr float kRun = 1100;
    float& x = object().position.x;
    // One unit per frame, jumping back to 0 once x has reached -1100.
    x = x <= -kRun ? 0 : x - 1;
}
