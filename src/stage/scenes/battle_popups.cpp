/*
 * Builds the battle's popups and ties them to the objects that run them. The dungeon choice and
 * the speed popup go into the HUD's popups, and the offline earnings, the clear popup and the
 * element guide into its notices. The builders lay out widgets, hand references to them to
 * StageHud, Scr_BattlePopUp or Scr_SppedUp, and connect the buttons to methods of these. Many
 * texts are left empty here, to be filled in through those references.
 */
#include "stage/scenes/battle_popups.h"

#include "frame/scenes/element_chart.h"
#include "frame/scenes/main_scene.h"
#include "frame/sound.h"
#include "kit/screen.h"
#include "stage/battle_popup.h"
#include "stage/model/waves.h"
#include "stage/speed_control.h"
#include "stage/stage_hud.h"

namespace {

using namespace theme;

// The two lines at the foot of a dungeon's tile, returned so that the caller can keep whichever
// one changes later.
struct DungeonTile {
    Ref<Text> record, entry;
};

DungeonTile add_dungeon(const kit::Ui& row, Scr_BattlePopUp& choice, STAGE_TYPE dungeon, const std::string& place,
                        std::string_view title, std::string_view prize) {
    // The whole tile is the button and passes its dungeon on. `place` serves as the tile's name
    // and as part of both picture paths, so a new place needs a picture under chapter/ and under
    // menu/.
    const auto tile = row.tile(place, kPlainButton).grow().on_tap(choice, &Scr_BattlePopUp::EntranceDungeon, dungeon);
    tile.image("chapter/" + place).height(150);
    const auto name = tile.row(6).centered();
    name.icon("menu/" + place, 40);
    name.heading(title);
    tile.note(prize);
    const auto state = tile.well().gap(2);
    // Braces evaluate from left to right, so the record label is made before the entry label and
    // stands first in the well.
    return {state.label(), state.label("입장 가능").color(kGold)};
}

void build_offline_panel(const kit::Ui& notices, StageHud& stage_hud) {
    const auto popup = kit::popup(notices, "offline", "자리를 비운 동안", 540);
    stage_hud.m_OfflineRewardPanel = popup.root;
    // Without the close button, the accept button below is the way out, and it runs ClosePanel.
    popup.close.hidden();
    const auto greeting = popup.body.row().centered();
    greeting.icon("menu/offline", 64);
    greeting.label("용사와 동료들이 길을 지켰습니다.");

    // In the order of the lines of the earnings' text.
    const std::pair<const char*, const char*> lines[] = {
        {"ui/clock", "시간"},      {"reward/gold", "골드"}, {"reward/rune_piece", "룬 조각"},
        {"reward/iron", "철광석"}, {"stat/exp", "경험치"},  {"ui/skull", "처치한 적"}};
    const auto card = popup.body.card();
    // The rows are stored by position, six for the six fields of OfflineEarnings, from the minutes
    // to the kills. A new field needs its own entry in the same place.
    for (const auto& [icon, caption] : lines) stage_hud.m_OfflineRewardLines.push_back(card.stat_row(caption, icon));
    popup.body.main_button("accept", "확인").on_tap(stage_hud, &StageHud::ClosePanel, popup.root);
}

void build_clear_popup(const kit::Ui& notices, StageHud& stage_hud) {
    const auto popup = kit::popup(notices, "clear", "던전 클리어!", 520);
    popup.close.hidden();
    // The component sits on the popup's own root, and its type tells it apart from the dungeon
    // choice, which uses the same class.
    auto& clear = popup.root.object().add<Scr_BattlePopUp>(Scr_BattlePopUp::POPUP_TYPE::CLEAR);
    stage_hud.m_ClearPopUp = clear;

    const auto prize = popup.body.stack().height(190);
    prize.rays(220);
    // The order in the braces is also the order of creation: the icon inside the prize stack, then
    // two labels below it in the body. All three start empty.
    stage_hud.m_Reward = {prize.icon({}, 124).at(kit::kCenter), popup.body.label(),
                          popup.body.label({}, 34).color(kGold)};
    clear.m_RemainTimeText = popup.body.well().label();
    popup.body.main_button("leave", "확인").on_tap(clear, &Scr_BattlePopUp::ExitBattle);
}

void build_element_guide(const kit::Ui& notices, StageHud& stage_hud) {
    const auto popup = kit::popup(notices, "level_guide", "속성을 살펴보세요", 640);
    stage_hud.m_GuidePanel = popup.root;
    popup.close.hidden();
    popup.body.paragraph(
        "5레벨이 되어 새 용병을 고용할 수 있습니다.\n적의 속성을 이기는 용병을 <color=#FEDB51>배치</color>해 보세요.");
    // Uses the shared explanation, so the chart and the percentages are written in one place.
    explain_elements(popup.body);
    popup.body.main_button("accept", "확인").on_tap(stage_hud, &StageHud::ClosePanel, popup.root);
}

}  // namespace

