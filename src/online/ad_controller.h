#pragma once

#include "online/video_services.h"

// Shows a rewarded video from one of two services, and pays the screen that Scr_Data::m_IsAdsRewardCheck names.
class Scr_AdController : public Component {
public:
    static inline Ref<Scr_AdController> S;

    LoadedVideoService m_AD_RewardVideo;
    PlacementVideoService m_PlacementVideo;

    // A player who owns the ad-free product is paid at once. A skipped video pays nothing.
    void Show_RewardVideo();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void AD_Request();
    void ShowRewardedAd();
    void HandleShowResult(VideoPlayer::Result result);
    void OnAdsRewardFunc();

    std::string m_UnitId_Reward;
};
