/*
 * Plays a rewarded video from the loaded service, or from the placement service when nothing is
 * loaded. Both report to OnAdsRewardFunc(), which pays, and a player with the skip flag goes there
 * directly. OnStart() must run first, as it starts both services.
 */
#include "online/ad_controller.h"

#include "frame/data.h"
#include "online/model/online_settings.h"
#include "shop/video_events.h"

void Scr_AdController::OnCreate() {
    S = this;
    object().keep_across_loads();
}

void Scr_AdController::OnStart() {
    const OnlineSettings settings = OnlineSettings::read();
    m_UnitId_Reward = settings.ad_unit_id;
    m_AD_RewardVideo.start(settings.ad_app_id);
    m_AD_RewardVideo.rewarded.connect(*this, &Scr_AdController::OnAdsRewardFunc);
    AD_Request();
    m_PlacementVideo.start(settings.ad_android_game_id);
}

void Scr_AdController::Show_RewardVideo() {
    if (Scr_Data::s_IsAddSkip != 0) return OnAdsRewardFunc();
    if (m_AD_RewardVideo.is_loaded()) return m_AD_RewardVideo.show();
    // Asks for a video for a later call, while the other service is tried now.
    AD_Request();
    ShowRewardedAd();
}

void Scr_AdController::AD_Request() {
    m_AD_RewardVideo.load(m_UnitId_Reward);
}

void Scr_AdController::ShowRewardedAd() {
    if (!m_PlacementVideo.is_ready(PlacementVideoService::kRewardedPlacement)) return;
    m_PlacementVideo.show([this](VideoPlayer::Result result) { HandleShowResult(result); });
}

void Scr_AdController::HandleShowResult(VideoPlayer::Result result) {
    if (result == VideoPlayer::Result::Finished) OnAdsRewardFunc();
}

void Scr_AdController::OnAdsRewardFunc() {
    pay_for_video();
    // Cleared only after paying, because the payment depends on it.
    Scr_Data::m_IsAdsRewardCheck = -1;
}
