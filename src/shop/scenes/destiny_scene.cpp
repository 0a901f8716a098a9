/*
 * Builds the dice game's scene: a table of dice slots, the list of winning combinations, the
 * controls and the result pop-up. Slots and prize lines are added in the order of their indices
 * and of destiny::kCombinations, so Scr_Destiny can find them by position. It also takes over the
 * screen's close button, so leaving the scene passes through the game.
 */
#include "frame/move_scene.h"
#include "shop/destiny_screen.h"
#include "shop/dice_roll.h"
#include "shop/scenes/shop_parts.h"

namespace {

using namespace theme;

Scr_Destiny::Slot build_slot(const kit::Builder& row) {
    const auto frame = row.well().layered().size(156, 156);
    frame->outline = {false, kGold, 5};
    const auto face = frame.image();
    // The dim cover and its padlock are added after the face, and so lie over it. The cover is
    // handed back separately, which lets the game show or hide it without touching the face.
    const auto lock = frame.box({kDim.with_alpha(0.55f), kWellShape.radius}).cover();
    lock.icon("ui/lock", 36).at(kit::kBottomRight, {-6, -6});
    return {frame, face, lock};
}

Scr_Destiny::PrizeLine build_prize_line(const kit::Builder& grid, const destiny::Combination& combination) {
    const auto line = grid.raised().across().gap(4).pad(kGap, 4);
    // The negative gap makes the dice overlap a little: four of them take 4 * 36 - 3 * 3 = 135 of
    // the 140 pixels.
    const auto dice = line.row(-3).width(140);
    for (int i = 0; i < combination.dice; ++i) dice.icon(die_picture(combination.face), 36);
    return {line, line.icon({}, 40), line.label().left().grow()};
}

void build_destiny(Scene& scene) {
    auto& game = scene.add<Scr_Destiny>();
    const auto screen = shop_parts::screen(scene, Scene_Name::Scene_Destiny, "운명의 주사위", "menu/destiny");
    // The mover that came with the button is kept for the game, since the button's own handlers
    // are dropped next. Clearing has to come before on_tap, or it would remove the game's handler
    // too.
    game.m_Mover = screen.close.object().get<Scr_MoveScene>();
    screen.close->tapped.clear();
    screen.close.on_tap(game, &Scr_Destiny::Close);

    const auto column = screen.body.column(12).grow();
    const auto table = column.panel().look({kGoodButton.lip, 18, kTrim, 4}).across().gap(24).centered().grow();
    for (int slot = 0; slot < destiny::kSlots; ++slot) game.m_DestinyConList.push_back(build_slot(table));

    const auto prizes = column.panel().pad(12).grid(3, {kAuto, 68});
    for (const destiny::Combination& combination : destiny::kCombinations)
        game.m_DestinySetDisList.push_back(build_prize_line(prizes, combination));

    const auto footer = column.row(kPadding);
    footer.card().grow().centered().paragraph(
        "같은 눈이 모이면 가장 높은 조합의 보상을 받습니다.\n4개 조합은 2개 조합의 보상도 함께! 굴릴 때마다 룰렛 티켓 "
        "+1",
        18);
    game.m_DestinyUseTimeText = footer.well().width(250).centered().label({}, kLargeText);
    shop_parts::video_button(footer, "play", "주사위 굴리기").width(300).on_tap(game, &Scr_Destiny::GoDestiny);

    const auto result = shop_parts::fanfare(screen.root, "result", "운명의 선물", 620);
    game.m_DestinyResultPopUp = result.root;
    game.m_DestinyResultText = result.line;
    // Two slots, because a combination of four also pays the reward for two.
    game.m_RewardImgList = result.with_prizes(2);
    result.ok.on_tap(game, &Scr_Destiny::UnActiveDestinyRewardPopUp);
}

const SceneEntry kEntry{"Scene_Destiny", build_destiny};

}  // namespace
