/*
 * Engraves a rune on the selected item, paid for with runes of the same kind. Opening the popup
 * draws the stock of each rune and chooses the first; a tap moves the choice, kept in
 * p_SelectRune, and redraws the details. GoSetRune then takes the price from the stock, adds the
 * rune to the item and saves both.
 */
#include "equipment/hero_equip.h"
#include "equipment/item_view.h"
#include "equipment/model/item_texts.h"
#include "equipment/model/runes.h"
#include "equipment/rune.h"
#include "frame/sound.h"

void Scr_HeroEquip::ActiveSetRunePopUp() {
    if (!can_engrave(selected())) return;
    m_SetRunePopUp.duplicate_alert->hide();
    for (const Rune rune : members_of<Rune>()) {
        kit::ItemSlot& cell = *m_SetRunePopUp.cells.at(index_of(rune));
        draw_rune(cell, rune);
        cell.amount->set_text(std::to_string(Scr_Rune::S->count(rune)));
    }
    // Gives p_SelectRune a value before GoSetRune can read it, and fills in the details of the
    // popup.
    SeletedSetRune(Rune::Rune_1);
    m_SetRunePopUp.root->show();
}

void Scr_HeroEquip::UnActiveSetRunePopUp() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_SetRunePopUp.root->hide();
}

void Scr_HeroEquip::SeletedSetRune(Rune rune) {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    p_SelectRune = rune;

    const auto& popup = m_SetRunePopUp;
    // Writes the outline of every cell, so the previous choice loses its mark in the same pass.
    for (int i = 0; const auto& cell : popup.cells) cell->outline = {i++ == index_of(rune), theme::kGood};
    popup.picture->picture = rune_picture(rune);
    popup.name->set_text(rune_row(rune).m_Key);
    popup.option->set_text(ReturnRuneOptionFunc(*this, {rune}));
    const int held = Scr_Rune::S->count(rune);
    popup.count->set_text(fmt::format("{} / {}", held, p_SetRunesAssetsCount));
    popup.count->color = held >= p_SetRunesAssetsCount ? theme::kGood : colors::kWhite;
}

void Scr_HeroEquip::GoSetRune() {
    if (selected().carries(p_SelectRune)) {
        Scr_Sound::PlayEfm(EFM::Falt);
        return m_SetRunePopUp.duplicate_alert->show();
    }
    // A reference into the stock, so the subtraction below changes what the player holds.
    int& held = Scr_Rune::S->count(p_SelectRune);
    if (held < p_SetRunesAssetsCount) return;

    Scr_Sound::PlayEfm(EFM::GradeUp);
    held -= p_SetRunesAssetsCount;
    selected().m_RuneList.push_back({p_SelectRune});
    SaveBagAndRunes();
    UnActiveSetRunePopUp();
    ActiveItemInfoPanel();
}

// Both lists are in the store before the one cloud save, which thus never has the price without what it bought.
void Scr_HeroEquip::SaveBagAndRunes() {
    save_bag(m_HeroItemBagList);
    Scr_Rune::S->SaveRuneData();
    Scr_Rune::S->MakeRuneUpdate();
}
