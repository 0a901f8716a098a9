/*
 * Sells symbols from the bag on show. The sale list holds bag positions in the order they were
 * tapped, and the first entry switches the screen to sale mode. The list therefore holds good only
 * while the bag keeps its order, and it is emptied when the mode ends.
 */
#include "engine/core/text.h"
#include "frame/data.h"
#include "growth/symbol_screen.h"

namespace {

constexpr int kFestivalSaleMission = 1;

}  // namespace

void Scr_CharEquip::SeletedItemSale() {
    if (mode_ == Mode::Inheritance || !selected()) return;
    RegisterSaleItemList(p_SelectedGridIndex);
    ShowSelection();
    click();
}

void Scr_CharEquip::RegisterSaleItemList(int position) {
    // A full list, a symbol that is not spare or a position already listed changes nothing, not
    // even the mode.
    if (std::ssize(m_SaleItemIndexList) >= m_SaleForMaxCount || !bag().at(position).spare()) return;
    if (std::ranges::count(m_SaleItemIndexList, position) > 0) return;
    m_SaleItemIndexList.push_back(position);
    // With no selection left, ShowSelection shows the sale list instead of the symbol's details.
    p_SelectedGridIndex = kNone;
    mode_ = Mode::Sale;
}

// A symbol that is on the list already shows its details, and a second tap brings the list back.
void Scr_CharEquip::TapInSaleMode(int position) {
    if (std::ranges::count(m_SaleItemIndexList, position) == 0) return RegisterSaleItemList(position);
    // While details are open, a tap on any listed symbol closes them: with 4 open, tapping listed
    // 7 returns to the list, and the next tap opens 7.
    p_SelectedGridIndex = selected() ? kNone : position;
}

void Scr_CharEquip::UnRegisterSaleItemList(int place) {
    click();
    // Slots past the end of the list are drawn empty, and a tap on one ends here. Otherwise later
    // entries move up: {4, 7, 9} without place 1 is {4, 9}, and 9 goes from number 3 to 2. The
    // mode stays Sale even when the list runs empty.
    if (place >= std::ssize(m_SaleItemIndexList)) return;
    m_SaleItemIndexList.erase(m_SaleItemIndexList.begin() + place);
    ShowSelection();
}

void Scr_CharEquip::ActiveSaleItemPanel() {
    const SaleProceeds proceeds = sale_proceeds(*this, bag(), m_SaleItemIndexList);
    m_Sale.ore->set_text(std::to_string(proceeds.ore));
    m_Sale.points->set_text(std::to_string(proceeds.box_points));
    for (std::size_t place = 0; place < m_Sale.slots.size(); ++place) {
        kit::ItemSlot& slot = *m_Sale.slots[place];
        slot.clear();
        if (place >= m_SaleItemIndexList.size()) continue;
        show_symbol(slot, bag().at(m_SaleItemIndexList[place]));
        slot.amount->set_text(std::to_string(place + 1));
    }
}

void Scr_CharEquip::GoSaleItem() {
    if (m_SaleItemIndexList.empty()) return;
    // Worked out before the removal, while the positions still stand for the listed symbols, and
    // kept for the result popup, which is filled after the list is gone.
    const SaleProceeds proceeds = sale_proceeds(*this, bag(), m_SaleItemIndexList);
    Scr_Data::AddChuSeokProgress(kFestivalSaleMission, static_cast<int>(m_SaleItemIndexList.size()));
    Scr_Data::s_Emerald_VALUE += proceeds.ore;
    Scr_Data::s_SpacialBoxPoint += proceeds.box_points;
    remove_symbols(bag(), m_SaleItemIndexList);
    // Saves the bag too, so the ore and points are added before this call.
    UnActiveSaleItemPanel(false);

    Scr_Sound::PlayEfm(EFM::GetReward);
    m_Sale.result_ore->set_text(fmt::format("+ {}", proceeds.ore));
    m_Sale.result_points->set_text(fmt::format("<color=#FF8500>+{}</color>", proceeds.box_points));
    m_Sale.result_points_row->set_shown(proceeds.box_points > 0);
    m_Sale.result->show();
}

void Scr_CharEquip::UnActiveSaleItemPanel(bool by_tap) {
    click(by_tap);
    mode_ = Mode::Normal;
    m_SaleItemIndexList.clear();
    p_SelectedGridIndex = kNone;
    SaveBagData();
}
