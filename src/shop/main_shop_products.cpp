/*
 * Carries out the purchases of the shop's tabs. A handler that takes diamonds or medals checks the
 * balance, asks through Confirmed, and runs a second time on "yes"; those priced in won do not
 * ask. The catalogue functions then change balances and counters, and gear is created here through
 * Scr_HeroEquip. InitShop comes after the grants, because it relabels the tab from the new state
 * and, except for event packs, saves it.
 */
#include "equipment/hero_equip.h"
#include "equipment/rune.h"
#include "frame/data.h"
#include "frame/sound.h"
#include "growth/model/relics.h"
#include "growth/relic_screen.h"
#include "growth/vip_medals.h"
#include "shop/main_shop.h"
#include "shop/refusals.h"

using namespace catalogue;

namespace {

std::vector<PrizeLook> looks_of(const std::vector<Payout>& payouts) {
    std::vector<PrizeLook> looks;
    std::ranges::transform(payouts, std::back_inserter(looks), PrizeLook::of);
    return looks;
}

// Creates one piece of each kind and saves the bag once, after the last. The caller must have
// checked that there is room for kGearKindCount pieces.
std::vector<PrizeLook> grant_starter_gear() {
    std::vector<PrizeLook> gear;
    for (const HeroItemType kind : members_of<HeroItemType, kGearKindCount>()) {
        Scr_HeroEquip::S->CreateHeroEquiItem(kind, kStarterRarity, kStarterStars, 0);
        gear.push_back(PrizeLook::of_gear(kind, kStarterRarity, kStarterStars));
    }
    Scr_HeroEquip::S->SaveHeroEquiItemBag();
    return gear;
}

void grant_runes_and_relics(std::vector<PrizeLook>& looks) {
    // Covers Rune_8 up to the last rune, so one added at the end of the enum would join the pack.
    for (int rune = index_of(Rune::Rune_8); rune < count_of<Rune>; ++rune) {
        Scr_Rune::S->count(static_cast<Rune>(rune)) += kPackRunes;
        looks.push_back({.picture = rune_picture(static_cast<Rune>(rune)), .amount = std::to_string(kPackRunes)});
    }
    for (int relic = 0; relic < kRelicCount; ++relic) {
        Scr_Data::s_Spoil[relic] += kPackRelics;
        looks.push_back({.picture = relic_picture(relic), .amount = std::to_string(kPackRelics)});
    }
    Scr_Rune::S->SaveRuneData();
    Scr_Treasure::S->TreasureUpdate();
}

}  // namespace

// Whether the popup is shown is the only record that a question is open. Hiding it therefore
// cancels the purchase, and the next tap asks afresh.
bool Scr_Shop::Confirmed(Tab tab, int row, const Payout& price, Handler again) {
    if (!m_BuyPopUp.root->is_shown()) {
        ActiveBuyPopUp(tab, row, price, again);
        return false;
    }
    m_BuyPopUp.root->hide();
    return true;
}

void Scr_Shop::Shop_1_Product(int row) {
    const Payout price{REWARD_NAME::DIAMOND, row_of(m_ShopNomalInfoList, row).int64(GoodsCol::Diamonds)};
    // Tested ahead of the question, and again on "yes", since the balance may have changed in
    // between. A balance equal to the price is enough.
    if (Scr_Data::s_Ruby_VALUE < price.amount) return ActiveAlertPopUp(refusal::kTooDear);
    if (!Confirmed(Tab::Goods, row, price, &Scr_Shop::Shop_1_Product)) return;
    Scr_Sound::PlayEfm(EFM::GetReward);
    PrizeLook bought = PrizeLook::of(buy_goods(m_ShopNomalInfoList, row, Scr_VipMedalBuff::S->m_CurrVipStep));
    // The name comes from the goods' own entry and replaces whatever the payout's look carries.
    bought.name = kGoods[row].name;
    ActiveGetPopUp(bought);
    InitShop(Tab::Goods);
}

void Scr_Shop::Shop_2_Product(int row) {
    Scr_Sound::PlayEfm(EFM::GetReward);
    ActiveGetMultiPopUp(looks_of(buy_diamond_pack(row_of(m_ShopDiaInfoList, row))));
    InitShop(Tab::Diamonds);
}

