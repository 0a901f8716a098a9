// The left panel's three pages: what the hero wears, the star bonuses and the sets.

#include "equipment/model/item_texts.h"
#include "equipment/scenes/equipment_scene.h"

namespace {

using namespace theme;
using E = Scr_HeroEquip;

// Shared by the gear row and the accessories on the stand, so that all worn slots have the same
// size.
constexpr float kWornSlot = 90;

// Builds the worn items around the hero's figure, with the card of totals below. DrawLoadout later
// fills both.
void build_worn_page(E& equip, const kit::Builder& page) {
    const auto stand = page.stack().grow();
    stand.box({kRaised, 100}).at(kit::kCenter).size(196, 196);
    equip.m_HeroFigure = stand.figure().at(kit::kCenter).span(0.55f, 1);
    const auto gear = page.row().centered().gap(11);
    // Slots are stored in the order of the enum although they go to two different parents, because
    // DrawLoadout finds them by index_of(type). Skipping or reordering a kind here would draw
    // items in the wrong slots.
    for (const HeroItemType type : members_of<HeroItemType>()) {
        const std::string name = fmt::format("worn_{}", index_of(type));
        // Gear goes into the row. Of the rest, the ring takes the bottom left and any other kind
        // the bottom right, so a further accessory kind would need a corner of its own.
        const auto slot = is_gear(type) ? gear.item_slot(name, kWornSlot)
                                        : stand.item_slot(name, kWornSlot)
                                              .at(type == HeroItemType::Ring ? kit::kBottomLeft : kit::kBottomRight);
        // The number passed on tap is the index that SeletedEquipItemGrid looks up in
        // m_CurrEquipItemIndexList.
        equip.m_HeroEquipItemGridList.push_back(slot.on_tap(equip, &E::SeletedEquipItemGrid, index_of(type)));
    }

    const auto card = page.card().pad(10, 8);
    // A braced list is evaluated from left to right, so the rows appear in the order written. The
    // same order assigns them to the members of m_Totals, so a swap here would put a value under
    // the wrong caption.
    equip.m_Totals = {card.stat_row("공격력", "stat/attack"), card.stat_row("방어력", "stat/defence"),
                      card.stat_row("체력", "stat/hp"), card.stat_row("공격 속도", "stat/speed"),
                      card.stat_row("스킬 대미지", "stat/skill_damage")};
}

void build_star_page(E& equip, const kit::Builder& page) {
    page.paragraph("장착한 장비의 별을 모두 더해 효과를 얻습니다.\n장신구는 세지 않습니다.", 18)
        .color(kMuted)
        .pad(0, 6);
    // Walks the star thresholds with a running step, which picks the bonus text. DrawLoadout
    // counts the stored lines the same way to tell reached bonuses from the others.
    for (int step = 0; const int stars : m_HeroEquiBuffStarCountList) {
        const auto line = page.well().across().pad(20, kGap).grow();
        line.icon("ui/star", 44);
        line.heading(std::to_string(stars)).left().width(64);
        line.paragraph(star_bonus_text(step++)).left().grow();
        equip.m_HeroEquipBuffPanelList.push_back(line);
    }
}

void build_set_page(E& equip, const kit::Builder& page) {
    const auto choice = page.button("choose_set", {}, kPlainButton).on_tap(equip, &E::ActiveSeleteSetPopUp);
    equip.m_SetNameText = choice->label;
    // Adds a second text to the button, next to its own label, so that the set's name and the
    // count of pieces can differ in colour.
    equip.m_SetCountText = choice.label().color(kGold).pad(6, 0);
    choice.icon("ui/arrow_down", 26);

    const auto pieces = page.row().centered().ghost();
    // One slot for each kind of gear, which UpdateSetPanel finds by the kind's index. They only
    // display, so no tap is connected.
    for (int i = 0; i < kGearKindCount; ++i) equip.m_SetPieceList.push_back(pieces.item_slot({}, 76));
    // The lines follow kSetPieces, so entry i of the text list belongs to threshold i, as
    // UpdateSetPanel expects.
    for (const int count : kSetPieces) {
        const auto line = page.well().across().pad(20, kGap).grow();
        line.heading(fmt::format("{}세트", count)).left().width(96);
        equip.m_HeroEquipSetPanelTextList.push_back(line.paragraph().left().grow());
    }
}

}  // namespace

void build_loadout_pages(Scr_HeroEquip& equip, const kit::Builder& panel) {
    const auto frame = panel.panel();
    const auto tabs = frame.tabs("pages", {"장착 장비", "별 효과", "세트 효과"});
    tabs->on_tap(equip, &E::SwitchLPanelMenu);
    equip.m_LPanelMenu = tabs;
    // The label goes into the second tab, index 1, which is the star page. DrawLoadout writes the
    // total there in brackets, so it can be read from any page.
    equip.m_EquipStarCountText = kit::Ui(*tabs->buttons[1]).gap(0).label().color(kGold);

    // Pages must come in the order of the tab captions. The constants kWornTab and kSetTab in
    // screen.cpp rely on the same order.
    for (const auto build_page : {build_worn_page, build_star_page, build_set_page}) {
        const auto page = frame.column().grow();
        build_page(equip, page);
        tabs->pages.push_back(page);
    }
    // Comes after the loop, since the pages to choose from have to be in the list first.
    tabs->select(0);
}

// Offers one button per rarity, as a set consists of gear of one rarity. A tap sends the rarity's
// index to UpdateSetPanel, which redraws the page and also hides the popup.
void build_set_choice(Scr_HeroEquip& equip, const kit::Builder& root) {
    const auto popup = kit::popup(root, "sets", "세트 선택", 440);
    popup.close.on_tap(equip, &E::UnActiveSeleteSetPopUp);
    equip.m_SelectSetPopUp = popup.root;
    for (const Rarity rarity : members_of<Rarity>()) {
        const Color color = kRarity[index_of(rarity)];
        // The helmet's picture stands for the whole set, and the button's two colours are darker
        // shades of the rarity's own.
        popup.body
            .price_button(std::to_string(index_of(rarity)), gear_picture(HeroItemType::Helmet, rarity),
                          set_texts(rarity).name, button_shape(color.shaded(0.85f), color.shaded(0.55f)))
            .on_tap(equip, &E::UpdateSetPanel, index_of(rarity));
    }
}
