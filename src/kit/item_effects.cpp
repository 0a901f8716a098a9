/*
 * Marks item slots and plays the outcomes of dealing with them. The pulse is worked out from the
 * game time alone and keeps no state, while the sequences wait for one tween before starting the
 * next.
 */
#include "kit/item_effects.h"

#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "kit/theme.h"

namespace kit {

void mark_selected(ItemSlot& slot) {
    slot.shape.edge = theme::kGood;
    slot.shape.edge_width = 7;
}

void pulse(Image::Outline& outline) {
    // Goes from 0 to 1 and back within a second, so the width swings between 2 and 5.
    const float phase = ping_pong(static_cast<float>(std::fmod(game_time(), 1) * 2));
    outline.width = 2 + 3 * phase;
    outline.color = blend(theme::kGood, theme::kExperience, phase);
}

Sequence temper(Ref<Image> picture, bool success, std::function<void()> at_leap) {
    co_await finished(tween::color(*picture, colors::kBlack, 2));
    if (success) {
        co_await finished(tween::scale(picture->object(), 2, 0.1f));
        at_leap();
        // Not waited for, so the picture shrinks back while its colour returns.
        tween::scale(picture->object(), 1, 0.05f);
    } else {
        tween::shake(picture->object(), 0.1f, 6, 30);
    }
    co_await finished(tween::color(*picture, colors::kWhite, 0.1f));
}

Sequence reveal(Ref<ItemSlot> slot) {
    // Set before the first wait, so the finished item is not seen ahead of its entrance.
    slot->color = slot->icon->color = colors::kBlack;
    slot->object().scale = Vec2(0);
    co_await finished(tween::scale(slot->object(), 1.2f, 0.2f));
    // Runs beside the slot's own tween of the same length, so waiting for that one covers both.
    tween::color(*slot->icon, colors::kWhite, 0.1f);
    co_await finished(tween::color(*slot, colors::kWhite, 0.1f));
}

}  // namespace kit
