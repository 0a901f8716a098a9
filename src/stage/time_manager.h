#pragma once

#include "engine/core/date_time.h"

// The server's clock.
struct Scr_TimeManager {
    static inline DateTime m_ServerTime;
    static inline bool m_IsServerTimeCheck = true;
    static inline bool m_IsSavePrevTime = false;
};
