/*
 * Raises the selected item by one level, with a chance of failure that a lucky coin can improve.
 * The popup compares the item now with the item one level higher and shows the offer, which is
 * worked out anew from the item and the coin toggle whenever it is drawn or taken up.
 * GoUpgradeItem settles the outcome at once, and UpgradeItem_Cor then plays it out and redraws the
 * screen while touches are blocked.
 */
#include "engine/core/text.h"
#include "equipment/hero_equip.h"
#include "equipment/item_view.h"
#include "equipment/model/item_texts.h"
#include "equipment/model/loot.h"
#include "frame/data.h"
#include "frame/sound.h"
#include "kit/item_effects.h"
#include "online/server_manager.h"

namespace {

constexpr int kFestivalMission = 3;

}  // namespace

UpgradeOffer Scr_HeroEquip::enhancement() {
    // Drawing and buying both come through here, so the price and odds on show follow the same
    // rules as those applied.
    return enhance_offer(*this, selected(), m_UpgradePopUp.odds.lucky_coin->on());
}

void Scr_HeroEquip::DrawOdds(const Odds& odds, const UpgradeOffer& offer, std::string_view coin_suffix) {
    odds.percent->set_text(fmt::format("{} %{}", offer.percent, offer.lucky_coin ? coin_suffix : ""));
    odds.percent->color = offer.lucky_coin ? theme::kGold : colors::kWhite;
}

void Scr_HeroEquip::ActiveUpgradePopUp() {
    const HeroItem& item = selected();
    const auto& popup = m_UpgradePopUp;
    // The popup is also redrawn while open, after a success and on a change of the toggle. Hiding
    // the effect then would cut it off.
    if (!popup.root->is_shown()) popup.success_effect->hide();

    // Draws the item as it would be with that many more levels, without changing it: an item at 4
    // appears as 4 on one card and 5 on the other.
    const auto draw_card = [&](const ItemCard& card, int more_levels) {
        const int level = item.m_Upgarde + more_levels;
        draw_item(*card.slot, item, item.gear() ? level_text(level, max_level()) : fmt::format("+{}", level));
        card.name->set_text(item_name(item));
        // Gear has its main stat under the title; an accessory has its sub-options there.
        const std::string main_option = main_option_text(*this, item, more_levels);
        card.main_option->set_shown(!item.gear());
        card.main_option->set_text(main_option);
        card.option_title->set_text(item.gear() ? "주요 옵션" : "보조 옵션");
        card.options->set_text(item.gear() ? main_option : join(sub_option_texts(*this, item, more_levels), "\n"));
    };
    draw_card(popup.before, 0);
    draw_card(popup.after, 1);
    popup.gear_note->set_shown(item.gear());

    const UpgradeOffer offer = enhancement();
    DrawOdds(popup.odds, offer, " (+ 5)");
    for (const auto& tag : {popup.gold, m_TutorialGold}) tag->label->set_text(std::to_string(offer.price.gold));
    for (const auto& tag : {popup.ore, m_TutorialOre}) tag->label->set_text(std::to_string(offer.price.ore));
    popup.root->show();
}

void Scr_HeroEquip::UnActiveUpgradePopUp() {
    CompleteLesson(tutorial::CloseEnhance);
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_UpgradePopUp.root->hide();
}

void Scr_HeroEquip::ChangeLuckeyCoinToggle() {
    // Asks for the odds without the coin. If these are already 100 the coin could add nothing, so
    // the toggle goes back off, as it does when the player has none.
    const bool certain = enhance_offer(*this, selected(), false).percent == 100;
    if (certain || Scr_Data::s_LuckeyCoin <= 0) m_UpgradePopUp.odds.lucky_coin->set_on(false);
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    ActiveUpgradePopUp();
}

void Scr_HeroEquip::GoUpgradeItem() {
    const UpgradeOffer offer = enhancement();
    if (!offer.accept()) return RefuseForPrice();
    ++Scr_Data::s_BigData_HeroEquipItemUpgradeCount;
    Scr_Data::AddChuSeokProgress(kFestivalMission);
    m_UpgradePopUp.success_effect->hide();
    // The offer was made before this, so switching the toggle off does not alter the odds of the
    // roll below.
    if (Scr_Data::s_LuckeyCoin <= 0) m_UpgradePopUp.odds.lucky_coin->set_on(false);

    // Stays up until the end of UpgradeItem_Cor, which still works on selected().
    m_NoTouchPanel->show();
    const bool success = roll_success(offer.percent);
    if (success) {
        ++selected().m_Upgarde;
        SaveHeroEquiItemBag();  // a dungeon may end, and take this scene with it, before the sequence does
    }
    start(UpgradeItem_Cor(success));
}

Sequence Scr_HeroEquip::UpgradeItem_Cor(bool success) {
    Scr_Sound::PlayEfm(EFM::ReadySound);
    // A test version skips the animation and the effect; the result has been decided either way.
    if (!Scr_ServerManager::m_IsTestVersion) {
        co_await kit::temper(m_UpgradePopUp.before.slot->icon, success, [] { Scr_Sound::PlayEfm(EFM::GoodSound); });
        m_UpgradePopUp.success_effect->set_shown(success);
    }
    if (success) {
        CompleteLesson(tutorial::Enhance);
        HeroEquipUpdate();
        // At the highest level there is no next one to compare with, so the popup closes instead
        // of being redrawn.
        if (selected().m_Upgarde < max_level()) {
            ActiveUpgradePopUp();
        } else {
            UnActiveUpgradePopUp();
        }
        ActiveItemInfoPanel();
        SaveHeroEquiItemBag();
    }
    m_NoTouchPanel->hide();
}
