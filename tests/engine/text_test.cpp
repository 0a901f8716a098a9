/*
 * Pins down how numbers, UTF-8 text and dates are turned into text and back, and the bounds of
 * random integers. Most checks are small tables of edge cases: halves, limits of the types,
 * malformed input.
 */
#include "engine/core/text.h"

#include <gtest/gtest.h>

#include "engine/core/date_time.h"
#include "engine/core/random.h"

TEST(Text, FloatsShowNoNoise) {
    EXPECT_EQ(general_text(0.02f + 0.03f), "0.05");
    EXPECT_EQ(general_text(12), "12");
    // Halves round away from zero, by the decimal one would write: 1.005f is really a little under
    // 1.005, yet gives 1.01. Trailing zeros go, and so does the sign of a value that rounds to
    // zero.
    const std::tuple<float, int, const char*> cases[] = {
        {1.005f, 2, "1.01"}, {2.5f, 0, "3"},   {-2.5f, 0, "-3"},       {1.2f, 2, "1.2"},
        {99.96f, 1, "100"},  {0.004f, 2, "0"}, {0.005f, 2, "0.01"},    {-0.0001f, 2, "0"},
        {10000, 0, "10000"}, {0, 2, "0"},      {1e9f, 1, "1000000000"}};
    for (const auto& [value, decimals, text] : cases) EXPECT_EQ(decimal_text(value, decimals), text);
    EXPECT_EQ(grouped_text(-123456), "-123,456");
    EXPECT_EQ(grouped_text(1000), "1,000");
}

TEST(Text, ParsersAreStrictAndTruncationSaturates) {
    // The last one is one more than the largest 32-bit int.
    for (const char* bad : {"", "1.5", "12a", "+-1", "2147483648"}) EXPECT_FALSE(try_parse_int(bad)) << bad;
    EXPECT_EQ(parse_int(" +7 "), 7);
    EXPECT_FALSE(try_parse_float("nan"));
    EXPECT_THROW(parse_long("x"), std::invalid_argument);
    // In float the product rounds to exactly 700; worked out in double it would stay just under
    // and be cut to 699.
    EXPECT_EQ(to_long(0.7f * 1000), 700);
    EXPECT_EQ(to_long(1e30f), INT64_MAX);
    EXPECT_EQ(to_int(NAN), 0);
}

TEST(Text, Utf8SurvivesBrokenBytes) {
    EXPECT_EQ(encode_utf8(decode_utf8("네 갈래 길★")), "네 갈래 길★");
    // The two bytes begin a character of three. Together they become one replacement mark, and the
    // z that follows is not swallowed.
    EXPECT_EQ(decode_utf8("a\xEA\xB0z"), U"a\uFFFDz");
}

TEST(DateTime, TextsReadBack) {
    EXPECT_EQ(date_time_text(*try_parse_date_time("2024-02-29 23:59:07")), "2024-02-29 23:59:07");
    // Refused are an empty text, a leap day in a common year, the hour 24 and another layout.
    for (const char* bad : {"", "2023-02-29 00:00:00", "2024-01-01 24:00:00", "1/2/2024 10:00:00 AM"}) {
        EXPECT_FALSE(try_parse_date_time(bad)) << bad;
    }
    const auto instant = try_parse_http_date("Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(instant->time_since_epoch(), std::chrono::seconds(784111777));
    EXPECT_EQ(http_date_text(*instant), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(to_instant(to_local(*instant)), *instant);
}

TEST(Random, IntegerRangesExcludeTheTop) {
    std::set<int> seen;
    // With 200 draws from three values, the chance of missing one is practically nil.
    for (int i = 0; i < 200; ++i) seen.insert(random_int(-1, 2));
    EXPECT_EQ(seen, (std::set{-1, 0, 1}));
    // An empty range gives its lower bound.
    EXPECT_EQ(random_int(5, 5), 5);
}
