/*
 * Builds the trap screen: a two-column list of buttons, with a panel beside it for the details of
 * one trap. Text and picture of the buttons are set here, while the detail widgets start without
 * content and are handed to Scene_Trap through its fields. A tap on a button reaches the component
 * through SwitchMenu.
 */
#include "frame/scenes/asset_bar_view.h"
#include "growth/model/pictures.h"
#include "growth/trap_screen.h"
#include "stage/model/trap_names.h"

namespace {

using namespace theme;

void build_traps(Scene& scene) {
    auto& traps = scene.add<Scene_Trap>();
    const auto screen = kit::screen(scene, "함정", "menu/trap");
    close_by_unloading(screen, Scene_Name::Scene_Trap);

    const auto list = screen.body.panel().grow().grid(2, Vec2(kAuto), 14).named("traps").grow().justify(Align::Stretch);
    // The buttons come from the enum, so a trap added there also needs its row in TranInfoList and
    // an "icon/trap_" picture.
    for (const TRAP1_NAME trap : members_of<TRAP1_NAME>()) {
        const auto button = list.tile(std::to_string(index_of(trap)), kPlainButton).across().gap(kPadding);
        button->icon = button.icon("icon/trap_" + picture_word(trap), kSlot);
        button->label = button.label(row_of(traps.TranInfoList, trap).m_Key, kLargeText).left().grow();
        // The tap carries index_of(trap), the number that also names the tile, not the button's
        // place in m_Buttons.
        traps.m_Buttons.push_back(button.on_tap(traps, &Scene_Trap::SwitchMenu, index_of(trap)));
    }

    const auto details = screen.body.panel().grow();
    traps.m_TrapName = details.label({}, kTitleText).color(kGold);
    const auto stage = details.well().grow().pad(kPadding);
    traps.m_TrapImage = stage.image().grow();
    traps.m_TrapDis = stage.paragraph().height(60);
    const auto card = details.card();
    traps.m_TrapOpen = card.stat_row("해금 레벨", "ui/unlock");
    traps.m_TrapCost = card.stat_row("배치 코스트", "menu/formation");
    traps.m_TrapSize = card.stat_row("크기", "stat/range");
    traps.m_TrapCoolTime = card.stat_row("쿨타임", "ui/clock");
}

const SceneEntry kEntry{"Scene_Trap", build_traps};

}  // namespace
