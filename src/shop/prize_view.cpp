/*
 * Turns payouts and gear into looks, and puts those looks into item slots with a short animation.
 * A PrizeLook is made by one of its three factories, then drawn by draw_in, which both the pop-up
 * for one prize and deal_out for several rely on.
 */
#include "shop/prize_view.h"

#include "engine/core/text.h"
#include "engine/core/tween.h"
#include "equipment/model/item.h"
#include "kit/theme.h"

namespace {

void spring_up(Object& object, float delay) {
    // A tween left from an earlier prize would go on writing the scale. Starting from zero also
    // keeps the picture unseen until its delay has passed.
    tween::stop_all(object);
    object.scale = Vec2(0);
    tween::scale(object, 1, 0.25f).ease(Ease::OutBack).delay(delay);
}

}  // namespace

PrizeLook PrizeLook::of(const Payout& payout) {
    return {.picture = payout.picture(), .name = payout.name(), .amount = grouped_text(payout.amount)};
}

PrizeLook PrizeLook::as_listed(const Payout& payout) {
    return {.picture = payout.picture(), .name = payout.name(), .amount = std::to_string(payout.amount)};
}

PrizeLook PrizeLook::of_gear(HeroItemType type, Rarity rarity, int stars, std::string name) {
    return {.picture = gear_picture(type, rarity), .name = std::move(name), .frame = rarity, .stars = stars};
}

void PrizeLook::draw_in(kit::ItemSlot& slot) const {
    // A look without a frame borrows the index of Tear1 for set_item, so the plain well shape has
    // to be put on afterwards.
    slot.set_item(picture, index_of(frame.value_or(Rarity::Tear1)));
    if (!frame) slot.shape = theme::kWellShape;
    slot.amount->set_text(amount);
    slot.set_stars(stars);
}

void PrizePopUp::show(const PrizeLook& prize, std::string_view name_colour) const {
    prize.draw_in(*slot);
    line->set_text(fmt::format("<color={}>{}</color> 획득!", name_colour, prize.name));
    root->show();
    spring_up(slot->icon->object(), 0);
}

void deal_out(std::span<const PrizeLook> prizes, std::span<const Ref<kit::ItemSlot>> slots) {
    constexpr float kSecondsApart = 0.04f;
    // The loop runs over the slots, so prizes beyond the last slot are not shown. The delay grows
    // with the index: slot 5 springs up after 0.2 seconds.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i]->set_shown(i < prizes.size());
        if (i >= prizes.size()) continue;
        prizes[i].draw_in(*slots[i]);
        spring_up(slots[i]->icon->object(), static_cast<float>(i) * kSecondsApart);
    }
}

void pulse(Object& object) {
    tween::stop_all(object);
    // A pulse cut short leaves the object swollen; without this reset, quick repeats would start
    // from that size.
    object.scale = Vec2(1);
    tween::scale(object, 1.25f, 0.1f).loop(2);
}
