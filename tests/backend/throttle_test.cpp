#include "backend/throttle.h"

#include <gmock/gmock.h>

namespace backend {
namespace {

using namespace std::chrono_literals;

constexpr Instant kStart{1'800'000'000s};

TEST(Throttle, DropsTheKeyLeftAloneLongestPastItsMost) {
    Throttle throttle({1, std::chrono::hours(1)}, 3);
    for (const char* key : {"a", "b", "c"}) EXPECT_TRUE(throttle.take(key, kStart));
    // Refused, "a" is not touched, and stays the oldest.
    EXPECT_FALSE(throttle.take("a", kStart + 1s));
    EXPECT_FALSE(throttle.take("b", kStart + 2s));
    EXPECT_TRUE(throttle.take("d", kStart + 3s));
    EXPECT_EQ(throttle.keys(), 3u);
    EXPECT_TRUE(throttle.allows("a", kStart + 3s));
    EXPECT_FALSE(throttle.allows("b", kStart + 3s));
    EXPECT_FALSE(throttle.allows("c", kStart + 3s));
}

TEST(Throttle, RefillsInFractionsOfAToken) {
    Throttle throttle({2, 1000ms});
    EXPECT_TRUE(throttle.take("a", kStart, 2));
    // Half a token is left after this take, and half a second later it is whole again.
    EXPECT_TRUE(throttle.take("a", kStart + 1500ms));
    EXPECT_TRUE(throttle.take("a", kStart + 2000ms));
    EXPECT_FALSE(throttle.take("a", kStart + 2500ms));
}

TEST(Throttle, ForgetsAKeyOnceItCouldHaveFilledUp) {
    Throttle throttle({2, 1min});
    EXPECT_TRUE(throttle.take("a", kStart, 2));
    EXPECT_TRUE(throttle.take("b", kStart + 1min, 2));
    EXPECT_FALSE(throttle.is_full("a", kStart + 1min));
    // A take sweeps what is old; "b" was touched later and stays.
    EXPECT_TRUE(throttle.take("c", kStart + 2min));
    EXPECT_EQ(throttle.keys(), 2u);
    EXPECT_TRUE(throttle.is_full("a", kStart + 2min));
    EXPECT_FALSE(throttle.is_full("b", kStart + 2min));
}

TEST(Throttle, LeavesWhatItIsToldToKeep) {
    Throttle throttle({4, 1min});
    std::vector<bool> taken;
    for (const int keep : {2, 2, 2, 0, 0, 0}) taken.push_back(throttle.take("team", kStart, 1, keep));
    EXPECT_THAT(taken, testing::ElementsAre(true, true, false, true, true, false));
    // A take larger than the whole bucket never passes, even for a new key.
    EXPECT_FALSE(throttle.take("new", kStart, 3, 2));
}

TEST(Throttle, ADrainedKeyIsFullOnlyAWholeRefillAfterItsLastTry) {
    Throttle throttle({1, 1min});
    EXPECT_TRUE(throttle.drain("a", kStart));
    // Each try starts the wait again, though nothing was there to take.
    EXPECT_FALSE(throttle.drain("a", kStart + 50s));
    EXPECT_FALSE(throttle.drain("a", kStart + 100s));
    EXPECT_TRUE(throttle.drain("a", kStart + 160s));
}

}  // namespace
}  // namespace backend
