#include "backend/fair_queue.h"

#include <algorithm>

namespace backend {
namespace {

// About what a cheap batch takes, so that keys of cheap tasks simply take turns.
constexpr std::chrono::steady_clock::duration kQuantum = std::chrono::milliseconds(1);

}  // namespace

FairQueue::FairQueue(int threads, int running_per_key, int held_per_key)
    : running_per_key_(running_per_key), held_per_key_(held_per_key) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

FairQueue::~FairQueue() {
    stop();
}

bool FairQueue::push(const std::string& key, std::function<void()> task) {
    std::binary_semaphore* idle = nullptr;
    {
        const std::scoped_lock lock(mutex_);
        if (stopping_) return false;
        auto [at, _] = keys_.try_emplace(key);
        Key& held = at->second;
        if (held.running + static_cast<int>(held.waiting.size()) >= held_per_key_) return false;
        held.waiting.push_back(std::move(task));
        take_turn(*at);
        if (!turns_.empty()) idle = idle_thread();
    }
    if (idle) idle->release();
    return true;
}

void FairQueue::stop() {
    std::vector<std::binary_semaphore*> idle;
    {
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
        idle.swap(idle_);
    }
    for (std::binary_semaphore* thread : idle) thread->release();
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

std::binary_semaphore* FairQueue::idle_thread() {
    if (idle_.empty()) return nullptr;
    std::binary_semaphore* idle = idle_.back();
    idle_.pop_back();
    return idle;
}

FairQueue::Entry& FairQueue::next_turn() {
    for (std::size_t passed = 0;; ++passed) {
        // No key had credit for a whole round: all are let off the least debt among them, rather than going round
        // again and again.
        if (passed == turns_.size()) {
            const auto most = std::ranges::max(turns_, {}, [](const Entry* entry) { return entry->second.credit; });
            const auto debt = most->second.credit;
            for (Entry* entry : turns_) entry->second.credit -= debt;
            passed = 0;
        }
        Entry* entry = turns_.front();
        turns_.pop_front();
        Key& key = entry->second;
        key.credit = std::min(key.credit + kQuantum, kQuantum);
        if (key.credit > decltype(key.credit)::zero()) return *entry;
        turns_.push_back(entry);
    }
}

// A key whose tasks all wait for room is out of the turns, and the thread that ends one of its tasks puts it back,
// so a thread may end once no key has a turn.
void FairQueue::work() {
    std::binary_semaphore wake(0);
    std::unique_lock lock(mutex_);
    while (true) {
        if (turns_.empty() && !stopping_) {
            idle_.push_back(&wake);
            lock.unlock();
            wake.acquire();  // it was taken off the idle ones by whoever woke it
            lock.lock();
            continue;
        }
        if (turns_.empty()) return;
        Entry& entry = next_turn();
        Key& key = entry.second;
        key.in_turn = false;
        std::function<void()> task = std::move(key.waiting.front());
        key.waiting.pop_front();
        ++key.running;
        take_turn(entry);
        std::binary_semaphore* idle = turns_.empty() ? nullptr : idle_thread();

        lock.unlock();
        if (idle) idle->release();
        const auto started = std::chrono::steady_clock::now();
        task();
        task = nullptr;  // what it holds goes before the next one
        const auto took = std::chrono::steady_clock::now() - started;
        lock.lock();

        key.credit -= took;
        --key.running;
        if (key.running == 0 && key.waiting.empty()) {
            keys_.erase(keys_.find(entry.first));
        } else if (!key.in_turn) {
            take_turn(entry);
        }
    }
}

}  // namespace backend
