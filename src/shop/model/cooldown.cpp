/*
 * Works out what is left of a wait from the stored start text, which remaining() parses afresh on
 * each call and start() overwrites.
 */
#include "shop/model/cooldown.h"

#include <fmt/format.h>

bool Cooldown::never_played() const {
    return !try_parse_date_time(last_play);
}

std::chrono::milliseconds Cooldown::remaining(DateTime now) const {
    const auto played = try_parse_date_time(last_play);
    return played ? *played + length - now : std::chrono::milliseconds::zero();
}

void Cooldown::start(DateTime now) const {
    last_play = date_time_text(now);
}

std::string Cooldown::minutes_text(DateTime now) const {
    // Rounding comes before the split, so 311 minutes and 1 second become 312 and read as 5 hours
    // 12 minutes.
    const auto minutes = std::chrono::ceil<std::chrono::minutes>(remaining(now)).count();
    if (minutes < 60) return fmt::format("{}분 남음", minutes);
    return fmt::format("{}시간 {}분 남음", minutes / 60, minutes % 60);
}

std::string Cooldown::seconds_text(DateTime now) const {
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(remaining(now)).count();
    return fmt::format("{}분 {}초 남음", seconds / 60, seconds % 60);
}
