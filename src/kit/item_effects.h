#pragma once

#include "kit/widgets.h"

// How the screens that deal in items mark a slot and play out an outcome.
namespace kit {

// Until the slot is next given an item.
void mark_selected(ItemSlot& slot);
// Call it every frame: the outline swells and changes colour once a second.
void pulse(Image::Outline& outline);

// An upgrade attempt: the item sinks into darkness, and comes out of it with a leap or a shudder.
Sequence temper(Ref<Image> picture, bool success, std::function<void()> at_leap);
// The slot grows out of nothing as a black shape, and then takes on its colours.
Sequence reveal(Ref<ItemSlot> slot);

}  // namespace kit
