#include "backend/hash_slots.h"

#include <gmock/gmock.h>

#include <mutex>
#include <optional>
#include <thread>

namespace backend {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

TEST(HashSlots, TheLastIsForTheTrustedAndTheWaitersTakeTurnsByKey) {
    HashSlots slots(2, 4, 60s);
    std::optional<HashSlots::Slot> held(slots.take("x", true));
    ASSERT_TRUE(*held);

    std::mutex mutex;
    std::vector<std::string> outcomes;
    std::vector<std::jthread> waiters;
    // Each comes once the one before waits, and lets its slot go as soon as it has it.
    const auto come = [&](const std::string& key, std::size_t waiting, std::size_t refused) {
        waiters.emplace_back([&, key] {
            const HashSlots::Slot slot = slots.take(key, false);
            const std::scoped_lock lock(mutex);
            outcomes.push_back((slot ? "" : "refused ") + key);
        });
        const auto arrived = [&] {
            const std::scoped_lock lock(mutex);
            return slots.waiting() == waiting && outcomes.size() == refused;
        };
        while (!arrived()) std::this_thread::yield();
    };
    come("a", 1, 0);
    come("a", 2, 0);
    come("a", 3, 0);
    come("b", 4, 0);
    // The room is full: a newcomer takes the place of the newest of the key that has the most waiting, if that
    // has two more than its own would.
    come("c", 4, 1);
    EXPECT_TRUE(slots.refuses("b", false));
    EXPECT_FALSE(slots.refuses("d", false));
    {
        // While the others wait for the one slot that they may have, the trusted take the last at once.
        const HashSlots::Slot trusted = slots.take("t", true);
        EXPECT_TRUE(trusted);
    }
    {
        const std::scoped_lock lock(mutex);
        EXPECT_THAT(outcomes, ElementsAre("refused a"));
    }
    held.reset();
    for (auto& waiter : waiters) waiter.join();
    // A key's second waiter comes after the first of every other key.
    EXPECT_THAT(outcomes, ElementsAre("refused a", "a", "b", "c", "a"));
}

TEST(HashSlots, AWaitEndsAfterItsPatience) {
    HashSlots slots(1, 1, 10ms);
    const HashSlots::Slot held = slots.take("x", true);
    EXPECT_FALSE(slots.take("y", true));
    EXPECT_EQ(slots.waiting(), 0);
}

}  // namespace
}  // namespace backend
