#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace backend {

// Runs tasks on threads of its own, each under a key (the address that asked). The threads take the keys that have
// a task waiting in turn, so that a key with many tasks delays another's by one of its tasks, not by all of them;
// a key whose tasks held a thread long misses turns until the others have had as much.
// A key's tasks start in the order they came; at most `running_per_key` of them run at once, so that a few keys
// never hold every thread, and at most `held_per_key` run or wait, past which the next is refused.
class FairQueue {
public:
    FairQueue(int threads, int running_per_key, int held_per_key);
    FairQueue(const FairQueue&) = delete;
    // Runs what is waiting first.
    ~FairQueue();

    // False, and the task dropped, when its key already holds its share, or the queue has stopped.
    bool push(const std::string& key, std::function<void()> task);
    // Runs every task that was pushed, then ends the threads.
    void stop();

private:
    struct Key {
        std::deque<std::function<void()>> waiting;
        // Each turn adds a quantum and each task takes what it ran for; the key runs only with some left.
        std::chrono::steady_clock::duration credit{};
        int running = 0;
        bool in_turn = false;  // has its place in `turns_`
    };
    using Entry = std::pair<const std::string, Key>;

    void work();
    // Takes from the turns the next key with credit left.
    Entry& next_turn();
    // Gives the key a place at the back of the turns, if it has a task waiting and room to run it.
    void take_turn(Entry& entry);
    // Under the lock: a waiting thread to wake once the lock is let go, if any.
    std::binary_semaphore* idle_thread();

    const int running_per_key_;
    const int held_per_key_;
    std::mutex mutex_;
    // Each waiting thread waits on a wake of its own, so that waking one never waits: a condition variable's
    // signal can wait until threads it woke before are running, which holds up whoever pushed.
    std::vector<std::binary_semaphore*> idle_;
    std::unordered_map<std::string, Key> keys_;  // only keys with a task running or waiting
    std::deque<Entry*> turns_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace backend
