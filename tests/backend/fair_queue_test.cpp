#include "backend/fair_queue.h"

#include <gmock/gmock.h>

#include <atomic>
#include <future>

namespace backend {
namespace {

using namespace std::chrono_literals;

// Holds the tasks that wait on it until it opens; a test that forgets to open it fails rather than hangs.
class Gate {
public:
    Gate() : opened_(promise_.get_future().share()) {}
    ~Gate() { open(); }
    void open() {
        if (!open_.exchange(true)) promise_.set_value();
    }
    void pass() const { ASSERT_EQ(opened_.wait_for(10s), std::future_status::ready); }

private:
    std::promise<void> promise_;
    std::shared_future<void> opened_;
    std::atomic<bool> open_ = false;
};

// Waits until `condition` holds, for at most 10 s.
template <class Condition>
bool eventually(Condition condition) {
    for (int i = 0; i < 1000; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

// What the tasks did, in the order they did it.
struct Journal {
    std::mutex mutex;
    std::vector<std::string> done;

    std::function<void()> note(std::string what) {
        return [this, what] {
            const std::scoped_lock lock(mutex);
            done.push_back(what);
        };
    }
};

// Holds the only thread with a task of its own key, so that what is pushed meanwhile waits together.
void hold_the_thread(FairQueue& queue, const Gate& gate) {
    std::atomic<bool> blocked = false;
    ASSERT_TRUE(queue.push("gate", [&] {
        blocked = true;
        gate.pass();
    }));
    ASSERT_TRUE(eventually([&] { return blocked.load(); }));
}

TEST(FairQueue, KeysTakeTurnsWhateverEachHasWaiting) {
    Journal journal;
    Gate gate;
    FairQueue queue(1, 1, 100);
    hold_the_thread(queue, gate);
    for (int i = 1; i <= 4; ++i) ASSERT_TRUE(queue.push("busy", journal.note(fmt::format("busy {}", i))));
    ASSERT_TRUE(queue.push("quiet", journal.note("quiet 1")));
    ASSERT_TRUE(queue.push("quiet", journal.note("quiet 2")));
    ASSERT_TRUE(queue.push("late", journal.note("late 1")));
    gate.open();
    queue.stop();
    EXPECT_THAT(journal.done,
                testing::ElementsAre("busy 1", "quiet 1", "late 1", "busy 2", "quiet 2", "busy 3", "busy 4"));
}

// Turns are counted in time: a key whose tasks held the thread long waits while the others catch up.
TEST(FairQueue, AKeyWhoseTasksTookLongMissesTurns) {
    Journal journal;
    Gate gate;
    FairQueue queue(1, 1, 100);
    hold_the_thread(queue, gate);
    for (int i = 1; i <= 3; ++i) {
        const auto note = journal.note(fmt::format("slow {}", i));
        ASSERT_TRUE(queue.push("slow", [note] {
            std::this_thread::sleep_for(20ms);
            note();
        }));
        ASSERT_TRUE(queue.push("quick", journal.note(fmt::format("quick {}", i))));
    }
    gate.open();
    queue.stop();
    EXPECT_THAT(journal.done, testing::ElementsAre("slow 1", "quick 1", "quick 2", "quick 3", "slow 2", "slow 3"));
}

// One key may hold so many tasks, running or waiting; past that it is refused, others are not, and it is taken
// again once its tasks are done.
TEST(FairQueue, AKeyBeyondItsShareIsRefused) {
    Gate gate;
    FairQueue queue(4, 2, 3);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(queue.push("greedy", [&] { gate.pass(); }));
    EXPECT_FALSE(queue.push("greedy", [] {}));
    std::promise<void> other;
    ASSERT_TRUE(queue.push("other", [&] { other.set_value(); }));
    EXPECT_EQ(other.get_future().wait_for(10s), std::future_status::ready);
    gate.open();
    std::promise<void> again;
    ASSERT_TRUE(eventually([&] { return queue.push("greedy", [&] { again.set_value(); }); }));
    EXPECT_EQ(again.get_future().wait_for(10s), std::future_status::ready);
}

// A key never has more than its share of the threads, so the rest stay free for other keys.
TEST(FairQueue, AKeyRunsAtMostItsShareAtOnce) {
    Gate gate;
    FairQueue queue(4, 2, 10);
    std::atomic<int> running = 0;
    std::atomic<int> most = 0;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(queue.push("greedy", [&] {
            most = std::max(most.load(), ++running);
            gate.pass();
            --running;
        }));
    }
    ASSERT_TRUE(eventually([&] { return running == 2; }));
    std::promise<void> other;
    ASSERT_TRUE(queue.push("other", [&] { other.set_value(); }));
    EXPECT_EQ(other.get_future().wait_for(10s), std::future_status::ready);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(most, 2);
    gate.open();
    queue.stop();
    EXPECT_EQ(most, 2);
}

// With one at a time, a key's tasks run in the order they came, whichever thread takes each.
TEST(FairQueue, AKeysTasksRunInTheOrderTheyCame) {
    Journal journal;
    FairQueue queue(4, 1, 1000);
    std::vector<std::string> pushed;
    for (int i = 0; i < 200; ++i) {
        pushed.push_back(std::to_string(i));
        ASSERT_TRUE(queue.push("one", journal.note(pushed.back())));
        if (i % 3 == 0) {
            ASSERT_TRUE(queue.push(fmt::format("other {}", i), [] {}));
        }
    }
    queue.stop();
    EXPECT_EQ(journal.done, pushed);
}

TEST(FairQueue, AStopRunsWhatWaitsAndTakesNoMore) {
    std::atomic<int> ran = 0;
    FairQueue queue(2, 1, 1000);
    Gate gate;
    ASSERT_TRUE(queue.push("a", [&] { gate.pass(); }));
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(queue.push(i % 2 ? "a" : "b", [&] { ++ran; }));
    std::thread stopping([&] { queue.stop(); });
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(queue.push("c", [&] { ++ran; }));
    gate.open();
    stopping.join();
    EXPECT_EQ(ran, 300);
}

}  // namespace
}  // namespace backend
