/*
 * Quotes the price of forging in a panel, and forges a random ring or necklace for that price.
 */
#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "equipment/hero_equip.h"
#include "frame/data.h"
#include "frame/sound.h"

void Scr_HeroEquip::ActiveSmithPanel() {
    const ForgePrice price = smith_price(*this);
    m_SmithInfoPanel.ore->set_amount(price.ore);
    m_SmithInfoPanel.whetstones->set_amount(price.whetstones);
    m_SmithInfoPanel.gold->set_amount(price.gold);
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_SmithInfoPanel.root->show();
}

void Scr_HeroEquip::UnActiveSmithPanel() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_SmithInfoPanel.root->hide();
}

void Scr_HeroEquip::GoSmith() {
    // Room in the bag is checked before the price, so a full bag refuses without pay() being
    // called.
    if (!IsHeroEquipBagMaximum(1)) return Refuse("인벤토리가 가득찬 상태입니다.");
    if (!smith_price(*this).pay()) return RefuseForPrice();

    const bool ring = random_int(0, 2) == 0;
    log_line(fmt::format("Smith : {} !!", ring ? "Ring" : "Necklace"));
    CreateHeroEquiItem_Accessories(ring ? HeroItemType::Ring : HeroItemType::Necklace, 0);
    HeroEquipUpdate();
    SaveHeroEquiItemBag();
    Scr_Sound::PlayEfm(EFM::GoodSound);
    // The popup shows the last entry of the bag, so the new piece must still be at the back after
    // the update and the save.
    ActiveResultPopUp("제작 완료", "장신구를 제작했습니다!!.", m_HeroItemBagList.back(), "+ 0");
}
