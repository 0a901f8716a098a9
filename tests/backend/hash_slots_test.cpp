#include "backend/hash_slots.h"

#include <gmock/gmock.h>

#include <mutex>
#include <optional>
#include <thread>

namespace backend {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// Untrusted askers, each on a thread of its own, who let their slot go as soon as they have it.
class Waiters {
public:
    explicit Waiters(HashSlots& slots) : slots_(slots) {}

    // Comes once the one before waits or was refused, and returns once this one waits and `refused` were refused.
    void come(const std::string& key, bool quiet, std::size_t waiting, std::size_t refused) {
        threads_.emplace_back([this, key, quiet] {
            const HashSlots::Slot slot = slots_.take(key, false, quiet);
            const std::scoped_lock lock(mutex_);
            outcomes_.push_back((slot ? "" : "refused ") + key);
        });
        while (!arrived(waiting, refused)) std::this_thread::yield();
    }

    // Once all of them are done.
    std::vector<std::string> outcomes() {
        for (auto& thread : threads_) thread.join();
        return outcomes_;
    }

private:
    bool arrived(std::size_t waiting, std::size_t refused) {
        const std::scoped_lock lock(mutex_);
        return slots_.waiting() == waiting && outcomes_.size() == refused;
    }

    HashSlots& slots_;
    std::mutex mutex_;
    std::vector<std::string> outcomes_;
    std::vector<std::jthread> threads_;
};

TEST(HashSlots, TheLastIsForTheTrustedAndTheWaitersTakeTurnsByKey) {
    HashSlots slots(2, 4, 60s);
    std::optional<HashSlots::Slot> held(slots.take("x", true, true));
    ASSERT_TRUE(*held);
    Waiters waiters(slots);
    waiters.come("a", true, 1, 0);
    waiters.come("a", true, 2, 0);
    waiters.come("a", true, 3, 0);
    waiters.come("b", true, 4, 0);
    // The room is full: a newcomer takes the place of the newest of the key that has the most waiting, if that
    // has two more than its own would.
    waiters.come("c", true, 4, 1);
    EXPECT_TRUE(slots.refuses("b", false, true));
    EXPECT_FALSE(slots.refuses("d", false, true));
    // While the others wait for the one slot that they may have, the trusted take the last at once.
    EXPECT_TRUE(slots.take("t", true, true));
    held.reset();
    // A key's second waiter comes after the first of every other key.
    EXPECT_THAT(waiters.outcomes(), ElementsAre("refused a", "a", "b", "c", "a"));
}

TEST(HashSlots, ANameThatIsGuessedAtGivesWayToOneThatIsNot) {
    HashSlots slots(2, 2, 60s);
    std::optional<HashSlots::Slot> held(slots.take("x", true, true));
    Waiters waiters(slots);
    waiters.come("a", false, 1, 0);
    waiters.come("b", false, 2, 0);
    waiters.come("c", true, 2, 1);
    EXPECT_TRUE(slots.refuses("d", false, false));
    held.reset();
    EXPECT_THAT(waiters.outcomes(), ElementsAre("refused b", "c", "a"));
}

TEST(HashSlots, AWaitEndsAfterItsPatience) {
    HashSlots slots(1, 1, 10ms);
    const HashSlots::Slot held = slots.take("x", true, true);
    EXPECT_FALSE(slots.take("y", true, true));
    EXPECT_EQ(slots.waiting(), 0);
}

}  // namespace
}  // namespace backend
