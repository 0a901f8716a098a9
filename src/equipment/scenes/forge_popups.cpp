// Enhancement, promotion, the smith, the two confirmations and the results.

#include "equipment/scenes/equipment_scene.h"

namespace {

using namespace theme;
using E = Scr_HeroEquip;

constexpr float kComparisonWidth = 880;

// Besides the widgets that the equipment code fills, a card keeps two places where the builders
// can add more: "stand" for rays behind the slot and "frame" for a cover over the whole card.
struct Card {
    kit::View<Image> frame;
    kit::Ui stand;  // the slot's place
    HeroEquipView::ItemCard view;
};

Card item_card(const kit::Builder& row, Color option_color) {
    const auto frame = row.well().pad(kPadding).gap(6).grow();
    const auto head = frame.row(14).ghost();
    const auto stand = head.stack();
    const auto slot = stand.item_slot({}, 104);
    const auto words = head.column(6).grow().centered();
    // Braces evaluate their parts from left to right, so the texts are created, and laid out, in
    // the order written. Moving one of these would change the look as well as the field it fills.
    return {frame,
            stand,
            {slot, words.heading().left(), words.label().left().color(option_color).hidden(),
             frame.note("주요 옵션").left().pad(0, 6, 0, 0), frame.paragraph({}, 21).left().color(option_color)}};
}

std::pair<Card, Card> comparison(const kit::Builder& body) {
    const auto row = body.row();
    // The first card has a name so that it is built before the arrow, and the second after it.
    // With both calls in the return, the arrow could not stand between them.
    const Card before = item_card(row, colors::kWhite);
    row.icon("ui/arrow_right", 48);
    return {before, item_card(row, kGood)};
}

// The cards, the odds and the prices are left empty here, to be filled when the popup is drawn for
// an item. The close button is kept in the view because a tutorial guide points at it.
void build_enhancement(E& equip, const kit::Builder& root) {
    auto& view = equip.m_UpgradePopUp;
    const auto popup = kit::popup(root, "enhance", "장비 강화", kComparisonWidth);
    view.root = popup.root;
    view.close = popup.close.on_tap(equip, &E::UnActiveUpgradePopUp);

    const auto [before, after] = comparison(popup.body);
    view.before = before.view;
    view.after = after.view;
    // The rays belong to the stand of the "before" card and go to the back, so that they shine
    // from behind the slot. They stay hidden until an effect is wanted.
    view.success_effect = before.stand.rays(210).hidden();
    view.success_effect->set_sibling_index(0);

    view.odds = build_odds(popup.body);
    // build_odds leaves the toggle unconnected, because each popup that uses it has a handler of
    // its own.
    view.odds.lucky_coin->changed.connect(equip, &E::ChangeLuckeyCoinToggle);
    view.gear_note = popup.body.note("강화에 실패해도 장비와 강화 단계는 그대로 남습니다.");
    const auto footer = popup.body.row();
    view.gold = footer.price_tag("reward/gold").width(220);
    view.ore = footer.price_tag("reward/iron").width(180);
    view.action = footer.price_button("action", "menu/enhance", "강화하기").grow().on_tap(equip, &E::GoUpgradeItem);
}

void build_promotion(E& equip, const kit::Builder& root) {
    auto& view = equip.m_ItemStarUpPopUp;
    const auto popup = kit::popup(root, "promotion", "장비 승급", kComparisonWidth);
    view.root = popup.root;
    popup.close.on_tap(equip, &E::UnActiveItemStarUpPopUp);

    const auto [before, after] = comparison(popup.body);
    view.before = before.view;
    view.after = after.view;
    // Lies over the whole "after" card and starts hidden. A random promotion has no single result
    // to show, so the cover names the possible rarities in its place.
    const auto cover = after.frame.well().cover().centered().pad(kPadding).hidden();
    view.random_cover = cover;
    cover.icon("shop/random_gear", 84);
    cover.note("다음 등급 중 하나가 됩니다");
    view.rarities = cover.label({}, 22).color(kGold);

    const auto modes = popup.body.row();
    // Shared ownership lets the group live on with its radios after this function returns. Being
    // in one group is what makes the two modes exclude each other.
    const auto group = std::make_shared<ToggleGroup>();
    const auto mode = [&](std::string name, std::string_view title, std::string_view note) {
        const auto radio = modes.radio(std::move(name), title, group).look(kRaisedShape).height(68).pad(14, 0).grow();
        radio.note(note).right().grow();
        return radio;
    };
    view.normal = mode("normal", "혈통승급", "등급이 그대로 이어집니다");
    view.random = mode("random", "랜덤승급", "등급이 낮아질 수도 있습니다");
    // Switched on before the handlers are connected, so that SwitchStarUpToggleCheck does not run
    // while the popup is still being built.
    view.normal->set_on(true);
    for (const auto& toggle : {view.normal, view.random}) toggle->changed.connect(equip, &E::SwitchStarUpToggleCheck);

    popup.body.note("별이 하나 늘고, 강화 단계는 처음으로 돌아갑니다. 각인한 룬은 그대로 남습니다.");
    const auto footer = popup.body.row();
    view.gold = footer.price_tag("reward/gold").grow();
    footer.price_button("action", "ui/star", "승급하기").grow().on_tap(equip, &E::GoStarUp);
}

// The popup depends on no chosen item: the pictures and the text are fixed, and only the three
// prices are kept to be filled in.
void build_smith(E& equip, const kit::Builder& root) {
    auto& view = equip.m_SmithInfoPanel;
    const auto popup = kit::popup(root, "smithy", "장신구 대장간", 640);
    view.root = popup.root;
    popup.close.on_tap(equip, &E::UnActiveSmithPanel);

    const auto show = popup.body.well().across().centered().align(Align::Center).gap(30).pad(20);
    show.icon("gear/ring_con", 88);
    show.icon("menu/smith", 132);
    show.icon("gear/necklace_int", 88);
    popup.body.paragraph("반지나 목걸이 하나를 만듭니다.\n주요 옵션과 보조 옵션(1~4개)은 무작위로 정해집니다.");
    const auto prices = popup.body.row();
    view.ore = prices.price_tag("reward/iron").grow();
    view.whetstones = prices.price_tag("reward/stone").grow();
    view.gold = prices.price_tag("reward/gold").grow();
    popup.body.main_button("action", "제작하기").on_tap(equip, &E::GoSmith);
}

void build_inheritance_check(E& equip, const kit::Builder& root) {
    const auto check =
        kit::dialog(root, "inheritance_check", "전승하시겠습니까?", "재료 장비는 사라지며 되돌릴 수 없습니다.");
    equip.m_IsMoveStatItemCheckPopUp = check.root;
    check.buttons.button("no", "취소", kPlainButton).grow().on_tap(equip, &E::UnActiveMoveStatItemCheckPopUp);
    // The label is read from the price constant, so a new price needs no change here.
    check.buttons.price_button("yes", "reward/diamond", std::to_string(kInheritancePrice.diamonds))
        .grow()
        .on_tap(equip, &E::GoMoveStatItem);
}

void build_donation_check(E& equip, const kit::Builder& root) {
    const auto check = kit::dialog(root, "donation", "수집하시겠습니까?",
                                   "도감에 등록하면 수집 효과를 얻을 수 있습니다.\n등록한 장비는 사라집니다.");
    equip.m_IsCollectionPopUp = check.root;
    check.message.pad(0, 8);
    equip.m_IsCollectionPopUpItemGridInfo = check.body.item_slot({}, 124).ghost();
    // The slot is created after the message but belongs above it, so it is moved to the front of
    // the body.
    equip.m_IsCollectionPopUpItemGridInfo->object().set_sibling_index(0);
    check.buttons.button("no", "취소", kPlainButton).grow().on_tap(equip, &E::UnActiveIsCollectionPopUp);
    check.buttons.main_button("yes", "등록").grow().on_tap(equip, &E::GoCollectionItem);
}

void build_sale_result(E& equip, const kit::Builder& root) {
    auto& view = equip.m_SaleItemResultPopUp;
    const auto result = kit::dialog(root, "sold", "판매 결과", "장비를 판매했습니다.");
    view.root = result.root;
    result.window.width(480);
    result.message.pad(0, 8);
    const auto gains = result.body.row().centered().pad(0, 0, 0, kGap);
    // The second place puts the gains right behind the first child of the body instead of at its
    // end.
    gains.object().set_sibling_index(1);
    view.ore = gains.price_tag("reward/iron").width(190);
    // Sell hides this tag when the sale brought no points, and the centred row then shows the ore
    // by itself.
    view.points = gains.price_tag("reward/special_point").width(190);
    result.buttons.main_button("ok", "확인").grow().on_tap(equip, &E::UnActiveSaleItemResultPopUp);
}

// One dialog for several outcomes: the title, the text and the item are set each time it is shown,
// as synthesis does with its new item.
void build_result(E& equip, const kit::Builder& root) {
    auto& view = equip.m_ResultPopUp;
    const auto result = kit::dialog(root, "result", {});
    view.root = result.root;
    view.title = result.title;
    view.description = result.message.pad(0, 6);
    result.window.width(500);
    // A stack lets the rays and the slot share one place. The rays are made first and so lie
    // behind. The stage then moves to the front of the body, above the text.
    const auto stage = result.body.stack().height(260).ghost();
    stage.object().set_sibling_index(0);
    view.effect = stage.rays(300);
    view.slot = stage.item_slot({}, 132).at(kit::kCenter);
    result.buttons.main_button("ok", "확인").grow().on_tap(equip, &E::UnActiveResultAlertPopUp);
}

}  // namespace

// Returns the widgets without filling or connecting them. The percentage starts empty and grows to
// take the free width, which pushes the toggle to the right end of the row.
HeroEquipView::Odds build_odds(const kit::Builder& parent) {
    const auto row = parent.raised().across().pad(20, 4);
    row.label("성공 확률").color(kMuted);
    const auto percent = row.label({}, kTitleText).left().grow();
    const auto toggle = row.toggle("lucky_coin", "행운코인 사용");
    toggle.icon("reward/lucky_coin", 36);
    return {percent, toggle};
}

// A popup built later lies over an earlier one, so the confirmations cover the forge popups and
// the result covers them all. This has to run before the tutorial guides are built, since two of
// them point into the enhancement popup.
void build_forge_popups(Scr_HeroEquip& equip, const kit::Builder& root) {
    build_enhancement(equip, root);
    build_promotion(equip, root);
    build_smith(equip, root);
    build_inheritance_check(equip, root);
    build_donation_check(equip, root);
    build_sale_result(equip, root);
    build_result(equip, root);
}
