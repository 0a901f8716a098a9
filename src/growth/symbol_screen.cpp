/*
 * Runs the symbol screen: it loads a bag of symbols per mercenary, shows one bag at a time and
 * handles taps on it. Most actions change the bag, the selection or mode_ and then redraw
 * everything from that state, so widgets are not patched one by one. SaveBagData is the way out
 * for changes to a bag, while ShowSelection is enough when only the selection or mode has changed.
 * The sale and inheritance modes share this state and block a change of bag.
 */
#include "growth/symbol_screen.h"

#include <ranges>

#include "engine/core/text.h"
#include "frame/asset_bar.h"
#include "frame/data.h"
#include "growth/collection_book.h"
#include "growth/model/wardrobe.h"
#include "kit/item_effects.h"

void Scr_CharEquip::OnStart() {
    ReadTables();
    m_AllCharBagList = load_symbol_bags(*this);
    // Saved data may hold fewer bags than there are mercenaries, or none. Filling up with empty
    // ones lets the rest of the code use at() for each mercenary; the collection below is treated
    // the same way.
    if (m_AllCharBagList.size() < kMercenaryCount) {
        m_AllCharBagList.resize(kMercenaryCount);
        SaveBagData();
    }
    ShowingBagList();

    m_CharCollectionList = load_symbol_collection();
    if (m_CharCollectionList.size() < kMercenaryCount) {
        m_CharCollectionList.resize(kMercenaryCount);
        SaveCollection();
    }
}

void Scr_CharEquip::OnFrame() {
    // Set before the check on the canvas, so the asset bar gets its type even while this screen is
    // hidden.
    m_UiAsset->m_MultiType = m_Upgrade.popup->is_shown() ? UI_Assets::Type::LuckeyCoin : UI_Assets::Type::RunePiece;
    if (!m_Canvas->is_shown()) return;
    for (const auto& slot : m_BagGridList) kit::pulse(slot->outline);
    kit::pulse(m_Mercenaries.at(p_ShowCharBag).bag->outline);
}

std::optional<std::string> Scr_CharEquip::CreateSymbol() {
    // Without a new symbol nothing is saved and the caller gets no name.
    const std::optional<Symbol> symbol = CreateSymbol_RandomBox();
    if (!symbol) return std::nullopt;
    SaveBagData();
    return symbol_name(symbol->m_Char);
}

bool Scr_CharEquip::IsCreateItem() const {
    // One full bag is enough for false, even if the others have room.
    return std::ranges::all_of(m_AllCharBagList | std::views::take(kMercenaryCount), has_room);
}

// Saves, redraws and then sends the data to the server. The redraw also works out the bonuses in
// m_CharEquipItemAddStatList again, so a change to a worn symbol takes effect through this call,
// even with the screen closed.
void Scr_CharEquip::SaveBagData() {
    save_symbol_bags(m_AllCharBagList);
    ShowingBagList();
    Scr_Data::ServerSave();
}

void Scr_CharEquip::SaveCollection() {
    save_symbol_collection(m_CharCollectionList);
    Scr_Data::ServerSave();
}

void Scr_CharEquip::OpenScene() {
    ++Scr_Data::s_BigData_ClickBtn_CharEquip;
    // The canvas must be shown before ShowingBagList below, which marks the new symbols of a bag
    // as seen only on a visible screen.
    OpenPanel(m_Canvas);
    cover_battle(true);
    // Portraits are read here and not in ShowingBagList, so a change of skin shows the next time
    // the screen is opened.
    for (const CHAR_NAME name : members_of<CHAR_NAME, kMercenaryCount>()) {
        m_Mercenaries.at(index_of(name)).bag->icon->picture = worn_portrait(name);
    }
    p_SelectedGridIndex = kNone;
    ShowingBagList();
}

void Scr_CharEquip::CloseScene(bool by_tap) {
    click(by_tap);
    m_Canvas->hide();
    cover_battle(false);
    // Leaving a mode drops its picks, so the screen does not reopen halfway through a sale or an
    // inheritance. At most one of these runs, as each sets the mode back to Normal.
    if (mode_ == Mode::Inheritance) UnActiveMoveStatPanel(false);
    if (mode_ == Mode::Sale) UnActiveSaleItemPanel(false);
}

// Gives null for a position outside the bag, which covers empty slots of the grid. The pointer
// leads into the bag itself, so writing through it changes the stored symbol, and it must not be
// used after symbols are added or removed.
Symbol* Scr_CharEquip::symbol_at(int position) {
    return position >= 0 && position < std::ssize(bag()) ? &bag()[position] : nullptr;
}

