/*
 * Plays one clip at a time and reports how it ended. Play starts the countdown, and both its end
 * and a skip go through End, which clears up before it calls back.
 */
#include "online/video_services.h"

#include "engine/core/time.h"

void VideoPlayer::Play(const Prefab& clip, std::function<void(Result)> on_end) {
    if (m_UI->is_shown()) return on_end(Result::Failed);
    on_end_ = std::move(on_end);
    m_UI->show();
    clip_ = m_Screen->add_child(clip);
    countdown_ = start(CountDown());
}

Sequence VideoPlayer::CountDown() {
    for (float left = kSeconds; left > 0; left -= frame_time()) {
        m_Countdown->set(1 - left / kSeconds, fmt::format("{}초 후 보상을 받습니다", std::ceil(left)));
        co_await next_frame();
    }
    // Dropped first, so that End does not stop the sequence it is called from.
    countdown_ = {};
    End(Result::Finished);
}

void VideoPlayer::End(Result result) {
    countdown_.stop();
    clip_->destroy();
    m_UI->hide();
    // Emptied before the call, so the callback may start another clip.
    std::exchange(on_end_, {})(result);
}

void LoadedVideoService::show() {
    loaded_ = false;
    player->Play(clip, [this](VideoPlayer::Result result) {
        if (result == VideoPlayer::Result::Finished) rewarded.emit();
    });
}
