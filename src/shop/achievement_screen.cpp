/*
 * Shows the achievement goals and lets the player change pages and claim rewards. The rewards are
 * drawn once at the start, while UI_Update redraws tabs, progress and buttons from the current
 * state. AchievementChain decides whether a page is open and whether a claim succeeds; the screen
 * only answers with sounds and pop-ups.
 */
#include "shop/achievement_screen.h"

#include <fmt/format.h>

#include "frame/sound.h"
#include "growth/vip_medals.h"
#include "kit/theme.h"
#include "shop/prize_view.h"

namespace {

constexpr ClaimCaptions kCaptions = {
    {{"진행중", colors::kYellow}, {"보상받기", theme::kGood}, {"수령완료", theme::kBad}}};
constexpr ButtonCaption kLocked = {"  달성불가", theme::kMuted};

}  // namespace

void Scene_Achievements::OnStart() {
    chain_.ReadTables();
    for (int index = 0; const GoalView& view : m_AchieveList)
        PrizeLook::as_listed(chain_.reward(index++)).draw_in(*view.reward);
}

void Scene_Achievements::ChangeList(int page) {
    if (page == m_CurrMenu) return;
    if (!AchievementChain::page_open(page, Scr_VipMedalBuff::S->m_CurrVipStep)) return WarningPopUp(page);
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_CurrMenu = page;
}

void Scene_Achievements::WarningPopUp(int page) {
    Scr_Sound::PlayEfm(EFM::Falt);
    // Needs a page of 1 or more, as page 0 has no tab before it. For page 2 the text names tab 1
    // and asks for medal step 2.
    const std::string& page_before = m_AchieveMenuTabs->buttons.at(page - 1)->label->text();
    m_WarningText->set_text(fmt::format("- {} 클리어\n- 훈장 버프 {}단계 이상", page_before, page));
    m_WarningPopUp->show();
}

void Scene_Achievements::GetReward(int index) {
    if (!chain_.claim(index)) return Scr_Sound::PlayEfm(EFM::Falt);
    Scr_Sound::PlayEfm(EFM::FineSound);
    pulse(m_AchieveList.at(index).reward->object());
}

void Scene_Achievements::UI_Update() {
    m_AchieveMenuTabs->select(m_CurrMenu);
    for (int index = 0; index < std::ssize(m_AchieveList); ++index) {
        const GoalView& view = m_AchieveList[index];
        const Goal goal = chain_.goal(index);
        view.draw(goal, "적 처치 : " + goal.text(), kCaptions);
        view.progress->label->color = goal.state == ClaimState::InProgress ? colors::kWhite : colors::kYellow;
        view.claim->icon->set_shown(AchievementChain::locked(index));
        // Has to follow view.draw, whose caption for the claim state it replaces.
        if (AchievementChain::locked(index)) kLocked.write_on(*view.claim);
    }
}