bool Scr_CharEquip::bag_in_use() const {
    // Positions held by a mode or an open popup refer to the bag on show, so switching bags or
    // collecting has to wait until this is false.
    return mode_ != Mode::Normal || m_Upgrade.popup->is_shown() || m_IsCollectionPopUp->is_shown();
}

void Scr_CharEquip::ChangeBagTarget(int mercenary) {
    if (mercenary == p_ShowCharBag || bag_in_use()) return;
    click();
    p_ShowCharBag = mercenary;
    // The selection is a position and carries over to the new bag. Position 3 stays selected if
    // that bag has a symbol there, and is dropped if it holds only two.
    if (!selected()) p_SelectedGridIndex = kNone;
    ShowingBagList();
}

void Scr_CharEquip::SelectedEquipItemSlot_Symbol(int mercenary) {
    // The position is looked up in the tapped mercenary's bag, which need not be the one on show;
    // both fields are then set together so that they match.
    const int worn = worn_position(m_AllCharBagList.at(mercenary));
    if (worn == kNone || bag_in_use()) return;
    click();
    p_ShowCharBag = mercenary;
    p_SelectedGridIndex = worn;
    ShowingBagList();
}

// A tap on a symbol is handled by the current mode. A tap on an empty slot clears the selection,
// which in sale mode brings the list back, but inheritance keeps it because the selection is the
// material.
void Scr_CharEquip::SelectGrid(int position) {
    if (symbol_at(position)) {
        click();
        switch (mode_) {
            case Mode::Normal: p_SelectedGridIndex = position; break;
            case Mode::Sale: TapInSaleMode(position); break;
            case Mode::Inheritance: TapInInheritanceMode(position); break;
        }
    } else if (mode_ != Mode::Inheritance) {
        p_SelectedGridIndex = kNone;
    }
    ShowSelection();
}

void Scr_CharEquip::ActiveSelectedItemLock() {
    Symbol* symbol = selected_if_free();
    if (!symbol) return;
    // The sound is chosen from the old state, so this has to come before the flag is turned.
    Scr_Sound::PlayEfm(symbol->m_IsLock ? EFM::UnLock : EFM::Lock);
    symbol->m_IsLock = !symbol->m_IsLock;
    SaveBagData();
    click();
}

void Scr_CharEquip::ActiveEquipOrUnEquip() {
    const Symbol* symbol = selected_if_free();
    if (!symbol) return;
    Scr_Sound::PlayEfm(symbol->m_IsEquip ? EFM::UnEquipped : EFM::Equipped);
    // The position is passed on and the selection cleared in one step, so the redraw after saving
    // shows no details.
    toggle_worn(bag(), std::exchange(p_SelectedGridIndex, kNone));
    SaveBagData();
}

void Scr_CharEquip::ShowDictionary() {
    if (!selected()) return;
    click();
    // Both shortcut fields are written before the dictionary opens. With bag 2 on show the second
    // is "0_2".
    Scr_Data::m_DictionaryShortcuts_Type = index_of(Scr_Dictionary::Page::Symbols);
    Scr_Data::m_DictionaryShortcuts_Info = fmt::format("0_{}", p_ShowCharBag);
    Scr_Dictionary::S->OpenScene(false);
}

void Scr_CharEquip::ActiveAlertPopUp(std::string_view message) {
    refuse();
    m_AlertPopUpDisText->set_text(message);
    m_AlertPopUp->show();
}

void Scr_CharEquip::show_symbol(kit::ItemSlot& slot, const Symbol& symbol) {
    slot.set_item(symbol_picture(symbol.m_Char), index_of(symbol.rarity()));
    slot.level->set_text(fmt::format("+{}", symbol.m_Upgarde));
}

std::string Scr_CharEquip::attack_text(const Symbol& symbol) const {
    return fmt::format("공격력 {} 증가", attack(symbol.m_Char, symbol.m_Upgarde));
}

