#pragma once

#include "equipment/hero_equip.h"
#include "kit/screen.h"

// The parts of the equipment screen, which build_equipment puts together.

// These fill the left panel, and lie over each other in this order.
void build_loadout_pages(Scr_HeroEquip& equip, const kit::Builder& panel);
void build_item_info_panel(Scr_HeroEquip& equip, const kit::Builder& panel);
void build_sale_panel(Scr_HeroEquip& equip, const kit::Builder& panel);
void build_inheritance_panel(Scr_HeroEquip& equip, const kit::Builder& panel);

void build_set_choice(Scr_HeroEquip& equip, const kit::Builder& root);
void build_forge_popups(Scr_HeroEquip& equip, const kit::Builder& root);
void build_rune_popups(Scr_HeroEquip& equip, const kit::Builder& root);

// A row with the success rate and the lucky-coin toggle.
HeroEquipView::Odds build_odds(const kit::Builder& parent);
