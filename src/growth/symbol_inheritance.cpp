/*
 * Carries out inheritance and collection for the symbol selected in the bag, each as a check, a
 * confirmation and a final step that removes the symbol. Inheritance is a mode of the screen: a
 * second position is picked by tapping, and leaving the mode clears it. Collection needs no mode,
 * only its popup.
 */
#include "equipment/model/item_texts.h"
#include "frame/data.h"
#include "growth/collection_book.h"
#include "growth/symbol_screen.h"
#include "kit/item_effects.h"

// The two ways of giving a symbol up for something lasting: its level to another symbol, or itself to the book.

namespace {

constexpr int kLevelShownAsMax = 20;

}  // namespace

void Scr_CharEquip::MoveStatCheck() {
    if (!selected()) return;
    if (mode_ == Mode::Sale || !selected()->spare()) return refuse();
    click();
    mode_ = Mode::Inheritance;
    m_MoveStatSelectedGridIndex = kNone;
    ShowSelection();
}

void Scr_CharEquip::TapInInheritanceMode(int position) {
    // MoveStatCheck enters this mode only with a symbol selected, and SelectGrid and
    // ChangeBagTarget leave that selection alone meanwhile, so *selected() can be read below. The
    // material itself cannot be the target.
    if (position == p_SelectedGridIndex) return;
    if (!can_inherit(*selected(), bag().at(position))) {
        return ActiveAlertPopUp("확인바랍니다.\n1.같은 분류의 아이템인지..\n2.아이템 등급, 강화도가 높지는 않는지..");
    }
    m_MoveStatSelectedGridIndex = position;
}

void Scr_CharEquip::ActiveMoveStatpanel() {
    show_symbol(*m_Inheritance.material, *selected());
    m_Inheritance.target->clear();
    if (const Symbol* target = symbol_at(m_MoveStatSelectedGridIndex)) {
        // The preview works on a copy, so the symbol in the bag keeps its level until
        // GoMoveStatItem has been paid.
        Symbol heir = *target;
        heir.m_Upgarde = selected()->m_Upgarde;
        show_symbol(*m_Inheritance.target, heir);
    }
}

void Scr_CharEquip::ActiveIsMoveStatItemCheckPopUp() {
    if (m_MoveStatSelectedGridIndex == kNone) return refuse();
    OpenPanel(m_Inheritance.confirmation);
}

void Scr_CharEquip::GoMoveStatItem() {
    Symbol* target = symbol_at(m_MoveStatSelectedGridIndex);
    // The target is tested first, so without one pay() is not called.
    if (!target || !kInheritancePrice.pay()) return ActiveAlertPopUp("재화가 부족합니다");
    ++Scr_Data::s_BigData_CharEquipItemMoveStatCount;
    target->m_Upgarde = selected()->m_Upgarde;
    // The coroutine takes its symbol by value. That matters, since it is still running when the
    // removal below shifts the bag and target no longer points at the same symbol.
    start(ActiveResultPopUp(*target));
    Scr_Sound::PlayEfm(EFM::HardShipStart);

    // The selection is cleared as its position is handed over; after the removal that position
    // would belong to another symbol.
    remove_symbols(bag(), std::array{std::exchange(p_SelectedGridIndex, kNone)});
    m_Inheritance.confirmation->hide();
    UnActiveMoveStatPanel(false);
    SaveBagData();
}

Sequence Scr_CharEquip::ActiveResultPopUp(Symbol heir) {
    // The panel stays up until the reveal has ended, and the result mark appears only then.
    m_NoTouchPanel->show();
    show_symbol(*m_Inheritance.result_item, heir);
    m_Inheritance.result_item->level->set_text(level_text(heir.m_Upgarde, kLevelShownAsMax, "+ "));
    m_Inheritance.result_mark->hide();
    m_Inheritance.result->show();
    co_await kit::reveal(m_Inheritance.result_item);
    m_Inheritance.result_mark->show();
    m_NoTouchPanel->hide();
}

void Scr_CharEquip::UnActiveMoveStatPanel(bool by_tap) {
    click(by_tap);
    mode_ = Mode::Normal;
    m_MoveStatSelectedGridIndex = kNone;
    ShowSelection();
}

void Scr_CharEquip::CollectionCheck() {
    if (!selected()) return;
    // The book holds one flag per mercenary, so a second symbol of the same bag is turned away.
    if (m_CharCollectionList.at(p_ShowCharBag)) return ActiveAlertPopUp("이미 수집된 아이템입니다");
    if (bag_in_use() || !selected()->spare()) return;
    show_symbol(*m_IsCollectionPopUpItemGridInfo, *selected());
    OpenPanel(m_IsCollectionPopUp);
}

void Scr_CharEquip::GoCollectionItem() {
    if (!selected()) return;
    ++Scr_Data::s_BigData_CollectionCount;
    m_CharCollectionList.at(p_ShowCharBag) = true;
    Scr_Sound::PlayEfm(EFM::HardShipStart);
    remove_symbols(bag(), std::array{std::exchange(p_SelectedGridIndex, kNone)});
    SaveBagData();
    SaveCollection();
    m_IsCollectionPopUp->hide();
    Scr_Dictionary::S->InitMenu_Collection();
}
