/*
 * Empties the cells of a result popup, then starts a reveal sequence for each item drawn, all side
 * by side. Results and cells match by index: a missing result leaves its cell empty, and there
 * must be at least as many cells as results.
 */
#include "shop/box_reveal.h"

#include "engine/core/tween.h"
#include "frame/sound.h"

namespace {

Sequence resize(Ref<Image> picture, float scale, float duration) {
    return finished(tween::scale(picture->object(), scale, duration));
}

// Also undoes whatever an unfinished reveal has left.
void empty(const BoxReveal::Cell& cell) {
    Object& picture = cell.slot->icon->object();
    tween::stop_all(picture);
    picture.position = Vec3(0);
    picture.scale = Vec2(0);
    cell.slot->icon->color = colors::kWhite;
    cell.slot->set_item({});
    cell.slot->set_stars(0);
    cell.highlight->hide();
}

}  // namespace

void BoxReveal::Open(const BoxResults& results) {
    // Old sequences must end before the cells are emptied, or a waiting reveal would draw its
    // former item over the new one.
    stop_sequences();
    std::ranges::for_each(m_CellList, empty);
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (results[i]) start(Reveal(m_CellList.at(i), *results[i]));
    }
    if (m_ItemNameText) m_ItemNameText->set_text(results.at(0) ? results[0]->look.name : "");
    Scr_Sound::PlayEfm(EFM::HardShipStart);
    m_PopUp->show();
}

// Takes its arguments by value, since the sequence outlives the call to Open.
Sequence BoxReveal::Reveal(Cell cell, BoxResult result) {
    const Ref<Image> picture = cell.slot->icon;
    const bool rare = result.look.frame >= Rarity::Tear4;
    picture->picture = rare ? result.disguise : result.look.picture;
    cell.slot->set_stars(result.look.stars);
    if (!rare) {
        co_await resize(picture, 1, 0.1f);
        co_return result.look.draw_in(*cell.slot);
    }
    co_await resize(picture, 1.2f, 0.2f);
    tween::color(*picture, colors::kBlack, 1);
    co_await finished(tween::shake(picture->object(), 1, 5, 50));
    co_await resize(picture, 1.5f, 0.2f);

    // The real look is put in while the icon is darkened, so the swap shows only as the colour
    // returns.
    result.look.draw_in(*cell.slot);
    cell.highlight->set_shown(result.look.frame == Rarity::Tear5);
    Scr_Sound::PlayEfm(EFM::GoodSound);
    tween::color(*picture, colors::kWhite, 0.1f);
    co_await resize(picture, 1, 0.1f);
}
