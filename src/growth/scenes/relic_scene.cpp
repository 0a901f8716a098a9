/*
 * Builds the relic scene: a board of relic panels, a side panel with tabs for the relic list and
 * the effects by number owned, and the popups for drawing. The relic tables are read while the
 * widgets are made, so the component is added first. A draw starts at the altar's button, goes
 * through the popup of offers to one of the GoTreasure handlers, and has its own popup of result
 * cards.
 */
#include "engine/core/text.h"
#include "frame/scenes/asset_bar_view.h"
#include "growth/relic_screen.h"

namespace {

using namespace theme;
using Relics = Scr_Treasure;

void build_lists(Relics& relics, const kit::Builder& board, const kit::Builder& side) {
    const auto tabs = side.tabs("tabs", {"유물 목록", "보유 효과"});
    const auto pages = side.stack().grow();

    const auto list = pages.grid(2, Vec2(kAuto), 6).justify(Align::Stretch);
    // One loop fills both the board and the list, so that the panel, its label and the two texts
    // of a relic end up in one entry of m_Relics, at the relic's own index.
    for (int relic = 0; relic < kRelicCount; ++relic) {
        const auto panel = board.raised().gap(0);
        panel->outline = {false, kGold, 6};
        panel.image(relic_picture(relic)).grow();
        const auto line = list.well().across().pad(8, 6, 12, 6);
        line.icon(relic_picture(relic), 60);
        const auto texts = line.column(4).grow().centered();
        const auto head = texts.row();
        // The key of the row is the name that is shown; it is written once here and not kept.
        head.label(row_of(relics.m_ArtifactInfoList, relic).m_Key, 18).color(kGold).left().grow();
        relics.m_Relics.push_back({panel, panel.label(), head.label({}, 18), texts.label({}, 18).left()});
    }

    const auto tiers = pages.scroll_column(6).named("tiers");
    for (const CustomDic& row : relics.m_ArtifactBuffInfoList) {
        const auto line = tiers.well().across().pad(kPadding, kGap);
        // The number is the count of tiers stored so far plus one, so the first row reads 1단계. It
        // has to be built before the push_back below, or the numbers would start at 2.
        const auto step =
            line.label(fmt::format("{}단계", relics.m_SpoilsBuffGridList.size() + 1), kLargeText).width(84);
        const auto texts = line.column(4).grow();
        relics.m_SpoilsBuffGridList.push_back(
            {step, texts.label(fmt::format("(유물 보유 개수 : {}개)", row.m_Key), 18).left(),
             texts.label("버프효과 : " + row.text(RelicTierCol::Description), 18).left()});
    }

    // Same order as the two captions above.
    tabs->pages = {list, tiers};
    tabs->on_tap(relics, &Relics::OpenPopUp);
    tabs->select(0);
    relics.m_Menu = tabs;
}

void build_draws(Relics& relics, const kit::Builder& root) {
    const auto choice = kit::popup(root, "draw_choice", "유물 뽑기", 620);
    relics.m_GetTreasureSelectPopup = choice.root;
    choice.close.on_tap(relics, &Relics::ClosePanel, choice.root);
    const auto offers = choice.body.row(kPadding);
    // The count affects just the heading and the rays behind the picture; how much is drawn is up
    // to the handler bound by the caller. The price is turned into text here, so it does not
    // follow later changes of the value.
    const auto add_offer = [&](std::string name, int count, std::int64_t price, const Shape& shape) {
        const auto offer = offers.well().grow().pad(kPadding);
        const auto stage = offer.stack().height(150);
        if (count > 1) stage.rays(190);
        stage.icon("menu/relic", 120);
        offer.heading(fmt::format("{}회 뽑기", count));
        return offer.price_button(std::move(name), "reward/diamond", std::to_string(price), shape);
    };
    add_offer("one", 1, relics.p_GetArtifactAssetsCount, kOtherButton).on_tap(relics, &Relics::GoTreasure_1);
    add_offer("ten", Relics::kBulkDrawCount, Relics::p_GetArtifactAssetsCount_10, kMainButton)
        .on_tap(relics, &Relics::GoTreasure_2);

    const auto result = kit::popup(root, "draw_result", "유물 획득", 900);
    relics.m_GetTreasure10PopUp = result.root;
    // The frame's close button is hidden, and the popup is closed with the ok button below.
    result.close.hidden();
    const auto cards = result.body.grid(5, {kAuto, 164});
    for (int i = 0; i < Relics::kBulkDrawCount; ++i) {
        const auto card = cards.well().layered().pad(0).raised();
        relics.m_GetTreasure10ItemList.push_back({card, card.image().grow(), card.label({}, 18)});
    }
    result.body.main_button("ok", "확인").width(240).on_tap(relics, &Relics::ClosePanel, result.root);
}

void build_relics(Scene& scene) {
    auto& relics = scene.add<Relics>();
    const auto screen = kit::screen(scene, "유물", "menu/relic");
    // The scene starts out of sight; m_Canvas is the handle for showing it.
    relics.m_Canvas = screen.root.hidden();
    build_asset_bar(screen.header);
    screen.close.on_tap(relics, &Relics::CloseScene, true);

    // Growing by 4 here and by 5 for the side panel divides the width in that ratio: 900 units
    // would give 400 and 500.
    const auto altar = screen.body.panel().grow(4).gap(kPadding);
    const auto total = altar.row().centered();
    total.label("보유한 유물", kLargeText);
    relics.m_SpoilAllCountText = total.label({}, kTitleText).color(kGold).named("total");
    const auto board = altar.grid(4, Vec2(kAuto), 12).grow().justify(Align::Stretch);
    build_lists(relics, board, screen.body.panel().grow(5));
    build_draws(relics, screen.root);
    // build_draws has to run before this line, because it sets the popup that is passed to
    // OpenPanel.
    altar.main_button("draw", "유물 뽑기").on_tap(relics, &Relics::OpenPanel, relics.m_GetTreasureSelectPopup);
    // Created last so that it lies over the rest of the screen, popups included.
    relics.m_NoTouchPanel = screen.root.blocker();
}

const SceneEntry kEntry{"Scene_Spoils", build_relics};

}  // namespace
