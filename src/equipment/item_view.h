#pragma once

#include "equipment/model/item.h"
#include "kit/widgets.h"

// Gives a slot an item's frame, picture and stars, and a level text.
void draw_item(kit::ItemSlot& slot, const HeroItem& item, std::string_view level);
// Gives a slot a rune's picture, in a frame that tells stat runes from skill runes.
void draw_rune(kit::ItemSlot& slot, Rune rune);
