// The popup that reveals what the forge has made.

#include "equipment/hero_equip.h"
#include "equipment/item_view.h"
#include "frame/sound.h"

// The set-up shared by both reveals. It shows the no-touch panel, which the reveal's sequence
// hides at its end, so a caller has to start one. The effect is hidden in case an earlier result
// left it on.
void Scr_HeroEquip::ShowResult(std::string_view title, std::string_view description, const HeroItem& item,
                               std::string_view level) {
    const auto& popup = m_ResultPopUp;
    m_NoTouchPanel->show();
    popup.title->set_text(title);
    popup.description->set_text(description);
    draw_item(*popup.slot, item, level);
    popup.slot->set_stars(0);
    popup.effect->hide();
    popup.root->show();
}

void Scr_HeroEquip::ActiveResultPopUp(std::string_view title, std::string_view description, const HeroItem& item,
                                      std::string_view level) {
    ShowResult(title, description, item, level);
    // Passes just the star count, so the sequence holds no reference to the item.
    start(ActiveResultPopUpCor(item.shown_stars()));
}

Sequence Scr_HeroEquip::ActiveResultPopUpCor(int stars) {
    const Ref<kit::ItemSlot> slot = m_ResultPopUp.slot;
    slot->color = colors::kBlack;
    slot->object().scale = Vec2(0);
    co_await finished(tween::scale(slot->object(), 1.2f, 0.2f));

    slot->set_stars(stars);
    slot->stars->scale = Vec2(0);
    // Not awaited: the stars need 0.15 seconds in all, while the slot's colour takes 0.1, so the
    // panel is lifted just before they settle.
    tween::scale(*slot->stars, 1.2f, 0.1f).then([slot] { tween::scale(*slot->stars, 1, 0.05f); });
    co_await finished(tween::color(*slot, colors::kWhite, 0.1f));
    m_ResultPopUp.effect->show();
    m_NoTouchPanel->hide();
}

void Scr_HeroEquip::ActiveResultPopUp_Ceremony(std::string_view title, std::string_view description,
                                               const HeroItem& item) {
    ShowResult(title, description, item, "+0");
    start(ActiveResultPopUpCor_Ceremony(item));
}

// The two highest rarities first pass themselves off as a common piece.
Sequence Scr_HeroEquip::ActiveResultPopUpCor_Ceremony(HeroItem item) {
    const Ref<kit::ItemSlot> slot = m_ResultPopUp.slot;
    const Ref<Object> picture = slot->icon->object();
    // Captures copies, because it can run after the sequence itself has ended.
    const auto reveal = [slot, item] { slot->set_item(item.picture(), index_of(item.m_Tear)); };
    // A Tear5 weapon first appears with the Tear3 picture and the Tear1 index.
    slot->set_item(gear_picture(item.m_Type, std::min(item.m_Tear, Rarity::Tear3)), index_of(Rarity::Tear1));
    picture->scale = Vec2(0);

    // Lower rarities do not wait: the panel is hidden while the picture is still growing.
    if (item.m_Tear <= Rarity::Tear3) {
        tween::scale(*picture, 1, 0.1f).then(reveal);
    } else {
        co_await finished(tween::scale(*picture, 1.2f, 0.2f));
        // Not awaited, so the picture darkens while it shakes.
        tween::color(*slot->icon, colors::kBlack, 1);
        co_await finished(tween::shake(*picture, 1, 5, 50));
        co_await finished(tween::scale(*picture, 1.5f, 0.2f));

        // The swap comes when the picture is darkened and at its largest, just before the colour
        // returns.
        reveal();
        Scr_Sound::PlayEfm(EFM::GoodSound);
        m_ResultPopUp.effect->set_shown(item.m_Tear == Rarity::Tear5);
        tween::color(*slot->icon, colors::kWhite, 0.1f);
        co_await finished(tween::scale(*picture, 1, 0.1f));
    }
    m_NoTouchPanel->hide();
}

// Hides just the popup; the no-touch panel is the sequences' concern.
void Scr_HeroEquip::UnActiveResultAlertPopUp() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_ResultPopUp.root->hide();
}
