#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Numbers to texts and back. None of it depends on the locale.

// At most 7 significant digits and no trailing zeros: 0.65, 12, 1E+10.
std::string general_text(float value);
// "0.##" and its kin: at most `decimals` places, ties away from zero, no trailing zeros.
std::string decimal_text(float value, int decimals);
// 1,234,567
std::string grouped_text(std::int64_t value);

// Strict: surrounding blanks and a sign are allowed, nothing else.
std::optional<int> try_parse_int(std::string_view text);
std::optional<std::int64_t> try_parse_long(std::string_view text);
std::optional<float> try_parse_float(std::string_view text);
// The same, but a text that is no such number throws.
int parse_int(std::string_view text);
std::int64_t parse_long(std::string_view text);
float parse_float(std::string_view text);

// Toward zero. What does not fit gives the nearest limit, and NaN gives 0.
template <class Integer>
constexpr Integer truncate_to(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value != value) return 0;
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    return static_cast<Integer>(value);
}
constexpr int to_int(double value) {
    return truncate_to<int>(value);
}
constexpr std::int64_t to_long(double value) {
    return truncate_to<std::int64_t>(value);
}

// Keeps empty pieces, so the result has one more piece than the text has separators.
std::vector<std::string> split(std::string_view text, char separator);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);
std::string replace_all(std::string text, std::string_view from, std::string_view to);
std::string_view trim(std::string_view text);
// Only A to Z change, as in names that match without regard to case: a host's, a sign-in identity's.
std::string lower_case(std::string_view text);

// UTF-8. A malformed byte reads as U+FFFD.
std::u32string decode_utf8(std::string_view text);
std::string encode_utf8(std::u32string_view text);