void Scr_CharEquip::ShowingBagList() {
    for (int i = 0; i < kMercenaryCount; ++i) {
        const MercenaryView& view = m_Mercenaries.at(i);
        view.bag->outline.enabled = i == p_ShowCharBag;
        view.bag->icon->color = i == p_ShowCharBag ? colors::kWhite : colors::kWhite.shaded(0.7f);
        view.full_mark->set_shown(!has_room(m_AllCharBagList.at(i)));
        // The dot is drawn before the flag is cleared below, so a new symbol's dot can still be
        // seen on the first draw of its bag and goes with the next.
        view.new_dot->set_shown(Scr_Data::m_CharGetItemRedDotList[i]);
    }
    // A drop's save redraws the closed screen too, and nobody has seen that symbol yet.
    if (m_Canvas->is_shown()) Scr_Data::m_CharGetItemRedDotList.at(p_ShowCharBag) = false;
    m_BagCharNameText->set_text(fmt::format("가방 ({})", Scr_Data::m_CharNameList.at(p_ShowCharBag)));
    ShowSelection();
    ShowingEquipGridList();
}

void Scr_CharEquip::ShowingEquipGridList() {
    for (int i = 0; i < kMercenaryCount; ++i) {
        const SymbolBag& symbols = m_AllCharBagList.at(i);
        // The bonuses are refreshed for all mercenaries, not just the one on show.
        m_CharEquipItemAddStatList[i] = symbol_bonus(*this, symbols);
        kit::ItemSlot& slot = *m_Mercenaries.at(i).worn;
        slot.clear();
        if (const int worn = worn_position(symbols); worn != kNone) show_symbol(slot, symbols[worn]);
    }
}

std::string Scr_CharEquip::badge_of(int position) const {
    if (mode_ == Mode::Inheritance) {
        return position == p_SelectedGridIndex ? "재료" : position == m_MoveStatSelectedGridIndex ? "전승" : "";
    }
    // In sale mode the badge is the place in the list counted from 1: with {4, 7}, position 7 gets
    // "2", the same number as its sale slot. In normal mode the list is empty, so there is no
    // badge.
    const auto listed = std::ranges::find(m_SaleItemIndexList, position);
    return listed == m_SaleItemIndexList.end() ? "" : std::to_string(listed - m_SaleItemIndexList.begin() + 1);
}

// Redraws the grid and picks the side panel from the mode and the selection. Exactly one of the
// four is shown: inheritance has its own, a selected symbol brings up its details in the other two
// modes, and without one there is the hint or the sale list.
void Scr_CharEquip::ShowSelection() {
    const bool inspecting = selected() && mode_ != Mode::Inheritance;
    for (int position = 0; position < std::ssize(m_BagGridList); ++position) {
        kit::ItemSlot& slot = *m_BagGridList[position];
        slot.clear();
        const Symbol* symbol = symbol_at(position);
        if (!symbol) continue;
        show_symbol(slot, *symbol);
        slot.outline.enabled = symbol->m_IsEquip;
        slot.amount->set_text(symbol->m_IsEquip ? "장착" : "");
        slot.lock->set_shown(symbol->m_IsLock);
        slot.set_badge(badge_of(position));
        if (inspecting && position == p_SelectedGridIndex) kit::mark_selected(slot);
    }

    m_Hint->set_shown(mode_ == Mode::Normal && !inspecting);
    m_Info.panel->set_shown(inspecting);
    m_Sale.panel->set_shown(mode_ == Mode::Sale && !inspecting);
    m_Inheritance.panel->set_shown(mode_ == Mode::Inheritance);
    if (inspecting) ActiveSelectedItemInfoPanel(*selected());
    // The sale list is filled even while details cover it, so it is up to date when it returns.
    if (mode_ == Mode::Sale) ActiveSaleItemPanel();
    if (mode_ == Mode::Inheritance) ActiveMoveStatpanel();
}

void Scr_CharEquip::ActiveSelectedItemInfoPanel(const Symbol& symbol) {
    show_symbol(*m_Info.item, symbol);
    m_Info.name->set_text(symbol_name(symbol.m_Char));
    m_Info.main_option->set_text(attack_text(symbol));
    const auto& options = symbol.m_SubOptionList;
    // Runs over the text lines, not the options, so that lines left from the symbol shown before
    // are emptied: with two options, the lines from index 2 on become blank.
    for (std::size_t line = 0; line < m_Info.sub_options.size(); ++line) {
        m_Info.sub_options[line]->set_text(line < options.size() ? option_text(options[line]) : "");
    }
    // The captions name what a tap will do, not the present state: a worn symbol offers "장착 해제".
    m_Info.wear_caption->set_text(symbol.m_IsEquip ? "장착 해제" : "장 착");
    m_Info.lock_caption->set_text(symbol.m_IsLock ? "해제" : "잠금");
}
