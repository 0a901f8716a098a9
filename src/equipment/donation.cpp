// Giving the selected item to the collection book.

#include "equipment/hero_equip.h"
#include "equipment/item_view.h"
#include "frame/data.h"
#include "frame/sound.h"
#include "growth/collection_book.h"

void Scr_HeroEquip::CollectionCheck() {
    // Tested before the other refusals, so that an item already collected gets its reason in
    // words; the others are answered with a sound alone.
    if (m_HeroCollectionList.at(collection_index(selected()))) return Refuse("이미 수집된 아이템입니다");
    if (choosing_items() || !can_give_up(selected())) return Scr_Sound::PlayEfm(EFM::Falt);
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    ActiveIsCollectionPopUp();
}

void Scr_HeroEquip::ActiveIsCollectionPopUp() {
    draw_item(*m_IsCollectionPopUpItemGridInfo, selected(), fmt::format("+{}", selected().m_Upgarde));
    m_IsCollectionPopUp->show();
}

void Scr_HeroEquip::UnActiveIsCollectionPopUp() {
    m_IsCollectionPopUp->hide();
}

void Scr_HeroEquip::GoCollectionItem() {
    Scr_Sound::PlayEfm(EFM::HardShipStart);
    ++Scr_Data::s_BigData_CollectionCount;
    // Must precede the removal: selected() goes by bag position, which would afterwards name
    // another item or none.
    m_HeroCollectionList.at(collection_index(selected())) = true;
    remove_items(m_HeroItemBagList, {p_SeleteGridIndex});
    // The position no longer stands for the donated item, so the selection is dropped before
    // anything can use it again.
    SeleteBagGrid(-1);

    SaveCollection();  // first, so that the cloud copy never lacks both the item and its flag
    SaveHeroEquiItemBag();
    UnActiveIsCollectionPopUp();
    Scr_Dictionary::S->InitMenu_Collection();
}
