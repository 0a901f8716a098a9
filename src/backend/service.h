#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>

#include "backend/protocol.h"
#include "backend/throttle.h"
#include "engine/store/sqlite.h"

namespace backend {

struct FoundSession;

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

    // Connections for batches that only read, so that they wait neither for the writer nor for each other.
    class Readers {
    public:
        explicit Readers(std::filesystem::path folder) : folder_(std::move(folder)) {}
        std::unique_ptr<sqlite::Database> take();
        void give_back(std::unique_ptr<sqlite::Database> reader);

    private:
        std::filesystem::path folder_;
        std::mutex mutex_;
        std::vector<std::unique_ptr<sqlite::Database>> idle_;
    };

    // A batch that writes waits here. Whichever finds no one committing applies all that wait, each undone alone
    // if it fails, and commits them together: one wait for the disk serves them all.
    struct Write {
        const Batch& batch;
        const Caller& caller;
        std::vector<Reply> replies;
        std::string failure;
        bool done = false;
    };

    std::vector<Reply> write(const Batch& batch, const Caller& caller);
    void commit_together(std::span<Write* const> writes);
    // None when the batch must be written after all.
    std::optional<std::vector<Reply>> read(const Batch& batch, const Caller& caller);
    std::vector<Reply> apply(sqlite::Database& database, const Batch& batch, const Caller& caller);
    std::vector<Reply> apply(sqlite::Database& database, const Batch& batch, const Caller& caller,
                             const FoundSession& session);
    int hashes_for(const Caller& caller) const;
    void hash_ended(const Caller& caller, bool succeeded);
    Reply create_identity(const Call& call, const Caller& caller);
    Reply prove_identity(const Batch& batch, const Caller& caller);

    std::mutex queue_mutex_;
    std::condition_variable written_;
    std::vector<Write*> queue_;
    bool committing_ = false;

    std::mutex mutex_;  // the writer's connection, and the throttles
    sqlite::Database database_;
    std::string password_;
    Limits limits_;
    Readers readers_;
    Throttles throttles_;
    std::atomic<int> hashing_ = 0;  // outside the mutex, which a hash never holds
};

}  // namespace backend
