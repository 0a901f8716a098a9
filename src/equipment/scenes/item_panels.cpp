// The panels that take the left side while the bag stays within reach: an item's details, the sale and the inheritance.

#include "engine/core/text.h"
#include "equipment/scenes/equipment_scene.h"

namespace {

using namespace theme;
using E = Scr_HeroEquip;

// Makes the root that the panels below are built on and keep as view.root. It starts hidden, so a
// panel stays out of sight until other code shows its root. The name is taken by value because it
// is moved into the widget.
kit::View<Image> sheet(const kit::Builder& panel, std::string name) {
    return panel.panel().named(std::move(name)).hidden().look({kPanel, 18, kTrim, 3});
}

// A row that begins with a title. Whatever is added to it goes to the right.
kit::Ui title_row(const kit::Builder& sheet, std::string_view title, Ref<Text>* text = nullptr) {
    const auto row = sheet.row();
    // The label grows to fill the free width, and that pushes later additions such as the close
    // button to the far end.
    const auto label = row.label(title, 26).color(kGold).left().pad(6, 0).grow();
    // Callers whose title changes pass a place to keep the label. A fixed title, such as the
    // inheritance panel's, leaves the pointer null.
    if (text) *text = label;
    return row;
}

// Each button grows, so those in one row share its width whatever their captions are. An empty
// text is allowed, as the lock button shows.
kit::View<Button> tool_button(const kit::Builder& row, std::string name, Picture icon, std::string_view text) {
    const auto button = row.price_button(std::move(name), icon, text, kPlainButton).grow().height(60);
    button->label->size = kBodyText;
    button->icon->layout.size = Vec2(30);
    return button;
}

}  // namespace

// Builds the details panel once, with empty texts, and keeps in m_ItemInfoPanel the widgets that
// have to change from item to item. The option lines are appended to the view, so a second call on
// the same screen would leave the old lines in front of the new ones.
void build_item_info_panel(Scr_HeroEquip& equip, const kit::Builder& panel) {
    auto& view = equip.m_ItemInfoPanel;
    const auto info = sheet(panel, "info");
    view.root = info;

    const auto head = info.row(14);
    view.item.slot = head.item_slot("item", 124).ghost();
    const auto words = head.column().grow();
    // The title is the item's name, unknown at this point, so the label goes into the view to be
    // filled in later.
    const auto name_row = title_row(words, {}, &view.item.name);
    name_row.close_button().on_tap(equip, &E::UnActiveItemInfoPanel);
    // The chain ends in the label, so main_option holds the text and not the card around it.
    view.item.main_option = words.card().grow().centered().pad(kPadding, 4).label({}, 23).left();

    const auto tools = info.row(6);
    // Unlike the three tools after it, this one has no fixed caption, so its button is kept in the
    // view.
    view.lock = tool_button(tools, "lock_item", "ui/lock", {}).on_tap(equip, &E::ChangeLockState);
    tool_button(tools, "book", "menu/book", "도감").on_tap(equip, &E::ShowDictionary);
    tool_button(tools, "donate", "ui/gift", "수집").on_tap(equip, &E::CollectionCheck);
    tool_button(tools, "sell", "menu/sell", "판매").on_tap(equip, &E::SeletedItemSale);

    const auto options = info.well().grow().pad(kPadding, 12).gap(0);
    const auto options_head = options.row().height(kControl);
    view.item.option_title = options_head.heading().left().grow();
    view.rune_change = options_head.button("rune_change", "변경 / 제거", kPlainButton)
                           .height(kControl)
                           .on_tap(equip, &E::ActiveRuneChangeDeletePopUp);
    view.rune_change->label->size = kBodyText;
    const auto lines = options.column(6).grow().pad(0, 8, 0, 0);
    // All kMaxSubOptions lines are made up front, from top to bottom, so the index in option_lines
    // is also the line's place on the panel.
    for (int i = 0; i < kMaxSubOptions; ++i) {
        const auto line = lines.box({kScreen, 10}).across().pad(kGap, 0).height(48);
        // Each entry keeps the box along with its icon and label, so the line can be changed as a
        // whole or in its parts.
        view.option_lines.push_back({line, line.icon({}, 36), line.label().left().grow()});
    }
    const auto engrave = lines.price_button("engrave", "ui/plus", "룬 각인하기", {kScreen, 14, kRaised, 3})
                             .on_tap(equip, &E::ActiveSetRunePopUp);
    view.engrave = engrave.height(kAuto).grow();  // the room that the runes' lines leave
    const auto cover = engrave.lock_cover("★★★ 이상의 장비에 룬을 각인할 수 있습니다");
    cover->size = 18;
    // The cover is reached through the parent of its text. The static_cast is not checked at run
    // time, so lock_cover must go on placing that text directly inside an Image.
    view.rune_lock = kit::View(static_cast<Image&>(*cover->parent())).look({kScreen, 14}).gap(8);

    const auto actions = info.row(6).height(71);
    // Gives the buttons of the bottom row one layout. It returns the finished button, so a caller
    // can keep it or connect a second handler, as the equip button does. Handlers passed here take
    // no argument.
    const auto action = [&](std::string name, std::string_view text, const Shape& shape, void (E::*handler)()) {
        return actions.button(std::move(name), text, shape)
            .height(kAuto)
            .grow()
            .pad(4, 6, 4, 12)
            .on_tap(equip, handler);
    };
    action("inherit", "전 승", kOtherButton, &E::MoveStatCheck);
    view.rune_upgrade = action("rune_upgrade", "룬 강화", kOtherButton, &E::ActiveRuneUpgradePopUp);
    // The lesson is passed first, so that the save that follows includes it.
    view.equip = action("equip", {}, kGoodButton, &E::TutoComplete11).on_tap(equip, &E::GoEqipUnEquip);
    // The equip and upgrade buttons are built without captions and kept in the view, while the
    // caption of the inherit button is final.
    view.upgrade = action("upgrade", {}, kMainButton, &E::GoUpgradeStarUp);
}

