#pragma once

#include "kit/widgets.h"

// Plays a short clip over the whole game, with a countdown and a button to skip it.
class VideoPlayer : public Component {
public:
    enum class Result { Failed, Skipped, Finished };
    static constexpr int kSeconds = 5;

    Ref<Object> m_UI;
    Ref<Object> m_Screen;  // holds the clip while it plays
    Ref<kit::Gauge> m_Countdown;

    void Play(const Prefab& clip, std::function<void(Result)> on_end);
    void Skip() { End(Result::Skipped); }

private:
    Sequence CountDown();
    void End(Result result);

    Ref<Object> clip_;
    SequenceHandle countdown_;
    std::function<void(Result)> on_end_;
};

// A video service that loads one video at a time, and raises an event when that has been watched to its end.
class LoadedVideoService {
public:
    Ref<VideoPlayer> player;
    Prefab clip;
    Signal rewarded;

    void start(std::string_view app_id) { started_ = !app_id.empty(); }
    void load(std::string_view unit_id) { loaded_ = started_ && !unit_id.empty(); }
    bool is_loaded() const { return loaded_; }
    void show();

private:
    bool started_ = false;
    bool loaded_ = false;
};

// A video service whose placement is always ready, and which reports how each show ended.
class PlacementVideoService {
public:
    static constexpr std::string_view kRewardedPlacement = "rewardedVideo";

    Ref<VideoPlayer> player;
    Prefab clip;

    void start(std::string_view game_id) { started_ = !game_id.empty(); }
    bool is_ready(std::string_view placement) const { return started_ && placement == kRewardedPlacement; }
    void show(std::function<void(VideoPlayer::Result)> on_result) { player->Play(clip, std::move(on_result)); }

private:
    bool started_ = false;
};
