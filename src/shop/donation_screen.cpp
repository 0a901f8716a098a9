/*
 * Draws the donation button and the gift boxes, and celebrates a successful donation or claim.
 * OnFrame redraws the donation button because its caption counts down, while the boxes change only
 * in UI_Update, at the start and after each success. UI_Update also saves, so calling it from
 * OnFrame would save every frame.
 */
#include "shop/donation_screen.h"

#include <fmt/format.h>

#include "frame/data.h"
#include "frame/sound.h"
#include "kit/theme.h"
#include "online/server_manager.h"
#include "shop/prize_view.h"
#include "shop/video_events.h"
#include "stage/time_manager.h"

namespace {

constexpr ClaimCaptions kCaptions = {
    {{"진행중", colors::kWhite}, {"보상받기", theme::kGood}, {"보상완료", theme::kBad}}};

}  // namespace

void Scr_Donate::OnFrame() {
    const Cooldown& cooldown = donation::kCooldown;
    const DateTime now = Scr_TimeManager::m_ServerTime;
    Button& donate = *m_DonateBoxList.front().claim;
    // Tested first, so the finished caption wins even when the cooldown is over.
    if (donation::finished()) {
        ButtonCaption{"기부완료", theme::kBad}.write_on(donate);
    } else if (cooldown.ready(now)) {
        ButtonCaption{"기부하기", cooldown.never_played() ? theme::kGood : colors::kWhite}.write_on(donate);
    } else {
        ButtonCaption{cooldown.seconds_text(now), theme::kBad}.write_on(donate);
    }
    // A test version may donate during the cooldown, but not once the donation is finished.
    donate.interactable = !donation::finished() && (cooldown.ready(now) || Scr_ServerManager::m_IsTestVersion);
    donate.shape = donate.interactable ? theme::kMainButton : theme::kWellShape;
    donate.shades = donate.interactable;  // greying would make the countdown hard to read
}

void Scr_Donate::ViewAd() {
    play_for_video(VideoEvent::Donation, donation::kCooldown.ready(Scr_TimeManager::m_ServerTime));
}

void Scr_Donate::Donate_1() {
    if (donation::donate(Scr_TimeManager::m_ServerTime)) Celebrate(0);
}

void Scr_Donate::Donate(int box) {
    if (donation::claim(box)) Celebrate(box);
}

void Scr_Donate::Celebrate(int box) {
    Scr_Sound::PlayEfm(EFM::GetReward);
    pulse(m_DonateBoxList.at(box).reward->object());
    UI_Update();
}

void Scr_Donate::UI_Update() {
    for (int box = 0; box < std::ssize(m_DonateBoxList); ++box) {
        const GoalView& view = m_DonateBoxList[box];
        const Goal goal = donation::goal(box);
        const std::string count = fmt::format("{}/{}", goal.count, goal.target);
        // Entry 0 gets only its progress bar here, since OnFrame writes its button.
        if (box == 0) {
            view.progress->set(goal.fraction(), count);
        } else {
            view.draw(goal, count, kCaptions);
            // The button stays active before the goal is reached; Donate leaves the refusal to
            // donation::claim.
            view.claim->interactable = goal.state != ClaimState::Claimed;
        }
    }
    Scr_Data::ServerSave();
}
