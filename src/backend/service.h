#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>

#include "backend/protocol.h"
#include "backend/throttle.h"
#include "engine/store/sqlite.h"

namespace backend {

// Where a batch came from, and when. The backend has no clock of its own, so a run can be replayed.
struct Caller {
    std::string address;
    Instant now;
};

// The whole backend: one function from a batch of calls to their replies. Any thread may call it.
class Service {
public:
    // `password` is the one that every account's login presents beside its sign-in token.
    explicit Service(const std::filesystem::path& folder, std::string password = kDefaultPassword,
                     const Limits& limits = {});

    // One reply per call. A refused call changes nothing; if the database fails, no call does.
    std::vector<Reply> handle(const Batch& batch, const Caller& caller);

private:
    // One of the few passphrase hashes that may run at once, or none when they are all taken.
    class HashSlot {
    public:
        HashSlot(std::atomic<int>& running, int most);
        HashSlot(const HashSlot&) = delete;
        ~HashSlot();
        explicit operator bool() const { return held_; }

    private:
        std::atomic<int>& running_;
        bool held_;
    };

    std::vector<Reply> apply(const Batch& batch, const Caller& caller);
    Reply create_identity(const Call& call, const Caller& caller);
    Reply prove_identity(const Batch& batch, const Caller& caller);

    std::mutex mutex_;
    sqlite::Database database_;
    std::string password_;
    Limits limits_;
    Throttles throttles_;
    std::atomic<int> hashing_ = 0;  // outside the mutex, which a hash never holds
};

}  // namespace backend
