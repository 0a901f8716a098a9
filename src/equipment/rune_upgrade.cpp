/*
 * Raises the level of one engraved rune at a time, for runes and a price, with a chance of
 * failure. The popup is redrawn as a whole by ActiveRuneUpgradePopUp, which the slot and coin
 * handlers and both outcomes of an attempt come back to. The chosen slot lives in p_RuneSlotIndex
 * and the coin choice in its toggle, and rune_upgrade turns the two into the current offer.
 * GoRuneUpgrade takes that offer, spends, rolls and saves before any animation plays.
 */
#include "equipment/hero_equip.h"
#include "equipment/model/item_texts.h"
#include "equipment/model/loot.h"
#include "equipment/model/runes.h"
#include "equipment/rune.h"
#include "frame/data.h"
#include "frame/sound.h"

bool Scr_HeroEquip::has_rune_to_raise() {
    return std::ranges::any_of(selected().m_RuneList,
                               [&](const RuneMountClass& rune) { return rune.m_RuneUpgrade < max_rune_level(); });
}

UpgradeOffer Scr_HeroEquip::rune_upgrade() {
    return rune_upgrade_offer(*this, selected().m_RuneList.at(p_RuneSlotIndex),
                              m_RuneUpgradePopUp.odds.lucky_coin->on());
}

// Setting a toggle from here calls this again through the toggle's handler, which does no harm.
void Scr_HeroEquip::ActiveRuneUpgradePopUp() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    const HeroItem& item = selected();
    // From here on the slots up to kMaxRunes are indexed without a check, which this test makes
    // possible.
    if (item.m_RuneList.size() < kMaxRunes) return Refuse("확인바랍니다\n1. 장비등급 ★★★이상\n2. 룬 각인 3회 완료");
    if (!has_rune_to_raise()) return;

    const auto& popup = m_RuneUpgradePopUp;
    // The coin choice is cleared on opening only, so it survives the redraws between attempts.
    if (!popup.root->is_shown()) popup.odds.lucky_coin->set_on(false);
    const auto can_rise = [&](int slot) { return item.m_RuneList[slot].m_RuneUpgrade < max_rune_level(); };
    // A chosen rune that has reached the top level gives way to the first that can still rise. If
    // slots 0 and 2 are full, the search stops at 1. It must end, because has_rune_to_raise has
    // found such a rune.
    if (!can_rise(p_RuneSlotIndex)) {
        p_RuneSlotIndex = 0;
        while (!can_rise(p_RuneSlotIndex)) ++p_RuneSlotIndex;
    }
    popup.slots.at(p_RuneSlotIndex)->set_on(true);

    popup.item->set_text(item_name(item) + " " + level_text(item.m_Upgarde, max_level(), "+ "));
    for (int slot = 0; slot < kMaxRunes; ++slot) {
        const auto [kind, level] = item.m_RuneList[slot];
        const bool chosen = slot == p_RuneSlotIndex;
        Toggle& toggle = *popup.slots.at(slot);
        toggle.interactable = can_rise(slot);
        toggle.label->set_text(rune_line(*this, {kind, level}));
        // Only the chosen slot shows a gain: at level 2 it reads 2 before and 3 after, while the
        // other slots read the same on both sides.
        popup.after[slot]->set_text(rune_line(*this, {kind, chosen ? level + 1 : level}));
        toggle.label->color = popup.after[slot]->color = chosen ? theme::kGood : colors::kWhite;
    }

    const RuneMountClass& rune = item.m_RuneList[p_RuneSlotIndex];
    const UpgradeOffer offer = rune_upgrade();
    DrawOdds(popup.odds, offer, " (+5)");
    popup.runes->icon->picture = rune_picture(rune.m_Rune);
    popup.runes->label->set_text(fmt::format("({} / {})", Scr_Rune::S->count(rune.m_Rune), runes_per_upgrade(rune)));
    popup.gold->label->set_text(fmt::format("({})", offer.price.gold));
    popup.root->show();
}

void Scr_HeroEquip::UnActiveRuneUpgradePopUp() {
    m_RuneUpgradePopUp.root->hide();
}

void Scr_HeroEquip::ChangeRuneSlotButton() {
    for (int slot = 0; slot < kMaxRunes; ++slot) {
        if (m_RuneUpgradePopUp.slots[slot]->on()) p_RuneSlotIndex = slot;
    }
    ActiveRuneUpgradePopUp();
}

void Scr_HeroEquip::ChangeRuneUpgradePopUpLuckeyCoinToggle() {
    // Without a coin the toggle springs back before the odds are redrawn.
    if (Scr_Data::s_LuckeyCoin <= 0) m_RuneUpgradePopUp.odds.lucky_coin->set_on(false);
    ActiveRuneUpgradePopUp();
}

void Scr_HeroEquip::GoRuneUpgrade() {
    RuneMountClass& rune = selected().m_RuneList.at(p_RuneSlotIndex);
    int& held = Scr_Rune::S->count(rune.m_Rune);
    const UpgradeOffer offer = rune_upgrade();  // as shown at the press, even if this spends the last coin
    // The runes are checked first, so with too few of them accept() is not called at all.
    if (held < runes_per_upgrade(rune) || !offer.accept()) return RefuseForPrice();
    // "held" refers into the rune bag, so this lowers the real count. It has to come before the
    // level rises, so that the amount taken is the amount checked.
    held -= runes_per_upgrade(rune);
    if (Scr_Data::s_LuckeyCoin <= 0) m_RuneUpgradePopUp.odds.lucky_coin->set_on(false);

    const bool success = roll_success(offer.percent);
    if (success) ++rune.m_RuneUpgrade;
    // Saved after a failure as well, since the runes are spent either way.
    SaveBagAndRunes();
    if (success) {
        start(RuneUpgradeSuccess());
    } else {
        Scr_Sound::PlayEfm(EFM::RunesUpGradeFail);
        ActiveRuneUpgradePopUp();
    }
}

Sequence Scr_HeroEquip::RuneUpgradeSuccess() {
    // Touches are blocked for the 0.15 seconds of the two tweens and until the redraw is done, so
    // that no second attempt starts meanwhile.
    m_NoTouchPanel->show();
    const Ref<Object> label = m_RuneUpgradePopUp.slots.at(p_RuneSlotIndex)->label->object();
    co_await finished(tween::scale(*label, 1.5f, 0.1f));
    co_await finished(tween::scale(*label, 1, 0.05f));

    Scr_Sound::PlayEfm(EFM::GoodSound);
    HeroEquipUpdate();
    ActiveItemInfoPanel();
    // With another rune still to raise the popup stays open for the next attempt; otherwise it
    // closes.
    if (has_rune_to_raise()) {
        ActiveRuneUpgradePopUp();
    } else {
        UnActiveRuneUpgradePopUp();
    }
    m_NoTouchPanel->hide();
}
