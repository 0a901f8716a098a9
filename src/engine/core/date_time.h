#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// A moment, the same everywhere in the world.
using Instant = std::chrono::sys_time<std::chrono::milliseconds>;
// What the calendar and the clock on the player's wall read.
using DateTime = std::chrono::local_time<std::chrono::milliseconds>;

DateTime to_local(Instant instant);
Instant to_instant(DateTime local);

// "YYYY-MM-DD HH:MM:SS"
std::string date_time_text(DateTime time);
std::optional<DateTime> try_parse_date_time(std::string_view text);

// "Sun, 06 Nov 1994 08:49:37 GMT"
std::string http_date_text(Instant instant);
std::optional<Instant> try_parse_http_date(std::string_view text);

bool same_day(DateTime a, DateTime b);
