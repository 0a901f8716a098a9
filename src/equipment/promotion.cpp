/*
 * Runs the promotion popup: it previews the selected item, lets the player switch between plain
 * and random promotion, then takes the price and promotes. m_IsStarUpSpacial carries that choice
 * through the price, the cover, the promotion and the final message.
 */
#include "equipment/hero_equip.h"
#include "equipment/item_view.h"
#include "equipment/model/item_texts.h"
#include "frame/sound.h"

void Scr_HeroEquip::ActiveItemStarUpPopUp() {
    const HeroItem& item = selected();
    const auto& popup = m_ItemStarUpPopUp;
    const auto draw_card = [&](const ItemCard& card, const HeroItem& shown) {
        draw_item(*card.slot, shown, level_of(shown));
        card.name->set_text(item_name(shown));
        card.options->set_text(main_option_text(*this, shown));
    };
    // The preview promotes a copy, so the bag stays as it is. It uses the plain promotion even in
    // random mode, where the cover is shown.
    HeroItem promoted = item;
    promote(*this, promoted, false);
    draw_card(popup.before, item);
    draw_card(popup.after, promoted);

    popup.random_cover->set_shown(m_IsStarUpSpacial);
    popup.rarities->set_text(random_promotion_text(item.m_Star));
    popup.gold->label->set_text(std::to_string(promotion_price(*this, item, m_IsStarUpSpacial).gold));
    popup.root->show();
}

void Scr_HeroEquip::UnActiveItemStarUpPopUp() {
    m_ItemStarUpPopUp.root->hide();
}

void Scr_HeroEquip::SwitchStarUpToggleCheck() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    // Redraws only when the toggle differs from the stored choice.
    if (m_IsStarUpSpacial == m_ItemStarUpPopUp.random->on()) return;
    m_IsStarUpSpacial = m_ItemStarUpPopUp.random->on();
    ActiveItemStarUpPopUp();
}

void Scr_HeroEquip::GoStarUp() {
    // Payment comes before the promotion, so a refusal leaves the item untouched.
    if (!promotion_price(*this, selected(), m_IsStarUpSpacial).pay()) return RefuseForPrice();
    Scr_Sound::PlayEfm(EFM::GoodSound, 0.3f);
    if (m_IsStarUpSpacial) Scr_Sound::PlayEfm(EFM::GoodSound);
    promote(*this, selected(), m_IsStarUpSpacial);

    HeroEquipUpdate();
    UnActiveItemStarUpPopUp();
    ActiveItemInfoPanel();
    SaveHeroEquiItemBag();
    // selected() is read again after promote(), so the popup shows the promoted item.
    ActiveResultPopUp("승급 완료", m_IsStarUpSpacial ? "랜덤승급에 성공하였습니다." : "혈통승급에 성공하였습니다.",
                      selected(), "+ 0");
}
