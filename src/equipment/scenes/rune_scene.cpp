/*
 * Builds the rune crafting scene and connects it to Scr_Rune, which holds the state and reacts to
 * taps. The entry at the end ties the scene's name to build_runes, which adds the component, lays
 * out the frame and then lets the helpers fill the two panels and the popups. Widgets that change
 * later are stored in the component's lists in index order, and the tap handlers pass matching
 * numbers, so the order of creation matters. The popups hang from the screen's root rather than
 * from a panel.
 */
#include "equipment/rune.h"
#include "kit/screen.h"

namespace {

using namespace theme;

// Makes one card per craft row, with the rune on top and the two craft buttons below. The row
// number goes to each handler of the card, so it alone decides what is crafted or explained.
void build_craft_rows(Scr_Rune& runes, const kit::Builder& panel) {
    const auto grid = panel.grid(2, Vec2(kAuto), 8).grow().justify(Align::Stretch);
    for (int row = 0; row < Scr_Rune::kCraftRows; ++row) {
        const auto card = grid.well().named(fmt::format("craft_{}", row)).pad(8).gap(6);
        const auto head = card.row().grow();
        const auto slot = head.item_slot("rune", 64).on_tap(runes, &Scr_Rune::ActiveRuneInfoPopUp, row);
        const auto words = head.column(2).grow().centered();
        const auto name = words.label({}, 21).left();
        const auto second_line = words.row(4);
        const auto summary = second_line.note().left().grow();
        second_line.icon("reward/rune_piece", 24);
        // The summary is created before the icon and the amount because it stands first on the
        // line, though it comes last in the stored entry.
        runes.m_RuneMakePanelGridList.push_back({slot, name, second_line.label({}, 18).pad(0, 0, 4, 0), summary});

        const auto buttons = card.row(6);
        // Both buttons differ only in caption, shape and the method called. That method must take
        // the row as its int argument.
        const auto craft = [&](std::string id, std::string_view text, const Shape& shape, void (Scr_Rune::*make)(int)) {
            buttons.button(std::move(id), text, shape).height(kControl).grow().on_tap(runes, make, row)->label->size =
                kBodyText;
        };
        craft("one", "1개 제작", kPlainButton, &Scr_Rune::MakeRune);
        // The first row's larger batch is the only button in the main shape; the other rows use a
        // quieter one.
        craft("ten", "10개 제작", row == 0 ? kMainButton : kOtherButton, &Scr_Rune::MakeRune10);
    }
}

void build_bag(Scr_Rune& runes, const kit::Builder& panel) {
    panel.heading("룬 가방").left();
    const auto grid = panel.grid(4, Vec2(88), 8).named("runes");
    for (int kind = 0; kind < count_of<Rune>; ++kind) {
        // Bag numbers are shifted by one to share a numbering with the craft rows: the first kind
        // passes 1, just as craft row 1 does. The number 0 then belongs to the first craft row
        // alone.
        runes.m_RuneBagGridList.push_back(
            grid.item_slot(std::to_string(kind), 88).on_tap(runes, &Scr_Rune::ActiveRuneInfoPopUp, kind + 1));
    }
    panel.spacer();
    panel.card()
        .pad(kPadding)
        .paragraph("룬은 영웅 장비 화면에서 ★★★ 이상의 장비에 각인합니다. 보라색 스킬 룬은 랜덤 룬에서 나옵니다.", 18)
        .left();
}

// Serves both the description of a rune and the result of crafting one. The caller stores the
// returned references and fills in the name, the message and the slot.
Scr_Rune::RunePopUp build_rune_popup(Scr_Rune& runes, const kit::Builder& root, std::string name,
                                     std::string_view title, bool shining) {
    const auto popup = kit::dialog(root, std::move(name), title);
    popup.window.width(520);
    const auto head = popup.body.column(0);
    // The dialog already holds its message, so the new column is moved to the front to put the
    // picture and the name above it.
    head.object().set_sibling_index(0);
    // The rays need a taller stage, 220 instead of 160.
    const auto stage = head.stack().height(shining ? 220 : 160).ghost();
    if (shining) stage.rays(250);
    popup.message.pad(kGap, 0, kGap, kGap)->size = kBodyText;
    // The popup's own root goes along as the argument, so a single ClosePopUp can serve every
    // popup of the scene.
    popup.buttons.main_button("ok", "확인").grow().on_tap(runes, &Scr_Rune::ClosePopUp, Ref<Object>(popup.root));
    return {popup.root, head.heading(), popup.message, stage.item_slot({}, 128).at(kit::kCenter)};
}

void build_batch_popup(Scr_Rune& runes, const kit::Builder& root) {
    const auto popup = kit::popup(root, "batch", "제작 결과", 640);
    runes.m_RuneMake10ResultPopUp = popup.root;
    // With the usual close button hidden, the player leaves through the confirm button below.
    popup.close.hidden();
    const auto grid = popup.body.grid(5, {kAuto, 104}).pad(0, kGap).ghost();
    // Always makes kBatch cells, one for each rune of a batch, and stores the slot inside each
    // frame rather than the frame.
    for (int i = 0; i < Scr_Rune::kBatch; ++i) {
        runes.m_RuneMake10ResultGridImgList.push_back(
            grid.add<Image>().look(kWellShape).size(104, 104).item_slot({}, 104));
    }
    popup.body.main_button("ok", "확인").on_tap(runes, &Scr_Rune::ClosePopUp, Ref<Object>(popup.root));
}

// The component is added first, because everything after it stores references in it or connects to
// its methods.
void build_runes(Scene& scene) {
    auto& runes = scene.add<Scr_Rune>();
    const auto screen = kit::screen(scene, "룬 제작", "menu/rune");
    runes.m_Canvas = screen.root;
    screen.close.on_tap(runes, &Scr_Rune::CloseScene);
    screen.header.label("룬의 파편").color(kMuted);
    runes.m_RunePieceCountText =
        screen.header.price_tag("reward/rune_piece").width(190).look({kScreen, 100, kInk, 2})->label;

    build_craft_rows(runes, screen.body.panel().pad(kGap).grow());
    build_bag(runes, screen.body.panel().width(408));
    runes.m_RuneInfoPopUp = build_rune_popup(runes, screen.root, "rune_info", "룬 정보", false);
    runes.m_RuneMakeResultPopUp = build_rune_popup(runes, screen.root, "crafted", "제작 결과", true);
    build_batch_popup(runes, screen.root);
}

const SceneEntry kEntry{"Scene_Rune", build_runes};

}  // namespace
