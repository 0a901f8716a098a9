/*
 * Raises the selected symbol by one level, from opening the popup to showing the outcome. The
 * popup keeps no copy of the symbol: each step reads the selection and the coin toggle again and
 * works out a fresh offer from them. An attempt first has its offer accepted, then rolls, then
 * stores a success, and only then plays the animation and redraws.
 */
#include "engine/core/text.h"
#include "equipment/model/loot.h"
#include "frame/data.h"
#include "growth/symbol_screen.h"
#include "kit/item_effects.h"
#include "kit/theme.h"
#include "online/server_manager.h"

namespace {

constexpr int kFestivalUpgradeMission = 3;

}  // namespace

void Scr_CharEquip::ActiveUpgradePopUp() {
    const Symbol* symbol = selected_if_free();
    if (!symbol) return;
    click();
    // At the top level there is no next level for the popup's second side to show, so it stays
    // shut.
    if (symbol->m_Upgarde >= max_level()) return;
    m_Upgrade.lucky_coin->set_on(false);
    m_Upgrade.success_mark->hide();
    DrawUpgradePopUp(*symbol);
    m_Upgrade.popup->show();
}

void Scr_CharEquip::DrawUpgradePopUp(const Symbol& symbol) {
    // Works on a copy, so the preview never touches the bag. A symbol at level 4 is drawn as 4 on
    // the left and, with one more level, as 5 on the right.
    const auto draw_side = [&](const UpgradeView::Side& side, int more_levels) {
        Symbol shown = symbol;
        shown.m_Upgarde += more_levels;
        show_symbol(*side.item, shown);
        side.name->set_text(Scr_Data::m_CharNameList.at(p_ShowCharBag) + " 의 심볼");
        side.main_option->set_text(attack_text(shown));
    };
    draw_side(m_Upgrade.before, 0);
    draw_side(m_Upgrade.after, 1);

    const UpgradeOffer offer = symbol_upgrade_offer(*this, symbol, m_Upgrade.lucky_coin->on());
    m_Upgrade.percent->set_text(offer.lucky_coin ? fmt::format("{}% (+ {})", offer.percent, kLuckyCoinPercent)
                                                 : fmt::format("{}%", offer.percent));
    m_Upgrade.percent->color = offer.lucky_coin ? colors::kYellow : colors::kWhite;
    const auto draw_cost = [](kit::PriceTag& tag, std::int64_t cost, std::int64_t held) {
        tag.label->set_text(std::to_string(cost));
        tag.label->color = held >= cost ? colors::kWhite : theme::kBad;
    };
    draw_cost(*m_Upgrade.ore, offer.price.ore, Scr_Data::s_Emerald_VALUE);
    draw_cost(*m_Upgrade.gold, offer.price.gold, Scr_Data::s_Gold_VALUE);
}

void Scr_CharEquip::ChangeActiveUpgradePopUp_LuckeyCoin() {
    if (!m_Upgrade.popup->is_shown()) return;
    // Asks for the chance without the coin. If that is 100 already, the coin could add nothing, so
    // the toggle is put back, as it is when no coin is held.
    const bool certain = symbol_upgrade_offer(*this, *selected(), false).percent == 100;
    if (certain || Scr_Data::s_LuckeyCoin <= 0) m_Upgrade.lucky_coin->set_on(false);
    click();
    DrawUpgradePopUp(*selected());
}

Sequence Scr_CharEquip::GoUpgrade() {
    // Uses the plain selection, because the open popup has a claim on the bag and
    // selected_if_free() would give null.
    if (!selected() || selected()->m_Upgarde >= max_level()) co_return;
    const UpgradeOffer offer = symbol_upgrade_offer(*this, *selected(), m_Upgrade.lucky_coin->on());
    if (!offer.accept()) co_return ActiveAlertPopUp("재화가 부족합니다");
    ++Scr_Data::s_BigData_CharEquipItemUpgradeCount;
    Scr_Data::AddChuSeokProgress(kFestivalUpgradeMission);

    m_Upgrade.success_mark->hide();
    // Stays up across the wait, since the code after it reads the selection again and relies on it
    // being there.
    m_NoTouchPanel->show();
    co_await UpgradeItem_Cor(roll_success(offer.percent));
    m_NoTouchPanel->hide();

    m_Upgrade.popup->set_shown(selected()->m_Upgarde < max_level());
    // Must come before the redraw, which reads the toggle to work out the chance.
    if (Scr_Data::s_LuckeyCoin <= 0) m_Upgrade.lucky_coin->set_on(false);
    if (m_Upgrade.popup->is_shown()) DrawUpgradePopUp(*selected());
}

Sequence Scr_CharEquip::UpgradeItem_Cor(bool success) {
    // Stored first: a dungeon may end, and take this scene with it, before the outcome has been shown.
    if (success) {
        ++selected()->m_Upgarde;
        save_symbol_bags(m_AllCharBagList);
        Scr_Data::ServerSave();
    }
    Scr_Sound::PlayEfm(EFM::ReadySound);
    // A test version skips the animation and the success mark; the level itself is already stored
    // by then.
    if (!Scr_ServerManager::m_IsTestVersion) {
        co_await kit::temper(m_Upgrade.before.item->icon, success, [] { Scr_Sound::PlayEfm(EFM::GoodSound); });
        m_Upgrade.success_mark->set_shown(success);
    }
    ShowingBagList();
}