void Scr_Shop::Shop_3_Product(int row) {
    const bool starter = row == kStarterPackage;
    // Despite its name, a true answer is taken as room for that many pieces. It is asked before
    // buy_package, which already grants and counts the purchase.
    if (starter && !Scr_HeroEquip::S->IsHeroEquipBagMaximum(kGearKindCount)) return ActiveAlertPopUp(refusal::kBagFull);
    Scr_Sound::PlayEfm(EFM::GoodSound);
    std::vector<PrizeLook> contents = looks_of(buy_package(m_ShopPackageInfoList, row));
    // Gear goes in front of the payouts, in the order it was created.
    if (starter) std::ranges::copy(grant_starter_gear(), std::inserter(contents, contents.begin()));
    ActiveGetMultiPopUp(contents);
    InitShop(Tab::Packages);
}

void Scr_Shop::Shop_4_Product(int row) {
    // The reset has no flag of its own and can be bought again and again, so it branches off
    // before the flag is read.
    if (row == kStatReset) return ResetStats();
    if (service_flag(row) != 0) return;
    Scr_Sound::PlayEfm(EFM::GoodSound);
    buy_service(m_ShopEtcInfoList, row);
    pulse(Panels(Tab::Services).at(row).m_Image->object());
    InitShop(Tab::Services);
}

void Scr_Shop::ResetStats() {
    const Payout price{REWARD_NAME::DIAMOND, row_of(m_ShopEtcInfoList, kStatReset).int64(ProductCol::Price)};
    // This comes before the price, so a player with nothing to reset is told so, however few
    // diamonds are left.
    if (!hero_has_spent_stats()) return ActiveAlertPopUp(refusal::kNoStatsSpent);
    if (Scr_Data::s_Ruby_VALUE < price.amount) return ActiveAlertPopUp(refusal::kTooDear);
    // The handler passed on takes a row; on "yes" it is called with kStatReset and leads back
    // here.
    if (!Confirmed(Tab::Services, kStatReset, price, &Scr_Shop::Shop_4_Product)) return;
    Scr_Sound::PlayEfm(EFM::GetReward);
    buy_service(m_ShopEtcInfoList, kStatReset);
    pulse(Panels(Tab::Services).at(kStatReset).m_Image->object());
    InitShop(Tab::Services);
}

void Scr_Shop::Shop_5_Product(int row) {
    Scr_Sound::PlayEfm(EFM::GoodSound);
    std::vector<PrizeLook> contents = looks_of(buy_event_pack(row));
    // Runes and relics are not among the pack's listed payouts. They are granted here and added to
    // the same popup.
    if (row == kAllInOnePack) grant_runes_and_relics(contents);
    ActiveGetMultiPopUp(contents);
    // InitShop does not save for this tab, so the save is made here, once everything has been
    // granted.
    Scr_Data::ServerSave();
    InitShop(Tab::EventPacks);
}

void Scr_Shop::Shop_6_Product(int row) {
    Scr_HeroEquip& bag = *Scr_HeroEquip::S;
    const Payout price{REWARD_NAME::VIPMEDAL, row_of(m_ShopVipInfoList, row).int32(ProductCol::Price)};
    if (!bag.IsHeroEquipBagMaximum(1)) return ActiveAlertPopUp(refusal::kBagFull);
    // Step 0 is refused even with enough medals, and with the same message as a price that is too
    // high.
    if (Scr_Data::s_VipMedal < price.amount || Scr_VipMedalBuff::S->m_CurrVipStep < 1)
        return ActiveAlertPopUp(refusal::kTooDear);
    if (!Confirmed(Tab::Medals, row, price, &Scr_Shop::Shop_6_Product)) return;
    // From here on the kind counts and not the row, because the random row draws its kind inside
    // this call.
    const HeroItemType kind = buy_medal_gear(m_ShopVipInfoList, row);
    bag.CreateHeroEquiItem(kind, kMedalRarity, 1, 0);
    bag.SaveHeroEquiItemBag();
    ActiveGetPopUp(PrizeLook::of_gear(kind, kMedalRarity, 1, bag.ReturnItemName(kind, kMedalRarity)));
    InitShop(Tab::Medals);
    Scr_Sound::PlayEfm(EFM::GetReward);
}
