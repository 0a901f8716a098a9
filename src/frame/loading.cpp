/*
 * Covers a change of scene with a tip and a gauge while the target named in us_MoveSceneName
 * loads, held back until it is ready to be activated. A second component shows the message of a
 * run that has ended and lets the player quit.
 */
#include "frame/loading.h"

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/host/device.h"
#include "frame/data.h"
#include "frame/sound.h"
#include "stage/time_manager.h"

namespace {

constexpr float kReady = 0.9f;

// They hold the bags and bonuses that the battle and the editor read, and start in this order.
std::vector<std::string> residents_of(Scene_Name target) {
    using enum Scene_Name;
    std::vector<std::string> names;
    // Other targets load alone, without residents.
    if (target != Scene_Main && target != Scene_Editor) return names;
    for (const Scene_Name resident :
         {Scene_Spoils, Scene_Rune, Scene_CharEquip, Scene_HeroEquip, Scene_Dictionary, Scene_SkillTest}) {
        names.emplace_back(name_of(resident));
    }
    return names;
}

}  // namespace

void Scr_Loading::OnStart() {
    const bool to_editor = Scr_Data::us_MoveSceneName == Scene_Name::Scene_Editor;
    // The editor's tip has index 10, so the list needs at least eleven entries on that way, or
    // at() throws. A random draw can land on the same tip, and then its picture shows too.
    const int tip = to_editor ? kEditorTip : random_int(0, static_cast<int>(m_TipList.size()));
    m_TipUIList[0]->set_text(m_TipList.at(tip).m_Title);
    m_TipUIList[1]->set_text(m_TipList.at(tip).m_Dis);
    m_ProperTipImage->set_shown(tip == kEditorTip);
    Scr_Sound::StopBgm();
    m_LoadGuageImage->fill = 0;
    start(LoadScene());
}

Sequence Scr_Loading::LoadScene() {
    co_await next_frame();
    scenes::load_held(name_of(Scr_Data::us_MoveSceneName), residents_of(Scr_Data::us_MoveSceneName));
    float& fill = m_LoadGuageImage->fill;
    for (float timer = 0; scenes::held_progress() < kReady;) {
        // The blend weight grows by a third each second, so a gauge that lags catches up faster
        // and faster; once it has caught up, the weight starts again from zero. The loop ends on
        // the real progress, not on the gauge, which is why the gauge is filled by hand
        // afterwards.
        timer += frame_time() / 3;
        fill = blend(fill, scenes::held_progress(), timer);
        if (fill >= scenes::held_progress()) timer = 0;
        co_await next_frame();
    }
    fill = 1;
    scenes::activate_held();
}

void Scene_ExceptionCheck::OnStart() {
    m_ExceptionText->set_text(Scr_Data::m_ExceptionCheckMsg);
    Scr_TimeManager::m_IsSavePrevTime = false;
}

void Scene_ExceptionCheck::GameQuit() {
    quit_game();
}
