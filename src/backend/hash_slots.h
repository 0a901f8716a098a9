// The few passphrase hashes that may run at once, and what one takes.
#pragma once

#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <string>
#include <vector>

namespace backend {

// `most` hashes run at once, and the last of them only for the trusted. Past that a few wait, each under a key
// (the name signed in to), and the keys take the slots in turn: a key's second waiter comes after the first of
// every other key that waits with it. A key that is quiet (no one has guessed wrong at the name lately) goes before
// those that are not, and when the room is full a newcomer takes the place of the newest waiter of a key that is
// not quiet, if its own is, or else of the newest of the key with the most waiting, if that has two more than its
// own would. A wait ends after `patience`.
class HashSlots {
public:
    HashSlots(int most, int waiting, std::chrono::milliseconds patience);
    HashSlots(const HashSlots&) = delete;

    class Slot {
    public:
        Slot() = default;
        explicit Slot(HashSlots* slots) : slots_(slots) {}
        Slot(Slot&& other) noexcept : slots_(std::exchange(other.slots_, nullptr)) {}
        Slot& operator=(Slot&&) = delete;
        ~Slot();
        explicit operator bool() const { return slots_ != nullptr; }

    private:
        HashSlots* slots_ = nullptr;
    };

    // A slot, once one is free and it is this key's turn; none when there is no room to wait, or the wait was long.
    Slot take(const std::string& key, bool trusted, bool quiet);
    // Whether `take` would refuse at once.
    bool refuses(const std::string& key, bool trusted, bool quiet);
    std::size_t waiting();

private:
    struct Waiter {
        const std::string& key;
        bool trusted;
        bool quiet;
        std::ptrdiff_t turn;  // of its key's waiters when it came, those ahead of it
        bool granted = false;
        bool refused = false;
    };

    bool may_run(bool trusted) const;
    std::ptrdiff_t waiting_of(const std::string& key) const;
    // Under the lock: the waiter to give way to a newcomer of `key`, if any.
    std::list<Waiter*>::iterator to_give_way(const std::string& key, bool quiet);
    // Under the lock: hands the free slots to the waiters whose turn it is.
    void hand_out();
    void give_back();

    const int most_;
    const std::size_t room_;
    const std::chrono::milliseconds patience_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::list<Waiter*> waiting_;  // in the order they came
    int running_ = 0;
};

// How long the last few checks of a passphrase took, from asking for a slot to the answer, so that an answer that
// needs no hash can take as long as one that does.
class HashTimes {
public:
    void add(std::chrono::steady_clock::duration taken);
    // One of them, at random; the time of one hash made now if there is none yet.
    std::chrono::steady_clock::duration any();

private:
    static constexpr std::size_t kKept = 32;
    std::mutex mutex_;
    std::vector<std::chrono::steady_clock::duration> taken_;
    std::size_t next_ = 0;
};

}  // namespace backend
