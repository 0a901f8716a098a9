// Sale and synthesis, which share one panel and one list of chosen items.

#include "equipment/hero_equip.h"
#include "equipment/item_view.h"
#include "equipment/model/loot.h"
#include "frame/data.h"
#include "frame/sound.h"

namespace {

constexpr int kFestivalMission = 1;

// What differs between the two uses of the panel. "cells" is also the limit on how many items may
// be chosen, not just how many cells are drawn.
struct PanelMode {
    const char *title, *hint, *caption, *action, *action_icon;
    Shape action_shape;
    int cells, columns;
};
constexpr PanelMode kSale = {
    .title = "판매 목록",
    .hint = "가방에서 골라 주세요. 장착하거나 잠근 장비는 팔 수 없습니다.",
    .caption = "획득",
    .action = "판매 완료",
    .action_icon = "menu/sell",
    .action_shape = theme::kDangerButton,
    .cells = m_SaleForMaxCount,
    .columns = 5,
};
constexpr PanelMode kSynthesis = {
    .title = "합성",
    .hint = "가방에서 근위병, 무관, 집념 장비 8개를 골라 주세요.\n장착하거나 잠근 장비와 장신구는 쓸 수 없습니다.",
    .caption = "합성을 통해 새로운 아이템을 획득하세요!",
    .action = "합 성",
    .action_icon = "menu/synthesis",
    .action_shape = theme::kMainButton,
    .cells = m_SalePanel_SynthesisMaxCount,
    .columns = 4,
};

}  // namespace

// Both opens the panel and redraws it after each change of the list. The mode comes from
// m_IsSynthesis, so that flag must be set before the call.
void Scr_HeroEquip::ActiveItemSalePanel() {
    if (m_IsMoveStatMode) return;  // a sale would shift the two items that the inheritance has chosen
    m_IsSaleMode = true;

    const auto& panel = m_HeroEquipItemSalePanel;
    const PanelMode& mode = m_IsSynthesis ? kSynthesis : kSale;
    panel.title->set_text(mode.title);
    panel.hint->set_text(mode.hint);
    panel.caption->set_text(mode.caption);
    panel.action->label->set_text(mode.action);
    panel.action->icon->picture = mode.action_icon;
    panel.action->shape = mode.action_shape;
    panel.grid->layout.columns = mode.columns;
    panel.help->set_shown(m_IsSynthesis);
    panel.proceeds->set_shown(!m_IsSynthesis);

    const SaleProceeds proceeds = sale_proceeds(*this, m_HeroItemBagList, m_SaleItemIndexList);
    panel.ore->set_text(std::to_string(proceeds.ore));
    panel.points->set_text(std::to_string(proceeds.box_points));

    // The panel's cells serve both modes: those beyond the mode's count are hidden, and each is
    // cleared first so that no earlier item stays visible. Badges count from 1 in the order of
    // choosing.
    for (int i = 0; i < std::ssize(panel.cells); ++i) {
        kit::ItemSlot& cell = *panel.cells[i];
        cell.set_shown(i < mode.cells);
        cell.clear();
        if (i >= std::ssize(m_SaleItemIndexList)) continue;
        const HeroItem& item = m_HeroItemBagList.at(m_SaleItemIndexList[i]);
        draw_item(cell, item, level_of(item));
        cell.set_badge(std::to_string(i + 1));
    }
    panel.root->show();
}

void Scr_HeroEquip::ActiveSynthesisPanel() {
    if (m_IsMoveStatMode) return;
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    // Pressing the button again while already in synthesis keeps the chosen items.
    if (!m_IsSynthesis) m_SaleItemIndexList.clear();  // they were chosen under the sale's looser rules
    m_IsSynthesis = true;
    ActiveItemSalePanel();
}

// Ends either mode. Sell and Synthesize finish here too and rely on it to empty the list, whose
// positions no longer fit the bag once items have been removed.
void Scr_HeroEquip::UnActiveItemSalePanel() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_IsSaleMode = m_IsSynthesis = false;
    m_SaleItemIndexList.clear();
    m_HeroEquipItemSalePanel.root->hide();
    SeleteBagGrid(-1);
    SaveHeroEquiItemBag();
}

