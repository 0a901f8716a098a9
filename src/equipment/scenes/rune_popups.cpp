// The equipment screen's popups for engraving, raising, changing and removing runes.

#include "equipment/scenes/equipment_scene.h"

namespace {

using namespace theme;
using E = Scr_HeroEquip;

constexpr float kWidth = 920;

// Lays out the choice of a rune on the left and the details of the chosen one on the right. The
// details start empty and are reached through m_SetRunePopUp.
void build_engraving(E& equip, const kit::Builder& root) {
    auto& view = equip.m_SetRunePopUp;
    const auto popup = kit::popup(root, "engraving", "룬 각인", kWidth);
    view.root = popup.root;
    popup.close.on_tap(equip, &E::UnActiveSetRunePopUp);

    const auto sides = popup.body.row(kPadding);
    const auto shelf = sides.well().pad(kPadding).gap(14).centered();
    const auto grid = shelf.grid(5, Vec2(88), 10);
    // Cells are stored in the order of the enum, so a rune's index finds its cell. The handler
    // receives the Rune itself, while the widget's name uses the index.
    for (const Rune rune : members_of<Rune>()) {
        view.cells.push_back(
            grid.item_slot(std::to_string(index_of(rune)), 88).on_tap(equip, &E::SeletedSetRune, rune));
    }
    shelf.note("장비 하나에 서로 다른 룬을 3개까지 각인할 수 있습니다.");

    const auto chosen = sides.column().grow().height(380);
    view.picture = chosen.icon({}, 112);
    view.name = chosen.heading();
    view.option = chosen.card().label();
    // Hidden from the start, so the warning has to be shown explicitly when the chosen rune is
    // already on the item.
    view.duplicate_alert = chosen.label("이미 각인된 룬입니다.").color(kBad).hidden();
    // Takes up the height left in the column, which keeps the cost and the button at the bottom
    // however long the option text is.
    chosen.spacer();
    const auto cost = chosen.box(kPillShape).across().pad(20, 0).height(44);
    cost.label("필요한 룬").color(kMuted);
    view.count = cost.label({}, 22).right().grow();
    chosen.main_button("action", "각인하기").on_tap(equip, &E::GoSetRune);
}

// Each line pairs a rune slot with a preview of the result: the radio's own label on the left, the
// text in view.after on the right. Both lists are filled in the same pass, so one index serves
// both.
void build_rune_upgrade(E& equip, const kit::Builder& root) {
    auto& view = equip.m_RuneUpgradePopUp;
    const auto popup = kit::popup(root, "rune_bench", "룬 강화", kWidth);
    view.root = popup.root;
    popup.close.on_tap(equip, &E::UnActiveRuneUpgradePopUp);
    view.item = popup.body.label({}, 22);

    // One group for all slots, so that switching one on turns the others off.
    const auto group = std::make_shared<ToggleGroup>();
    for (int slot = 0; slot < kMaxRunes; ++slot) {
        const auto radio = popup.body.radio(std::to_string(slot), {}, group).look(kWellShape).pad(14, 0);
        // The first slot is switched on before on_change is connected, so building the popup
        // cannot call ChangeRuneSlotButton while the view is still half filled.
        radio->set_on(slot == 0);
        // The growing label pushes the arrow and the preview to the right.
        radio->label->layout.grow = 1;
        radio.icon("ui/arrow_right", 28);
        view.after.push_back(radio.label().left().grow().pad(14, 0, 0, 0));
        view.slots.push_back(radio.on_change(equip, &E::ChangeRuneSlotButton));
    }

    view.odds = build_odds(popup.body);
    // The helper gets only the popup's body and knows nothing of this screen, so the coin's toggle
    // is connected here.
    view.odds.lucky_coin->changed.connect(equip, &E::ChangeRuneUpgradePopUpLuckeyCoinToggle);
    const auto footer = popup.body.row();
    // Has no picture yet, unlike the gold tag, whose currency is fixed.
    view.runes = footer.price_tag({}).width(200);
    view.gold = footer.price_tag("reward/gold").width(220);
    footer.price_button("action", "menu/rune", "강화하기").grow().on_tap(equip, &E::GoRuneUpgrade);
}

// One popup serves both changing and removing an option. The title, the slots' heading, the
// explanation and the action's caption are therefore empty here and kept in the view.
void build_rune_change(E& equip, const kit::Builder& root) {
    auto& view = equip.m_RuneChangeDeletePopUp;
    const auto popup = kit::popup(root, "rune_options", {}, kWidth);
    view.root = popup.root;
    view.title = popup.title;
    popup.close.on_tap(equip, &E::UnActiveRuneChangeDeletePopUp);

    const auto head = popup.body.raised().across().pad(14, 2).gap(24);
    // Must stay separate from the group of the slots below; in a shared group, picking a slot
    // would switch the mode off.
    const auto modes = std::make_shared<ToggleGroup>();
    const auto change = head.radio("change", "옵션변경", modes);
    head.radio("remove", "옵션제거", modes);
    // Set before the handler is connected, for the same reason as in the upgrade popup.
    change->set_on(true);
    // Listening to one of the two radios is enough: they exclude each other, so choosing removal
    // also changes this one.
    view.change_mode = change.on_change(equip, &E::ActiveRuneChangeDeletePopUpSwitchMode);
    view.explanation = head.label({}, 18).color(kMuted).right().grow();

    const auto sides = popup.body.row().height(256);
    const auto slots = sides.well().pad(kPadding, 12).gap(6).grow();
    view.slots_head = slots.heading().left();
    const auto group = std::make_shared<ToggleGroup>();
    for (int slot = 0; slot < kMaxRunes; ++slot) {
        const auto radio = slots.radio(std::to_string(slot), {}, group);
        radio->set_on(slot == 0);
        view.slots.push_back(radio.on_change(equip, &E::ActiveRuneChangeOptionDisText));
    }
    sides.icon("ui/arrow_right", 40);
    const auto outcome = sides.well().pad(kPadding, 12).grow();
    view.outcome_head = outcome.heading().left();
    // The list of possible options and the warning about removal share one box. Both are built and
    // stored, so either can be shown to suit the mode.
    view.choices = outcome.paragraph().left().top().grow();
    const auto warning = outcome.column().grow().centered();
    view.warning = warning;
    warning.icon("ui/warning", 64);
    warning.paragraph("제거한 룬은 가방으로 돌아오지 않고,\n강화한 단계도 사라집니다.").color(kBad);

    const auto footer = popup.body.row();
    view.rune_pieces = footer.price_tag("reward/rune_piece").width(200);
    view.gold = footer.price_tag("reward/gold").width(220);
    view.diamonds = footer.price_tag("reward/diamond").width(430);
    view.action = footer.main_button("action", {}).grow().on_tap(equip, &E::GoRuneChangeOrDeleteOption);

    const auto check = kit::dialog(root, "rune_check", {});
    // The order must match the members: root, title, message. Title and message start empty, so
    // whoever opens the dialog has to supply the question.
    equip.m_YesOrNoPopUp = {check.root, check.title, check.message};
    check.buttons.button("no", "아니오", kPlainButton).grow().on_tap(equip, &E::UnActiveYesOrNoPopUp);
    check.buttons.main_button("yes", "예").grow().on_tap(equip, &E::ActiveYesOrNoPopUp_Yes);
}

}  // namespace

// The builders share nothing but the root and may run in any order. Each appends to the lists of
// its own view, so the call is meant to happen once per screen.
void build_rune_popups(Scr_HeroEquip& equip, const kit::Builder& root) {
    build_engraving(equip, root);
    build_rune_upgrade(equip, root);
    build_rune_change(equip, root);
}
