/*
 * Builds the symbol scene from three columns: the mercenaries, the bag, and a side area where the
 * info, sale and inheritance panels lie on top of each other. The builders store their widgets in
 * the view structs of the screen and bind taps to its handlers, passing slot or mercenary numbers
 * instead of items. Selling, inheriting, collecting and upgrading have their own popups or panels,
 * which hang on the screen's root when they must cover everything. The component is created first,
 * and the blocker last so that it lies on top.
 */
#include "frame/model/save_data.h"
#include "frame/scenes/asset_bar_view.h"
#include "growth/symbol_screen.h"

namespace {

using namespace theme;
using Screen = Scr_CharEquip;

// The outer columns have fixed widths, and the bag between them grows into the rest.
constexpr float kRosterWidth = 392, kSideWidth = 352;
// The sale grid must fit the side column: four slots of 72 with three gaps of 8 take 312 of its
// 352 units, which leaves 40 for padding.
constexpr float kBagSlot = 104, kWornSlot = 76, kSaleSlot = 72, kShowcaseSlot = 120;

void build_roster(Screen& symbols, const kit::Builder& parent) {
    const auto panel = parent.panel().width(kRosterWidth).pad(12);
    const auto grid = panel.grid(2, Vec2(kAuto), 8).named("mercenaries").grow().justify(Align::Stretch);
    // The same index, counted from 0, goes to both handlers and gives the place in m_Mercenaries.
    for (int i = 0; i < kMercenaryCount; ++i) {
        const auto pair = grid.row(6).named(std::to_string(i));
        const auto bag = pair.menu_button("bag", {}, SaveModel::m_CharNameList[i]).size(kAuto, kAuto).grow();
        bag.on_tap(symbols, &Screen::ChangeBagTarget, i);
        // A mark in the corner of the bag button; as a ghost it leaves the taps to the button. It
        // is kept so that it can be shown for a full bag.
        const auto full = bag.box({kBad, 8, kInk, 2}).pad(5, 1).at(kit::kTopLeft, {-2, -2}).ghost();
        full.label("가득", kSmallText);
        const auto worn = pair.item_slot("worn", kWornSlot).on_tap(symbols, &Screen::SelectedEquipItemSlot_Symbol, i);
        symbols.m_Mercenaries.push_back({bag, full, bag.badge(), worn});
    }
}

void build_bag(Screen& symbols, const kit::Builder& parent) {
    const auto panel = parent.panel().grow();
    symbols.m_BagCharNameText = panel.heading();
    const auto grid = panel.grid(4, Vec2(kBagSlot), 8).named("bag").grow().centered();
    // The grid is built once at the size of a full bag and serves the bag of whichever mercenary
    // is chosen. SelectGrid gets the place in the grid, so the order of m_BagGridList has to stay
    // the order of the slots.
    for (int i = 0; i < p_ItemBagMaxSize; ++i) {
        symbols.m_BagGridList.push_back(
            grid.item_slot(std::to_string(i), kBagSlot).on_tap(symbols, &Screen::SelectGrid, i));
    }
    panel.note("심볼은 몬스터를 처치하거나 비밀상점에서 얻을 수 있습니다.");
}

void build_info(Screen& symbols, const kit::Builder& side) {
    // Stands in for the info panel until a symbol is chosen: the hint starts visible and the panel
    // below it starts hidden.
    const auto hint = side.panel().centered().gap(kPadding);
    hint.icon("menu/symbol", 110).color(colors::kWhite.with_alpha(0.6f));
    hint.paragraph("가방에서 심볼을 고르면\n능력치를 볼 수 있습니다.").color(kMuted);
    symbols.m_Hint = hint;

    auto& view = symbols.m_Info;
    const auto panel = side.panel().named("info").hidden();
    view.panel = panel;
    view.name = panel.heading();
    view.item = panel.item_slot({}, kBagSlot).ghost();
    const auto card = panel.card().grow().centered().gap(8);
    view.main_option = card.label({}, 22);
    card.divider();
    // Makes the largest number of option lines at once. Their fixed height keeps the card's layout
    // steady when a symbol fills fewer of them.
    for (int i = 0; i < kMaxSymbolOptions; ++i) view.sub_options.push_back(card.label().color(kCardMuted).height(24));

    const auto chores = panel.row(6);
    // The caption starts empty because it depends on whether the symbol is locked, so the label is
    // kept for later. The wear button below works the same way.
    view.lock_caption =
        chores.button("lock", {}, kPlainButton).grow().on_tap(symbols, &Screen::ActiveSelectedItemLock)->label;
    chores.button("collect", "수집", kPlainButton).grow().on_tap(symbols, &Screen::CollectionCheck);
    chores.button("book", "도감", kPlainButton).grow().on_tap(symbols, &Screen::ShowDictionary);
    const auto trades = panel.row(6);
    trades.danger_button("sell", "판매").grow().on_tap(symbols, &Screen::SeletedItemSale);
    trades.button("inherit", "전승").grow().on_tap(symbols, &Screen::MoveStatCheck);
    trades.button("upgrade", "강화").grow().on_tap(symbols, &Screen::ActiveUpgradePopUp);
    view.wear_caption = panel.main_button("wear", {}).on_tap(symbols, &Screen::ActiveEquipOrUnEquip)->label;
}

// A dialog with a button to think again and one to go ahead.
kit::Dialog confirmation(Screen& symbols, const kit::Builder& root, std::string name, std::string_view title,
                         std::string_view message) {
    // The dialog comes back without its button for going ahead, which the caller adds; it then
    // stands after the cancel button.
    const auto dialog = kit::dialog(root, std::move(name), title, message);
    dialog.buttons.button("cancel", "취소", kPlainButton).grow().on_tap(symbols, &Screen::ClosePanel, dialog.root);
    return dialog;
}

kit::Dialog notice(Screen& symbols, const kit::Builder& root, std::string name, std::string_view title,
                   std::string_view message = {}) {
    // Only informs, so its single button closes it. The message may be left empty and written
    // later through the returned dialog.
    const auto dialog = kit::dialog(root, std::move(name), title, message);
    dialog.buttons.main_button("ok", "확인").grow().on_tap(symbols, &Screen::ClosePanel, dialog.root);
    return dialog;
}

// Room above a dialog's message.
kit::Ui showcase(const kit::Dialog& dialog, float height) {
    const auto room = dialog.body.row(30).centered().height(height);
    // The row is created after the dialog's message and would stand below it, so it is moved to
    // the front of its siblings.
    room.object().set_sibling_index(0);
    return room;
}

void build_sale(Screen& symbols, const kit::Builder& side, const kit::Builder& root) {
    auto& view = symbols.m_Sale;
    const auto panel = side.panel().named("sale").hidden();
    view.panel = panel;
    panel.heading("심볼 판매");
    panel.note("함께 판매할 심볼을 가방에서 고르세요.");
    const auto grid = panel.grid(4, Vec2(kSaleSlot), 8).grow().centered();
    // Makes as many slots as can be sold in one go. A tap on slot i takes the item in that place
    // off the list again.
    for (int i = 0; i < m_SaleForMaxCount; ++i) {
        const auto slot = grid.item_slot(std::to_string(i), kSaleSlot);
        // on_tap returns the slot's view, so its amount text can be coloured in the same
        // statement.
        slot.on_tap(symbols, &Screen::UnRegisterSaleItemList, i)->amount->color = kGold;
        view.slots.push_back(slot);
    }
    const auto totals = panel.row();
    view.ore = totals.price_tag("reward/iron").grow()->label;
    view.points = totals.price_tag("reward/special_point").grow()->label;
    const auto buttons = panel.row();
    buttons.button("cancel", "취소", kPlainButton).grow().on_tap(symbols, &Screen::UnActiveSaleItemPanel, true);
    buttons.danger_button("sell", "판매").grow().on_tap(symbols, &Screen::GoSaleItem);

    // Prepared once and kept hidden from the sale itself: the amounts are written into it when a
    // sale is done.
    const auto result = notice(symbols, root, "sold", "판매 완료", "심볼을 판매했습니다.");
    view.result = result.root;
    const auto gains = showcase(result, 90);
    const auto ore = gains.row();
    ore.icon("reward/iron", 72);
    view.result_ore = ore.label({}, kTitleText);
    const auto points = gains.row();
    points.icon("reward/special_point", 72);
    view.result_points = points.label({}, kTitleText);
    // The row is kept as well as its text, so that the icon and the number can be shown or hidden
    // together.
    view.result_points_row = points;
}

void build_inheritance(Screen& symbols, const kit::Builder& side, const kit::Builder& root) {
    auto& view = symbols.m_Inheritance;
    const auto panel = side.panel().named("inheritance").hidden();
    view.panel = panel;
    panel.heading("심볼 전승");
    const auto slots = panel.column(6).grow().centered();
    slots.note("사라지는 심볼");
    // The upper slot holds the symbol that is used up and the lower one the symbol that receives
    // its upgrade level, as the arrow between them shows.
    view.material = slots.item_slot({}, kBagSlot).ghost();
    slots.icon("ui/arrow_down", 40);
    view.target = slots.item_slot({}, kBagSlot).ghost();
    slots.note("강화도를 물려받는 심볼");
    panel.card().paragraph("물려받을 심볼을 가방에서 고르세요.\n추가 옵션은 그대로 남습니다.", 18);
    const auto buttons = panel.row();
    buttons.button("cancel", "취소", kPlainButton).grow().on_tap(symbols, &Screen::UnActiveMoveStatPanel, true);
    // This button leads to the confirmation built below, and the transfer itself starts from the
    // ok button there.
    buttons.main_button("inherit", "전승하기").grow().on_tap(symbols, &Screen::ActiveIsMoveStatItemCheckPopUp);

    const auto check =
        confirmation(symbols, root, "inherit_check", "심볼 전승", "재료로 쓴 심볼은 사라집니다.\n전승하시겠습니까?");
    view.confirmation = check.root;
    // The price comes from kInheritancePrice, so the text changes with the rule.
    check.buttons.price_button("ok", "reward/diamond", std::to_string(kInheritancePrice.diamonds))
        .grow()
        .on_tap(symbols, &Screen::GoMoveStatItem);

    const auto result = notice(symbols, root, "inherited", "전승 완료", "전승에 성공하였습니다.");
    view.result = result.root;
    const auto stage = showcase(result, 200);
    // Made before the slot so that the rays lie behind the item.
    view.result_mark = stage.rays(260);
    view.result_item = stage.item_slot({}, kShowcaseSlot).ghost();
}

// Asks before a symbol is given up for the book. The slot in the showcase is stored so that the
// symbol in question can be shown there.
void build_registration(Screen& symbols, const kit::Builder& root) {
    const auto check = confirmation(symbols, root, "collect_check", "도감 수집",
                                    "수집한 심볼은 사라지고 도감에 기록됩니다.\n수집하시겠습니까?");
    symbols.m_IsCollectionPopUp = check.root;
    symbols.m_IsCollectionPopUpItemGridInfo = showcase(check, kShowcaseSlot).item_slot({}, kShowcaseSlot).ghost();
    check.buttons.main_button("ok", "수집").grow().on_tap(symbols, &Screen::GoCollectionItem);
}

void build_upgrade(Screen& symbols, const kit::Builder& root) {
    auto& view = symbols.m_Upgrade;
    const auto popup = kit::popup(root, "upgrade_popup", "심볼 강화", 720);
    view.popup = popup.root;
    popup.close.on_tap(symbols, &Screen::ClosePanel, popup.root);

    const auto sides = popup.body.row();
    // Builds one side of the comparison. For the current side it also makes the rays for a
    // success, before the slot so that they lie behind it, and stores them in the view. The braces
    // are evaluated in order, so the slot and the two labels are created in the order of the
    // fields of Side.
    const auto add_side = [&](bool current) -> Screen::UpgradeView::Side {
        const auto well = sides.well().grow().pad(kPadding);
        const auto stage = well.stack().height(kShowcaseSlot + kGap);
        if (current) view.success_mark = stage.rays(220).hidden();
        return {stage.item_slot({}, kShowcaseSlot).ghost(), well.label(), well.label().color(current ? kMuted : kGood)};
    };
    // The order of the calls is the order on screen: the present state, the arrow, then the state
    // after the upgrade.
    view.before = add_side(true);
    sides.icon("ui/arrow_right", 48);
    view.after = add_side(false);

    const auto odds = popup.body.row();
    odds.label("성공 확률").color(kMuted);
    view.percent = odds.label({}, kTitleText).left().grow();
    // Using a coin can alter the figures shown here, so a change of the toggle is reported to the
    // screen.
    view.lucky_coin =
        odds.toggle("lucky", "행운코인 사용").on_change(symbols, &Screen::ChangeActiveUpgradePopUp_LuckeyCoin);
    odds.icon("reward/lucky_coin", 40);
    const auto costs = popup.body.row();
    // Both price tags are kept whole, not just their labels as in the sale panel.
    view.ore = costs.price_tag("reward/iron").grow();
    view.gold = costs.price_tag("reward/gold").grow();
    costs.main_button("go", "강화").width(220).on_tap(symbols, &Screen::GoUpgrade);
}

void build_symbols(Scene& scene) {
    auto& symbols = scene.add<Screen>();
    const auto screen = kit::screen(scene, "용병 심볼", "menu/symbol");
    symbols.m_Canvas = screen.root.hidden();
    symbols.m_UiAsset = build_asset_bar(screen.header);
    screen.close.on_tap(symbols, &Screen::CloseScene, true);

    build_roster(symbols, screen.body);
    build_bag(symbols, screen.body);
    // A stack lays its children over each other, which is why the info, sale and inheritance
    // panels are built hidden and just the hint is visible at first.
    const auto side = screen.body.stack().width(kSideWidth);
    build_info(symbols, side);
    build_sale(symbols, side, screen.root);
    build_inheritance(symbols, side, screen.root);
    build_registration(symbols, screen.root);
    build_upgrade(symbols, screen.root);

    // A general notice without a message of its own; the text is written into m_AlertPopUpDisText
    // before it is shown.
    const auto alert = notice(symbols, screen.root, "alert", "알림");
    symbols.m_AlertPopUp = alert.root;
    symbols.m_AlertPopUpDisText = alert.message;
    // Has to stay behind the other builders in this order, since a popup created later would lie
    // above it and still take taps.
    symbols.m_NoTouchPanel = screen.root.blocker();
}

const SceneEntry kEntry{"Scene_CharEquip", build_symbols};

}  // namespace