void Scr_HeroEquip::ActiveSynthesisHelpPopUp() {
    ActiveAlertPopUp(
        "1. 무작위 장비 8개를 합성하여 새로운 장비(★) 1개를\n획득 할 수 있습니다.\n"
        "2.획득 장비(★)의 종류 및 부위는 랜덤입니다.\n"
        "3.낮은 확률로 신념, 파멸 장비를 획득 할 수 있습니다.",
        "장비합성");
}

void Scr_HeroEquip::SeletedItemSale() {
    if (m_IsMoveStatMode) return;
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    RegisterSaleItemList(p_SeleteGridIndex);
}

// The list holds positions in the bag, not items, so the bag must not be reordered while items are
// chosen. A full list, an item that the mode does not accept and a position already chosen are
// each ignored without a message. The position must lie inside the bag, or at() throws.
void Scr_HeroEquip::RegisterSaleItemList(int position) {
    const HeroItem& item = m_HeroItemBagList.at(position);
    if (std::ssize(m_SaleItemIndexList) >= (m_IsSynthesis ? kSynthesis : kSale).cells) return;
    if (!(m_IsSynthesis ? can_synthesize(item) : can_give_up(item))) return;
    if (std::ranges::count(m_SaleItemIndexList, position) > 0) return;
    m_SaleItemIndexList.push_back(position);
    SeleteBagGrid(-1);
    ActiveItemSalePanel();
}

void Scr_HeroEquip::UnRegisterSaleItemList(int cell) {
    if (cell >= std::ssize(m_SaleItemIndexList)) return;
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    // Later choices move up and get new badges: taking cell 1 out of positions 4, 9, 2 leaves 4,
    // 2, and the item at position 2 goes from badge 3 to badge 2.
    m_SaleItemIndexList.erase(m_SaleItemIndexList.begin() + cell);
    ActiveItemSalePanel();
}

void Scr_HeroEquip::GoSaleItem() {
    if (m_SaleItemIndexList.empty()) return;
    if (m_IsSynthesis) {
        Synthesize();
    } else {
        Sell();
    }
}

void Scr_HeroEquip::Sell() {
    // Worked out while the items are still in the bag, because the positions are needed to find
    // them.
    const SaleProceeds proceeds = sale_proceeds(*this, m_HeroItemBagList, m_SaleItemIndexList);
    Scr_Data::s_Emerald_VALUE += proceeds.ore;
    Scr_Data::s_SpacialBoxPoint += proceeds.box_points;
    // Progress counts items and not sales, so selling three at once passes 3. The list must still
    // be full at this point.
    Scr_Data::AddChuSeokProgress(kFestivalMission, static_cast<int>(m_SaleItemIndexList.size()));
    remove_items(m_HeroItemBagList, m_SaleItemIndexList);

    const auto& popup = m_SaleItemResultPopUp;
    popup.ore->label->set_text(fmt::format("+ {}", proceeds.ore));
    popup.points->label->set_text(fmt::format("+ {}", proceeds.box_points));
    // A sale that earned no box points shows the ore alone.
    popup.points->set_shown(proceeds.box_points > 0);
    popup.root->show();
    Scr_Sound::PlayEfm(EFM::GetReward);
    UnActiveItemSalePanel();
}

void Scr_HeroEquip::Synthesize() {
    // RegisterSaleItemList already stops at this number, so what is refused here is a list that is
    // too short.
    if (m_SaleItemIndexList.size() != m_SalePanel_SynthesisMaxCount) {
        return Refuse("1. 반드시 장비 8개를 합성하여야 합니다.");
    }
    const HeroItem made = roll_synthesis(*this);
    // The materials leave before the new item enters, so the bag never has to hold both.
    remove_items(m_HeroItemBagList, m_SaleItemIndexList);
    AddItem(made);
    UnActiveItemSalePanel();  // which redraws and saves
    ActiveResultPopUp_Ceremony("합성 완료", "합성에 성공했습니다.", made);
    Scr_Sound::PlayEfm(EFM::GoodSound);
}

void Scr_HeroEquip::UnActiveSaleItemResultPopUp() {
    m_SaleItemResultPopUp.root->hide();
}