// Builds the list of items up for sale. The panel holds a fixed set of cells, the hint below them,
// the proceeds and the action button; the title, hint and caption start empty and are reached
// through the view.
void build_sale_panel(Scr_HeroEquip& equip, const kit::Builder& panel) {
    auto& view = equip.m_HeroEquipItemSalePanel;
    const auto sale = sheet(panel, "list");
    view.root = sale;

    const auto head = title_row(sale, {}, &view.title);
    view.help = head.icon_button("help", "ui/help").on_tap(equip, &E::ActiveSynthesisHelpPopUp);
    head.close_button().on_tap(equip, &E::UnActiveItemSalePanel);

    const auto tray = sale.box({kScreen, 14}).grow().centered().align(Align::Center).gap(14);
    const auto grid = tray.grid(5, Vec2(88), 8);
    view.grid = grid;
    // A cell passes its own number, not a place in the bag: the third one is named "2" and hands 2
    // to UnRegisterSaleItemList. The cells must therefore be created and stored in counting order.
    for (int cell = 0; cell < m_SaleForMaxCount; ++cell) {
        const auto slot = grid.item_slot(std::to_string(cell), 88).on_tap(equip, &E::UnRegisterSaleItemList, cell);
        // Here the number stays in a corner, so that the player sees what is about to go.
        kit::View(slot->badge->get<Image>())
            .at(kit::kTopLeft, {-4, -4})
            .span(kAuto, kAuto)
            .size(32, 32)
            .pad(0)
            .look({kInk, 16, kGold, 2});
        slot->badge_text->size = kSmallText;
        view.cells.push_back(slot);
    }
    view.hint = tray.note();

    const auto footer = sale.row().height(44).centered();
    view.caption = footer.label().pad(6, 0);
    // Ore and points sit in a row of their own within the footer. The row is kept as well as the
    // two labels, so both amounts can be handled together, apart from the caption.
    const auto proceeds = footer.row().grow();
    view.proceeds = proceeds;
    // Only the tag's label is stored, since the picture beside the amount stays the same.
    view.ore = proceeds.price_tag("reward/iron").grow()->label;
    view.points = proceeds.price_tag("reward/special_point").grow()->label;
    view.action = sale.price_button("action", "menu/sell").height(71).on_tap(equip, &E::GoSaleItem);
}

// Shows the item that gives its upgrades next to the one that receives them. Neither slot has a
// tap handler, because the receiver is picked in the bag: in this mode SeleteBagGrid passes the
// tapped position to ChooseMoveStatTarget.
void build_inheritance_panel(Scr_HeroEquip& equip, const kit::Builder& panel) {
    auto& view = equip.m_MoveStatInfoPanel;
    const auto inheritance = sheet(panel, "inheritance");
    view.root = inheritance;
    title_row(inheritance, "장비 전승").close_button().on_tap(equip, &E::UnActiveMoveStatPanel);

    const auto pair = inheritance.box({kScreen, 14}).across().grow().centered().align(Align::Center).gap(28);
    // Stacks a slot over its caption and returns just the slot, as the caption never changes.
    const auto side = [&](std::string_view caption) {
        const auto column = pair.column().ghost();
        const auto slot = column.item_slot({}, 132);
        column.label(caption);
        return slot;
    };
    // The calls add to the row as they run, so their order is what places the source before the
    // arrow and the target after it.
    view.source = side("재료 장비");
    pair.icon("ui/arrow_right", 56);
    view.target = side("받을 장비");

    const auto help = inheritance.card().pad(20, kPadding).gap(kGap);
    help.label("가방에서 받을 장비를 골라 주세요.", 22).left();
    const auto rules = [&](std::string_view text) { return help.paragraph(text, 18).left().color(kCardMuted); };
    // Gear and accessories follow different rules: stars and runes matter only for gear, while
    // accessories compare the number of sub options. Both texts are built and kept, so the one
    // that fits the item can be shown.
    view.gear_help = rules(
        "- 재료의 별, 강화 단계, 룬을 그대로 물려받습니다.\n- 같은 부위이고 등급이 낮지 않아야 합니다.\n- 별이나 강화 "
        "단계가 재료보다 낮아야 합니다.\n- 받을 장비에 있던 룬은 지워집니다.\n- 재료는 사라집니다.");
    view.accessory_help = rules(
        "- 재료의 강화 단계를 물려받습니다.\n- 같은 종류이고 보조 옵션 수가 적지 않아야 합니다.\n- 강화 단계가 "
        "재료보다 낮아야 합니다.\n- 재료는 사라집니다.");
    // The price is written into the caption when the panel is built, from the constant
    // kInheritancePrice. A price that varied at run time would need the button kept and its text
    // set again.
    inheritance.price_button("action", "reward/diamond", fmt::format("{}   전승하기", kInheritancePrice.diamonds))
        .height(71)
        .on_tap(equip, &E::ActiveIsMoveStatItemCheckPopUp);
}
