/*
 * Draws items and runes into the same kind of slot; runes borrow a rarity frame, Tear4 for skill
 * runes and Tear3 for others.
 */
#include "equipment/item_view.h"

#include "equipment/model/runes.h"

void draw_item(kit::ItemSlot& slot, const HeroItem& item, std::string_view level) {
    slot.set_item(item.picture(), index_of(item.m_Tear));
    slot.set_stars(item.shown_stars());
    slot.level->set_text(level);
}

void draw_rune(kit::ItemSlot& slot, Rune rune) {
    slot.set_item(rune_picture(rune), index_of(is_skill_rune(rune) ? Rarity::Tear4 : Rarity::Tear3));
}
