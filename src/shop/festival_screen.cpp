/*
 * Shows the festival's missions and pays their rewards. The list is redrawn every frame from
 * festival::goal, so a claim needs no refresh of its own. GetReward checks the goal, has Pay hand
 * out the reward, then marks the mission and saves. Runes and gear go to stores of their own,
 * which are saved apart from Scr_Data.
 */
#include "shop/festival_screen.h"

#include "equipment/hero_equip.h"
#include "equipment/rune.h"
#include "frame/data.h"
#include "frame/sound.h"
#include "kit/theme.h"
#include "online/server_manager.h"
#include "shop/model/festival.h"

namespace {

constexpr ClaimCaptions kCaptions = {
    {{"진행 중", colors::kWhite}, {"보상 받기", theme::kGold}, {"수령 완료", theme::kGold}}};

PrizeLook pay_skill_runes(int count) {
    const Rune rune = festival::roll_skill_rune();
    Scr_Rune::S->count(rune) += count;
    Scr_Rune::S->MakeRuneUpdate();
    Scr_Rune::S->SaveRuneData();
    // Turns the rune into its reward kind by distance: a rune 2 places after Rune_8 gives the kind
    // 2 places after RUNE_R8. Both enums must list these runes in the same order.
    const int kind = index_of(REWARD_NAME::RUNE_R8) + index_of(rune) - index_of(Rune::Rune_8);
    return PrizeLook::of({static_cast<REWARD_NAME>(kind), count});
}

PrizeLook pay_item() {
    Scr_HeroEquip& bag = *Scr_HeroEquip::S;
    const HeroItemType kind = festival::roll_item_kind();
    bag.CreateHeroEquiItem(kind, festival::kItemRarity, 1, 0);
    bag.SaveHeroEquiItemBag();
    return PrizeLook::of_gear(kind, festival::kItemRarity, 1, bag.ReturnItemName(kind, festival::kItemRarity));
}

}  // namespace

void Scr_ChuSeok::OnStart() {
    m_TestBt->set_shown(Scr_ServerManager::m_IsTestVersion);
}

void Scr_ChuSeok::UI_Update() {
    festival::count_claims();
    for (int mission = 0; const GoalView& view : m_ChuSeokPanelList) {
        const Goal goal = festival::goal(mission++);
        view.draw(goal, goal.text(), kCaptions);
        view.claim->interactable = goal.state != ClaimState::Claimed;
    }
}

void Scr_ChuSeok::GetReward(int mission) {
    if (!festival::goal(mission).claimable()) return Scr_Sound::PlayEfm(EFM::Falt);
    // Only this mission puts an item into the bag, so only it needs room there. The check comes
    // before anything is paid or marked.
    if (mission == festival::kAllClaimed && !Scr_HeroEquip::S->IsHeroEquipBagMaximum(1)) return ActiveAlertPopUp();
    m_RewardPopUp.show(Pay(mission));
    Scr_Sound::PlayEfm(EFM::GetReward);
    festival::mark_claimed(mission);
    Scr_Data::ServerSave();
}

PrizeLook Scr_ChuSeok::Pay(int mission) {
    if (mission == festival::kAllClaimed) return pay_item();
    const Payout& reward = festival::kMissionRewards.at(mission);
    // For this mission the table supplies only the amount; the kind of rune is rolled.
    if (mission == festival::kKills) return pay_skill_runes(static_cast<int>(reward.amount));
    grant(reward);
    return PrizeLook::of(reward);
}

void Scr_ChuSeok::ActiveAlertPopUp() {
    m_AlertPopUp->show();
    Scr_Sound::PlayEfm(EFM::Falt);
}

void Scr_ChuSeok::UnActivePopUp(Ref<Object> popup) {
    popup->hide();
    Scr_Sound::PlayEfm(EFM::ButtonSound);
}

void Scr_ChuSeok::TestButton() {
    festival::skip_ahead();
}
