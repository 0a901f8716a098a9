/*
 * Converts between instants, local wall-clock times and two fixed-width text forms. The printers
 * break a millisecond count into fields through `fields_of` and drop the milliseconds. The parsers
 * check the shape first, so that `parse_int` is given digits alone, and then share `since_epoch`,
 * which judges the ranges; text that fails either step gives none.
 */
#include "engine/core/date_time.h"

#include <algorithm>
#include <array>
#include <ctime>

#include "engine/core/text.h"

using namespace std::chrono;

namespace {

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

std::tm fields_of(milliseconds since_epoch) {
    // Floors rather than truncates, so that -1 ms falls in the last second before 1970 and not in
    // the first one after it.
    const std::time_t whole = floor<seconds>(since_epoch).count();
    std::tm fields{};
    gmtime_r(&whole, &fields);
    return fields;
}

// In `shape`, '9' stands for a digit and '?' for anything.
bool has_shape(std::string_view text, std::string_view shape) {
    return std::ranges::equal(text, shape, [](char is, char wanted) {
        return wanted == '9' ? is >= '0' && is <= '9' : wanted == '?' || is == wanted;
    });
}

std::optional<milliseconds> since_epoch(int y, int m, int d, std::string_view clock) {
    const year_month_day date = year(y) / m / d;
    const hours h(parse_int(clock.substr(0, 2)));
    const minutes min(parse_int(clock.substr(3, 2)));
    const seconds s(parse_int(clock.substr(6, 2)));
    // `ok` turns away dates such as 30 February; a leap second written as 60 is refused too.
    if (!date.ok() || h >= 24h || min >= 60min || s >= 60s) return std::nullopt;
    return sys_days(date).time_since_epoch() + h + min + s;
}

}  // namespace

DateTime to_local(Instant instant) {
    const std::time_t whole = floor<seconds>(instant.time_since_epoch()).count();
    std::tm fields{};
    localtime_r(&whole, &fields);
    return DateTime(instant.time_since_epoch() + seconds(fields.tm_gmtoff));
}

Instant to_instant(DateTime local) {
    std::tm fields = fields_of(local.time_since_epoch());
    // gmtime_r has set this to 0, meaning standard time. With -1 mktime works out itself whether
    // summer time holds on that date; otherwise summer times would come out shifted.
    fields.tm_isdst = -1;
    // mktime counts whole seconds, so the milliseconds left over are added back.
    return Instant(seconds(std::mktime(&fields)) + (local - floor<seconds>(local)));
}

std::string date_time_text(DateTime time) {
    const std::tm t = fields_of(time.time_since_epoch());
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                       t.tm_min, t.tm_sec);
}

std::optional<DateTime> try_parse_date_time(std::string_view text) {
    if (!has_shape(text, "9999-99-99 99:99:99")) return std::nullopt;
    const auto time = since_epoch(parse_int(text.substr(0, 4)), parse_int(text.substr(5, 2)),
                                  parse_int(text.substr(8, 2)), text.substr(11));
    return time ? std::optional(DateTime(*time)) : std::nullopt;
}

std::string http_date_text(Instant instant) {
    const std::tm t = fields_of(instant.time_since_epoch());
    return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} GMT", kWeekdays.at(t.tm_wday), t.tm_mday,
                       kMonths.at(t.tm_mon), t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
}

std::optional<Instant> try_parse_http_date(std::string_view text) {
    text = trim(text);
    if (!has_shape(text, "???, 99 ??? 9999 99:99:99 GMT")) return std::nullopt;
    // An unknown name is found at the end, index 12, and becomes month 13, which `since_epoch`
    // refuses. The weekday is not compared with the date.
    const int month = static_cast<int>(std::ranges::find(kMonths, text.substr(8, 3)) - kMonths.begin()) + 1;
    const auto time = since_epoch(parse_int(text.substr(12, 4)), month, parse_int(text.substr(5, 2)), text.substr(17));
    return time ? std::optional(Instant(*time)) : std::nullopt;
}

bool same_day(DateTime a, DateTime b) {
    return floor<days>(a) == floor<days>(b);
}
