#include "backend/fair_queue.h"

namespace backend {

FairQueue::FairQueue(int threads, int running_per_key, int held_per_key)
    : running_per_key_(running_per_key), held_per_key_(held_per_key) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

FairQueue::~FairQueue() {
    stop();
}

bool FairQueue::push(const std::string& key, std::function<void()> task) {
    {
        const std::scoped_lock lock(mutex_);
        if (stopping_) return false;
        auto [at, _] = keys_.try_emplace(key);
        Key& held = at->second;
        if (held.running + static_cast<int>(held.waiting.size()) >= held_per_key_) return false;
        held.waiting.push_back(std::move(task));
        take_turn(*at);
    }
    ready_.notify_one();
    return true;
}

void FairQueue::stop() {
    {
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_all();
    for (std::thread& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
}

void FairQueue::take_turn(Entry& entry) {
    Key& key = entry.second;
    if (key.in_turn || key.waiting.empty() || key.running >= running_per_key_) return;
    key.in_turn = true;
    turns_.push_back(&entry);
}

// A key whose tasks all wait for room is out of the turns, and the thread that ends one of its tasks puts it back,
// so a thread may end once no key has a turn.
void FairQueue::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        ready_.wait(lock, [this] { return stopping_ || !turns_.empty(); });
        if (turns_.empty()) return;
        Entry& entry = *turns_.front();
        turns_.pop_front();
        Key& key = entry.second;
        key.in_turn = false;
        std::function<void()> task = std::move(key.waiting.front());
        key.waiting.pop_front();
        ++key.running;
        take_turn(entry);
        if (!turns_.empty()) ready_.notify_one();

        lock.unlock();
        task();
        task = nullptr;  // what it holds goes before the next one
        lock.lock();

        --key.running;
        if (key.running == 0 && key.waiting.empty()) {
            keys_.erase(keys_.find(entry.first));
        } else if (!key.in_turn) {
            take_turn(entry);
        }
    }
}

}  // namespace backend
