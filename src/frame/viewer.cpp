/*
 * Holds two tools for looking at unit models, one called from outside and one driven by keys, and
 * a label that shows the drawing time. Both tools add a ViewUnit to each object in their list and
 * pass every change on to all of them.
 */
#include "engine/core/text.h"
#include "engine/host/device.h"
#include "engine/host/input.h"
#include "frame/developer.h"
#include "frame/single.h"
#include "online/server_manager.h"

void ViewScene::OnStart() {
    for (const Ref<Object>& unit : m_list) m_unitList.emplace_back(unit->add<ViewUnit>());
}

void ViewScene::SetAnimation(UNIT_ANIMATION animation) {
    for (const Ref<ViewUnit>& unit : m_unitList) unit->SetAnimation(animation, false);
}

void ViewScene::ChangeSkin(const std::string& skin) {
    for (const Ref<ViewUnit>& unit : m_unitList) unit->ChangeSkin(skin);
    SetAnimation(UNIT_ANIMATION::idle);
}

void UnitManager::OnCreate() {
    for (const Ref<Object>& unit : m_UnitList) p_UnitViewList.emplace_back(unit->add<ViewUnit>());
}

void UnitManager::OnFrame() {
    // A key's position is the number used: W, at 1, plays the animation with value 1, while 2,
    // also at 1, picks the skin "p2".
    constexpr std::string_view kAnimationKeys = "QWERT", kSkinKeys = "12345";
    const std::string_view keys = m_TestCase == TEST_CASE::ANIM ? kAnimationKeys : kSkinKeys;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!input().key_pressed(keys.substr(i, 1))) continue;
        for (const Ref<ViewUnit>& unit : p_UnitViewList) {
            m_TestCase == TEST_CASE::ANIM ? unit->SetAnimation(static_cast<UNIT_ANIMATION>(i), false)
                                          : unit->ChangeSkin(fmt::format("p{}", i + 1));
        }
    }
}

void Frame::OnCreate() {
    become_single(*this);
}

void Frame::OnFrame() {
    m_Label->set_shown(Scr_ServerManager::m_IsTestVersion);
    if (!m_Label->is_shown()) return;
    // Moves a tenth of the way to the newest time, which steadies the figure: from 0.016 s, a draw
    // of 0.026 s gives 0.017 s, shown as 17.0 ms (59 fps).
    deltaTime += (device().seconds_per_draw - deltaTime) * 0.1f;
    m_Label->set_text(fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000, 1 / deltaTime));
}
