/*
 * Lays out the main screen and then lets other builders fill it. The top row, the left column and
 * the bottom bar are made first, gathered in one MainHud with the two popup canvases, and passed
 * to each builder in turn. The main menu also gets the bar itself, and what it returns goes
 * straight to the tutorial guides.
 */
#include "frame/scenes/main_scene.h"

#include "frame/hud_layout.h"
#include "frame/scenes/asset_bar_view.h"
#include "frame/scenes/developer_view.h"
#include "frame/scenes/main_menu_view.h"
#include "frame/scenes/player_popups.h"
#include "frame/scenes/tutorial_view.h"
#include "growth/scenes/vip_popup.h"
#include "online/scenes/main_screen_parts.h"
#include "stage/scenes/battle_scene.h"
#include "units/scenes/hero_hud.h"

namespace {

using namespace theme;

constexpr Shape kHudPanel{kPanel.with_alpha(0.94f), 18, kInk, 3};

void build_main(Scene& scene) {
    const auto canvas = kit::canvas(scene, "hud", order::kHud);
    const auto top = canvas.row(4).at(kit::kTop).span(1, kAuto).pad(kGap).align(Align::Start);
    const auto hero = top.box(kHudPanel).across().pad(9).gap(8);
    const auto portrait = hero.stack().size(72, 72);
    const auto hero_panel = hero.column(3).size(236, 72).centered();
    top.spacer();
    const auto stage_panel = top.box(kHudPanel).width(300).pad(14, 8).gap(4);
    // Spacers on both sides push the hero panel and the tools to the edges, with the stage panel
    // between them.
    top.spacer();
    const auto corner = top.column(0);
    build_asset_bar(corner, 142);
    const auto tools = corner.row(6).justify(Align::End);
    tools.object().add<HudTools>();

    // The hero panel takes 72 plus 9 of padding above and below, 90 in all, and starts kGap down;
    // 108 clears it while kGap stays under 18.
    const auto left_buttons = canvas.column(6).at(kit::kTopLeft, {kGap, 108});
    const auto bar = canvas.box({kScreen}).across().at(kit::kBottom).span(1, kAuto).height(kMenuBarHeight);
    bar.box({kTrim}).at(kit::kTop).span(1, kAuto).height(3);
    const auto skills = bar.row(6);
    // Keeps the skills at the left; the menu row is added to the bar later and lands at the right.
    bar.spacer();

    // Filled by position. Most fields share the type kit::Ui, so a swapped pair would compile and
    // put parts in the wrong place. The hud is local: a builder may use it during its call but
    // must not keep a reference to it.
    const MainHud hud{scene,
                      canvas,
                      portrait,
                      hero_panel,
                      stage_panel,
                      left_buttons,
                      tools,
                      skills,
                      kit::canvas(scene, "popups", order::kHudPopup),
                      kit::canvas(scene, "notices", order::kHudNotice)};
    build_battle(hud);
    build_hero_hud(hud);
    build_profile(hud);
    build_vip_medals(hud);
    build_test_panel(hud);
    // The argument is built first, so the menu buttons exist before the guides that point at them.
    build_tutorial_guides(hud, build_main_menu(hud, bar));
    build_level_up_popup(hud);
    build_chat(hud);
}

const SceneEntry kEntry{"Scene_Main", build_main};

}  // namespace
