/*
 * Fetches the time from a server until one can be read, then moves it on by the length of each
 * frame. OnFrame does nothing until that first reading, and OfflineTimeCheck needs it too, since
 * it subtracts the stored time from the clock.
 */
#include "stage/time_manager.h"

#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/store/store.h"
#include "frame/data.h"
#include "frame/single.h"
#include "online/client/connection.h"
#include "online/server_manager.h"

namespace {
constexpr float kRetrySeconds = 5;
}

void Scr_TimeManager::OnCreate() {
    // An instance that is refused switches itself off and leaves the shared clock as it is.
    if (!become_single(*this)) return set_enabled(false);
    m_IsServerTimeCheck = false;
    m_ServerTime = kUnknownTime;
    m_IsSavePrevTime = false;
    m_OfflineRewardTotalMin = 0;
}

Sequence Scr_TimeManager::ServerTimeCheck_Cor() {
    m_IsServerTimeCheck = false;
    while (!m_IsServerTimeCheck) {
        co_await SetTime();
        m_IsServerTimeCheck = m_ServerTime != kUnknownTime;
        co_await seconds(kRetrySeconds);
    }
}

Sequence Scr_TimeManager::SetTime() {
    // Shared with the callback, so that an answer arriving after this sequence has ended still has
    // somewhere to go.
    const auto date = std::make_shared<std::optional<std::string>>();
    Scr_ServerManager::S->connection().ask_clock([date](const HttpResponse& response) { *date = response.date; });
    while (!date->has_value()) co_await end_of_frame();

    // An unreadable date leaves the time unknown, and the caller tries again.
    if (const auto time = try_parse_http_date(**date)) {
        m_ServerTime = to_local(*time);
        zone_offset_ = m_ServerTime.time_since_epoch() - time->time_since_epoch();
    }
}

void Scr_TimeManager::OnFrame() {
    if (!m_IsServerTimeCheck) return;
    // What rounding leaves over is carried, or the clock would gain half an hour a day.
    unspent_milliseconds_ += frame_time() * 1000.0;
    // A frame of 16.6 ms moves the clock by 17 and carries -0.4, so the next one makes 16.2 and
    // moves it by 16.
    const std::int64_t whole = std::llround(unspent_milliseconds_);
    unspent_milliseconds_ -= static_cast<double>(whole);
    m_ServerTime += std::chrono::milliseconds(whole);

    if (!m_IsSavePrevTime) return;
    const auto second = std::chrono::floor<std::chrono::seconds>(m_ServerTime);
    // The text is rebuilt only when the second changes.
    if (std::exchange(text_second_, second) != second) time_text_ = date_time_text(m_ServerTime);
    Scr_Data::s_AppPrevTimeCheck = time_text_;
}

void Scr_TimeManager::OfflineTimeCheck() {
    // From the store, since the field may already hold a time of this run.
    const auto left = try_parse_date_time(store().get_text("s_AppPrevTimeCheck"));
    if (!left) {
        m_IsSavePrevTime = true;
        return;
    }
    const std::chrono::duration<double, std::ratio<60>> away = m_ServerTime - *left;
    // Ten hours away make 600 minutes, which are cut to 480.
    m_OfflineRewardTotalMin = std::min(to_int(away.count()), kMostOfflineMinutes);
}
