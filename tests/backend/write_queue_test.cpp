/*
 * Checks which waiting writes take_group picks for the next commit. The queue holds pointers to
 * records that the test owns; a call removes the chosen ones and returns them, so repeated calls
 * on one queue show successive commits. The two numbers passed bound a commit's bytes and calls,
 * and names() spells out the choice and its order.
 */
#include "backend/write_queue.h"

#include <gmock/gmock.h>

namespace backend {
namespace {

struct Waiting {
    char name;
    std::size_t bytes;
    int passed_over = 0;
    std::size_t calls = 1;
};

std::string names(const std::vector<Waiting*>& writes) {
    std::string text;
    for (const Waiting* write : writes) text += write->name;
    return text;
}

TEST(WriteQueue, ASmallSaveIsNotHeldBehindAWaveOfLargeUploads) {
    Waiting large_a{'A', 480}, large_b{'B', 480}, large_c{'C', 480}, small{'s', 12};
    std::vector<Waiting*> queue = {&large_a, &large_b, &large_c, &small};
    // 12 + 480 + 480 is 972 bytes; a third upload would make 1452, past 1000.
    EXPECT_EQ(names(take_group(queue, 1000, 100)), "sAB");
    EXPECT_EQ(names(queue), "C");
}

TEST(WriteQueue, ACommitIsBoundedInCallsAsInBytes) {
    // Batches full of sign-ins are small on the wire but each call is work for the writer.
    Waiting many_a{'A', 20, 0, 256}, many_b{'B', 20, 0, 256}, many_c{'C', 20, 0, 256}, save{'s', 12, 0, 6};
    std::vector<Waiting*> queue = {&many_a, &many_b, &many_c, &save};
    EXPECT_EQ(names(take_group(queue, 1000, 512)), "sA");
    // 256 + 256 calls meet the limit of 512 exactly, which still fits.
    EXPECT_EQ(names(take_group(queue, 1000, 512)), "BC");
}

TEST(WriteQueue, AWriteLargerThanACommitStillGoesAlone) {
    Waiting huge{'H', 5000}, small{'s', 12};
    std::vector<Waiting*> queue = {&huge, &small};
    EXPECT_EQ(names(take_group(queue, 1000, 100)), "s");
    EXPECT_EQ(names(take_group(queue, 1000, 100)), "H");
    EXPECT_TRUE(queue.empty());
}

TEST(WriteQueue, ALargeWritePassedOverGoesBeforeNewcomersSoon) {
    // Within 950 bytes, 900 leave no room for even one 100-byte save, so this goes only when
    // newcomers are held back.
    Waiting large{'L', 900, 0};
    std::vector<Waiting*> queue = {&large};
    std::vector<Waiting> newcomers;
    newcomers.reserve(20);
    std::string order;
    // Each commit a new 100-byte save arrives, and the commit holds 950 bytes: the large one must not wait long.
    for (int commit = 0; commit < 20 && order.find('L') == std::string::npos; ++commit) {
        newcomers.push_back({'s', 100});
        queue.push_back(&newcomers.back());
        newcomers.push_back({'s', 100});
        queue.push_back(&newcomers.back());
        order += names(take_group(queue, 950, 100)) + "|";
    }
    EXPECT_THAT(order, testing::HasSubstr("L"));
    EXPECT_LE(std::ranges::count(order, '|'), 10);
}

}  // namespace
}  // namespace backend
