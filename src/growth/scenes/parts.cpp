/*
 * Builds the pieces that the growth screens have in common: popups, the breakdown of a stat, the
 * model's podium, skill details, stat tiles and the shelf of skins. A builder creates its widgets
 * under the given parent and returns handles to them, mostly without text, so that the screen can
 * fill them in later. Popups and dialogs go under the root that is passed separately from the
 * parent.
 */
#include "growth/scenes/parts.h"

using namespace theme;

kit::Popup build_info_popup(GrowthScreen& screen, const kit::Builder& root, std::string name, std::string_view title,
                            float width) {
    const auto popup = kit::popup(root, std::move(name), title, width);
    // The popup's own root is the bound argument, so a single handler can close whichever popup
    // was tapped.
    popup.root.on_tap(screen, &GrowthScreen::ClosePanel, popup.root);
    popup.close.on_tap(screen, &GrowthScreen::ClosePanel, popup.root);
    return popup;
}

Breakdown build_breakdown(GrowthScreen& screen, const kit::Builder& root, int line_count) {
    const auto popup = build_info_popup(screen, root, "breakdown", "능력치 상세", 640);
    const auto card = popup.body.card();
    // The card was created first, so this note stands below the lines.
    Breakdown breakdown{popup.root, popup.body.paragraph({}, 18).color(kMuted)};
    for (int i = 0; i < line_count; ++i) {
        const auto value = card.stat_row({}).height(38);
        // The row was made without a caption, so its text object is looked up and kept beside the
        // value; both can then be written for the stat being shown.
        const Ref<Text> caption = kit::caption_of(*value);
        // The first line stands out in a larger size.
        if (i == 0) caption->size = value->size = kLargeText;
        breakdown.lines.push_back({caption, value});
    }
    return breakdown;
}

kit::View<kit::Figure> build_podium(const kit::Builder& parent) {
    const auto stage = parent.stack().grow();
    // Comes before the figure so that it lies behind it, and as a ghost it does not catch taps.
    stage.image("ui/glow").color(kMuted.with_alpha(0.5f)).ghost();
    return stage.stack().pad(kGap).figure();
}

SkillDetail build_skill_detail(const kit::Builder& column) {
    const auto head = column.row(kPadding);
    SkillDetail detail{head.icon({}, kSlot)};
    const auto titles = head.column(4).grow().centered();
    detail.name = titles.heading().left();
    detail.level = titles.label().left();
    detail.description = column.card().grow().pad(kPadding).paragraph({}, kLargeText).grow();
    return detail;
}

kit::View<Button> build_stat_tile(const kit::Builder& parent, std::string name, std::string_view caption,
                                  Picture icon) {
    const auto tile = parent.tile(std::move(name), kPlainButton).gap(2).pad(8, 8, 8, 12).centered();
    const auto head = tile.row(4).centered();
    head.icon(icon, 28);
    head.label(caption, 18).color(kMuted);
    head.icon("ui/info", 20);
    // Points the button's own label at the figure, which lets callers reach the number through the
    // view that on_tap returns.
    tile->label = tile.label({}, 22);
    return tile;
}

SkinShelf build_skin_shelf(const kit::Builder& parent, const kit::Builder& root, const SkinShelfActions& actions) {
    SkinShelf shelf;
    const auto cards = parent.row().named("skins").grow();
    for (int skin = 0; skin < kSkinCount; ++skin) {
        const auto card = cards.well().grow().pad(kPadding);
        const auto title = card.heading();
        const auto figure = build_podium(card);
        const auto bonus = card.label("기본 스킨", 18);
        const auto button = card.price_button(std::to_string(skin), "reward/diamond");
        // std::bind copies the function together with the skin's number, so the button of card 2
        // calls choose(2) even after the actions are gone. The cards are stored in the order of
        // that number.
        shelf.cards.push_back({title, bonus, figure, button.on_tap(std::bind(actions.choose, skin))});
    }
    parent.note("구매한 스킨은 입지 않아도 영웅의 무기 공격력을 올려 줍니다.");

    // One dialog serves the whole shelf, so its question and price have to be written for the
    // chosen skin before it is shown.
    const auto dialog = kit::dialog(root, "buy_skin", "스킨 구매");
    shelf.confirmation = dialog.root;
    shelf.question = dialog.message;
    dialog.buttons.button("cancel", "취소", kPlainButton).grow().on_tap(actions.cancel);
    shelf.price = dialog.buttons.price_button("ok", "reward/diamond").grow().on_tap(actions.buy)->label;
    return shelf;
}
