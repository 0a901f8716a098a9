#pragma once

#include <chrono>
#include <string>

#include "engine/core/date_time.h"

// The wait between two plays of an event, counted on the server clock from a time kept in the save model.
// A stored text that cannot be read counts as "never played", so that it cannot shut an event for good.
struct Cooldown {
    std::string& last_play;
    std::chrono::minutes length;

    bool never_played() const;
    std::chrono::milliseconds remaining(DateTime now) const;
    bool ready(DateTime now) const { return remaining(now) <= std::chrono::milliseconds::zero(); }
    void start(DateTime now) const;

    // Both round up: the last moment of a wait still reads 1.
    std::string minutes_text(DateTime now) const;  // "5시간 12분 남음"
    std::string seconds_text(DateTime now) const;  // "8분 45초 남음"
};
