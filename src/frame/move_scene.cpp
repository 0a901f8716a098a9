/*
 * Moves the player between scenes, either by replacing what is loaded or by opening and closing a
 * scene on top of it. Some of these moves also complete a tutorial step, which tutorial::pass
 * ignores unless the player is at that very step.
 */
#include "frame/move_scene.h"

#include "engine/core/scene.h"
#include "frame/data.h"
#include "frame/model/tutorial.h"
#include "frame/sound.h"
#include "stage/game_manager.h"
#include "stage/time_manager.h"

void change_scene(Scene_Name target) {
    // The target must be noted first, because the scene loaded here is the loading screen and not
    // the target.
    Scr_Data::us_MoveSceneName = target;
    scenes::load(kLoadingScene);
}

void Scr_MoveScene::MoveScene() {
    if (!Scr_TimeManager::m_IsServerTimeCheck) return;
    if (scenes::active().name() != name_of(Scene_Name::Scene_Title)) Scr_Sound::PlayEfm(EFM::ButtonSound);
    change_scene(m_MoveSceneName);
}

void Scr_MoveScene::GoEditor(int map_kind) {
    if (!Scr_TimeManager::m_IsServerTimeCheck) return;
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    tutorial::pass(tutorial::OpenEditor);
    Scr_Data::m_EditorGridInfoMainVal = map_kind;
    change_scene(Scene_Name::Scene_Editor);
}

void Scr_MoveScene::AddScene() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    if (m_MoveSceneName == Scene_Name::Scene_Treasure) tutorial::pass(tutorial::LeaveEditor);
    // The stage's cameras go off while another scene lies over it; UnLoadScene turns them on
    // again.
    if (GameManager::S) GameManager::S->ActiveCamList(false);
    scenes::open(name_of(m_MoveSceneName));
}

void Scr_MoveScene::UnLoadScene() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    if (m_MoveSceneName == Scene_Name::Scene_Hero) tutorial::pass(tutorial::CloseHero);
    if (m_MoveSceneName == Scene_Name::Scene_Treasure) tutorial::pass(tutorial::CloseTreasures);
    if (GameManager::S) GameManager::S->ActiveCamList(true);
    Scr_Data::ServerSave();
    scenes::close(name_of(m_MoveSceneName));
}
