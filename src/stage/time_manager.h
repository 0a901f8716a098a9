#pragma once

#include "engine/core/date_time.h"
#include "engine/core/object.h"

// A clock that the device's own time setting cannot move: read once from a server, then advanced frame by frame.
class Scr_TimeManager : public Component {
public:
    // 1970-01-01 01:01:01
    static constexpr DateTime kUnknownTime{std::chrono::seconds(3661)};
    static constexpr int kMostOfflineMinutes = 480;

    static inline Ref<Scr_TimeManager> S;
    static inline bool m_IsServerTimeCheck = false;  // true once a time has been read
    static inline DateTime m_ServerTime = kUnknownTime;
    static inline bool m_IsSavePrevTime = false;  // while true, the clock is recorded in the save model
    static inline int m_OfflineRewardTotalMin = 0;

    // The moment that m_ServerTime stands for.
    static Instant ServerInstant() { return Instant(m_ServerTime.time_since_epoch() - zone_offset_); }

    // Sets m_OfflineRewardTotalMin from the stored time, or starts recording if there is none.
    static void OfflineTimeCheck();

protected:
    void OnCreate() override;
    void OnStart() override { start(ServerTimeCheck_Cor()); }
    void OnFrame() override;

private:
    Sequence ServerTimeCheck_Cor();
    Sequence SetTime();

    static inline std::chrono::milliseconds zone_offset_{0};
    double unspent_milliseconds_ = 0;
    std::chrono::local_seconds text_second_;
    std::string time_text_;
};
