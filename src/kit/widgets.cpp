/*
 * Changes the state of widgets that are already built, by writing through the Refs to their parts.
 * Those Refs must therefore be filled before these methods run. Two small components animate their
 * object, one when shown and one on every frame.
 */
#include "kit/widgets.h"

#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "kit/theme.h"

namespace kit {

void Gauge::set(float share, std::string_view text) {
    set(share);
    label->set_text(text);
}

// 3 of 10 fills 0.3. A total of zero or less counts as full, which also avoids a division by zero.
void Gauge::set_count(std::int64_t have, std::int64_t of) {
    set(of > 0 ? static_cast<float>(have) / static_cast<float>(of) : 1, fmt::format("{} / {}", have, of));
}

void PriceTag::set_amount(std::int64_t amount, bool affordable) {
    label->set_text(grouped_text(amount));
    label->color = affordable ? colors::kWhite : theme::kBad;
}

// The rarity must be 0 to 4, or at() throws.
void ItemSlot::set_item(Picture item, int rarity) {
    const Color frame = theme::kRarity.at(rarity);
    shape = {blend(theme::kScreen, frame, 0.5f), 14, frame, 4};
    icon->picture = item;
}

void ItemSlot::set_stars(int count) {
    for (int i = 0; i < stars->child_count(); ++i) stars->child(i).set_shown(i < count);
}

void ItemSlot::set_badge(std::string_view text) {
    badge->set_shown(!text.empty());
    badge_text->set_text(text);
}

void ItemSlot::clear() {
    shape = theme::kWellShape;
    icon->picture = {};
    level->set_text("");
    amount->set_text("");
    set_stars(0);
    set_badge("");
    lock->hide();
    outline.enabled = false;
}

// An index without a button lights none and hides all pages, yet is still stored.
void Tabs::select(int index) {
    selected_ = index;
    for (int i = 0; i < std::ssize(buttons); ++i) {
        buttons[i]->shape = i == index ? Shape{theme::kRaised, 14, theme::kGold, 3} : theme::kWellShape;
        buttons[i]->label->color = i == index ? theme::kGold : colors::kWhite;
    }
    for (int i = 0; i < std::ssize(pages); ++i) pages[i]->set_shown(i == index);
}

void Figure::set_model(std::string_view model, std::string_view skin) {
    skeleton->set_model(model, skin);
    // Read after the model is set, since the bounds are the new model's; the negative scale flips
    // them vertically.
    shown = Affine::scaled(Vec2(1, -1) / kPixelsPerUnit)(skeleton->bounds());
}

void PopIn::OnShow() {
    // Otherwise a tween from an earlier showing could still be changing the scale.
    tween::stop_all(object());
    object().scale = Vec2(0.9f);
    tween::scale(object(), 1, 0.15f).ease(Ease::OutBack);
}

void Spin::OnFrame() {
    // The remainder keeps the angle small, so that a long run loses no float precision.
    object().rotation = std::fmod(object().rotation + speed_ * frame_time(), 360.0f);
}

}  // namespace kit
