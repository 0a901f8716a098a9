/*
 * Carries an event from the play button through the video to its screen. play_for_video notes the
 * event as a number and shows the video; pay_for_video turns the number back and calls the event's
 * method on the open screen. Only one event is noted at a time.
 */
#include "shop/video_events.h"

#include "kit/theme.h"
#include "online/ad_controller.h"
#include "online/server_manager.h"
#include "shop/board_screen.h"
#include "shop/destiny_screen.h"
#include "shop/donation_screen.h"
#include "shop/roulette_screen.h"
#include "stage/time_manager.h"

namespace {

template <class Screen>
void if_open(void (Screen::*begin)()) {
    // S is null while the screen isn't open; the event is then dropped.
    if (Screen::S) (*Screen::S.*begin)();
}

void start_event(VideoEvent event) {
    switch (event) {
        case VideoEvent::Roulette: return if_open(&Scr_Roulette::SuccessRoulette);
        case VideoEvent::BoardGame: return if_open(&Scr_BlueMarvel::SuccessRollTheDice);
        case VideoEvent::Destiny: return if_open(&Scr_Destiny::SuccessGoDestiny);
        case VideoEvent::Donation: return if_open(&Scr_Donate::Donate_1);
    }
}

}  // namespace

bool play_for_video(VideoEvent event, bool ready) {
    if (Scr_ServerManager::m_IsTestVersion) {
        start_event(event);
        return true;
    }
    if (!ready) return false;
    // Noted before the video is shown, because pay_for_video has nothing else to tell it which
    // event to start.
    SaveModel::m_IsAdsRewardCheck = index_of(event);
    Scr_AdController::S->Show_RewardVideo();
    return true;
}

void pay_for_video() {
    start_event(static_cast<VideoEvent>(SaveModel::m_IsAdsRewardCheck));
}

void draw_cooldown_line(Text& line, const Cooldown& cooldown) {
    const DateTime now = Scr_TimeManager::m_ServerTime;
    const bool ready = cooldown.ready(now);
    line.set_text(ready ? "이용 가능" : cooldown.minutes_text(now));
    line.color = ready ? theme::kGood : theme::kBad;
}

void VideoMark::OnFrame() {
    // Checked each frame, so the mark also goes when the setting changes while the screen is open.
    if (SaveModel::s_IsAddSkip == 1) hide();
}
