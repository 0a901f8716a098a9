#include "backend/hash_slots.h"

#include <sodium.h>

#include <algorithm>

#include "backend/secrets.h"

namespace backend {

HashSlots::HashSlots(int most, int waiting, std::chrono::milliseconds patience)
    : most_(most), room_(static_cast<std::size_t>(std::max(0, waiting))), patience_(patience) {}

HashSlots::Slot::~Slot() {
    if (slots_) slots_->give_back();
}

bool HashSlots::may_run(bool trusted) const {
    return running_ < most_ - (trusted ? 0 : 1);
}

std::ptrdiff_t HashSlots::waiting_of(const std::string& key) const {
    return std::ranges::count_if(waiting_, [&key](const Waiter* waiter) { return waiter->key == key; });
}

std::list<HashSlots::Waiter*>::iterator HashSlots::to_give_way(const std::string& key, bool quiet) {
    if (quiet) {
        const auto noisy = std::find_if(waiting_.rbegin(), waiting_.rend(), [](const Waiter* w) { return !w->quiet; });
        if (noisy != waiting_.rend()) return std::prev(noisy.base());
    }
    auto most = waiting_.end();
    std::ptrdiff_t most_count = waiting_of(key) + 1;
    for (auto at = waiting_.begin(); at != waiting_.end(); ++at) {
        // The newest of a key that has the most, and more than the newcomer's would have; never a quiet one for a
        // newcomer that is not.
        if ((*at)->quiet && !quiet) continue;
        if (const auto count = waiting_of((*at)->key);
            count > most_count || (most != waiting_.end() && count == most_count && (*most)->key == (*at)->key)) {
            most = at;
            most_count = count;
        }
    }
    return most;
}

bool HashSlots::refuses(const std::string& key, bool trusted, bool quiet) {
    const std::scoped_lock lock(mutex_);
    if (most_ - (trusted ? 0 : 1) <= 0) return true;
    if (may_run(trusted)) return false;
    return waiting_.size() >= room_ && to_give_way(key, quiet) == waiting_.end();
}

std::size_t HashSlots::waiting() {
    const std::scoped_lock lock(mutex_);
    return waiting_.size();
}

HashSlots::Slot HashSlots::take(const std::string& key, bool trusted, bool quiet) {
    std::unique_lock lock(mutex_);
    // One that could never run is not kept waiting.
    if (most_ - (trusted ? 0 : 1) <= 0) return {};
    // Those who wait could not run, or they would have been given the slot.
    if (may_run(trusted)) {
        ++running_;
        return Slot(this);
    }
    if (waiting_.size() >= room_) {
        const auto giving_way = to_give_way(key, quiet);
        if (giving_way == waiting_.end()) return {};
        (*giving_way)->refused = true;
        waiting_.erase(giving_way);
        changed_.notify_all();
    }
    Waiter waiter{key, trusted, quiet, waiting_of(key)};
    waiting_.push_back(&waiter);
    const bool ended = changed_.wait_for(lock, patience_, [&] { return waiter.granted || waiter.refused; });
    if (waiter.granted) return Slot(this);
    if (!ended) waiting_.remove(&waiter);
    return {};
}

void HashSlots::hand_out() {
    bool handed = false;
    while (!waiting_.empty()) {
        // The waiter that may run, quiet first, with the earliest turn, and of those the first to come.
        const auto order = [](const Waiter* waiter) { return std::pair(!waiter->quiet, waiter->turn); };
        auto chosen = waiting_.end();
        for (auto at = waiting_.begin(); at != waiting_.end(); ++at) {
            if (may_run((*at)->trusted) && (chosen == waiting_.end() || order(*at) < order(*chosen))) chosen = at;
        }
        if (chosen == waiting_.end()) break;
        (*chosen)->granted = true;
        ++running_;
        waiting_.erase(chosen);
        handed = true;
    }
    if (handed) changed_.notify_all();
}

void HashSlots::give_back() {
    const std::scoped_lock lock(mutex_);
    --running_;
    hand_out();
}

void HashTimes::add(std::chrono::steady_clock::duration taken) {
    const std::scoped_lock lock(mutex_);
    if (taken_.size() < kKept) {
        taken_.push_back(taken);
    } else {
        taken_[next_] = taken;
        next_ = (next_ + 1) % kKept;
    }
}

std::chrono::steady_clock::duration HashTimes::any() {
    // The first is timed once, while any others that ask wait for it.
    const std::scoped_lock lock(mutex_);
    if (taken_.empty()) {
        const auto start = std::chrono::steady_clock::now();
        passphrase_hash(new_token());
        taken_.push_back(std::chrono::steady_clock::now() - start);
    }
    return taken_[randombytes_uniform(static_cast<std::uint32_t>(taken_.size()))];
}

}  // namespace backend