// Appends to the column it is given, so a caller can put its own text first, as the element guide
// does.
void explain_elements(const kit::Ui& column) {
    build_element_chart(column.well().pad(kPadding));
    column.card().pad(kPadding).paragraph(
        "이기는 속성으로 공격하면 피해가 30% 늘고,\n지는 속성으로 공격하면 30% 줄어듭니다.");
}

Ref<Object> build_dungeon_choice(const MainHud& hud) {
    const auto popup = kit::popup(hud.popups, "dungeons", "던전", 880);
    auto& choice = popup.root.object().add<Scr_BattlePopUp>(Scr_BattlePopUp::POPUP_TYPE::CHOICE);
    // The root is captured by value because the handler outlives this function. The popup is
    // hidden, not destroyed, so the references stored in `choice` stay usable.
    const auto close = [root = popup.root] {
        Scr_Sound::PlayEfm(EFM::ButtonSound);
        root->hide();
    };
    popup.close.on_tap(close);
    popup.root.on_tap(close);

    const auto row = popup.body.row(12);
    // Only the record is kept, since the entry line of this tile keeps its fixed text.
    choice.m_BossBestText = add_dungeon(row, choice, STAGE_TYPE::BOSS, "boss", "보스", "유물을 얻습니다").record;
    const DungeonTile mine = add_dungeon(row, choice, STAGE_TYPE::MATERIAL, "mine", "광산", "재료를 캡니다");
    // The mine has no best floor to show, so its first line names the three materials. Its entry
    // line is the one that changes and is kept as the counter, in white instead of gold.
    mine.record->set_text("금 · 룬 · 철");
    mine.entry->color = colors::kWhite;
    choice.MaterialCounter = mine.entry;
    choice.m_LabyrinthBestText =
        add_dungeon(row, choice, STAGE_TYPE::LABYRINTH, "labyrinth", "미궁", "층마다 보상이 다릅니다").record;

    const auto ticker = popup.body.well().height(36);
    // Cuts off whatever part of the 560 wide note reaches beyond the well.
    ticker->clips = true;
    ticker.note("적을 처치하면 입장권이 모입니다. 던전마다 배치를 따로 정할 수 있습니다.")
        .at(kit::kRight)
        .width(560)
        .object()
        .add<Scr_FlashText>();
    return popup.root;
}

void build_speed_control(const MainHud& hud) {
    // The component belongs to the scene, not to the popup, so hiding the popup does not touch the
    // object that opens it again.
    auto& speed = hud.scene.add<Scr_SppedUp>();
    const auto opener =
        hud.tools.price_button("speed", "menu/speed", {}, kPlainButton).size(128, kControl).pad(8, 4, 6, 10);
    speed.m_BtnText = opener.on_tap(speed, &Scr_SppedUp::OpenSpeedUpPopUp)->label;
    speed.m_BtnText->size = kBodyText;

    const auto popup = kit::popup(hud.popups, "speeds", "게임 속도", 680);
    // A tap on the root and the close button share one handler, so both ways of leaving do the
    // same.
    speed.m_SpeedUpPopUp = popup.root.on_tap(speed, &Scr_SppedUp::CloseSpeedUpPopUp);
    popup.close.on_tap(speed, &Scr_SppedUp::CloseSpeedUpPopUp);
    popup.body.label("속도를 올리면 적이 더 자주 나타납니다.");
    const auto row = popup.body.row(12);
    // Steps count from 1, as chosen_speed reads them: step 2 stands for kSpeedSteps[1].
    for (int step = 1; const SpeedStep& offer : kSpeedSteps) {
        const auto tile = row.well().grow().pad(12);
        const auto arrows = tile.row(-26).centered();
        // The first speed shows one arrow and the third shows three; the negative gap of the row
        // makes them overlap.
        for (int arrow = 0; arrow < step; ++arrow) arrows.icon("menu/speed", 60);
        tile.heading(offer.label);
        // A vip_step of 0 means that anyone may choose the speed. Of the three, only the last asks
        // for a step, which is 2.
        tile.note(offer.vip_step > 0 ? fmt::format("VIP {}단계부터", offer.vip_step) : "누구나");
        // The buttons get no caption here. They are stored in step order, so the button of step 3
        // is at index 2.
        speed.m_StepButtons.push_back(
            tile.button(fmt::format("step{}", step), {}).on_tap(speed, &Scr_SppedUp::ChangeSpeedUp, step));
        ++step;
    }
}

// Sets the panel, reward and clear references of the stage HUD, so it has to run before a notice
// is shown through them.
void build_battle_notices(const MainHud& hud, StageHud& stage_hud) {
    build_element_guide(hud.notices, stage_hud);
    build_offline_panel(hud.notices, stage_hud);
    build_clear_popup(hud.notices, stage_hud);
}
