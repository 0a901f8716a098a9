#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>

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
    explicit Service(const std::filesystem::path& folder, std::string password = kDefaultPassword);

    // One reply per call. A refused call changes nothing; if the database fails, no call does.
    std::vector<Reply> handle(const Batch& batch, const Caller& caller);

private:
    static constexpr int kAttemptsPerName = 5;
    static constexpr int kAttemptsPerAddress = 30;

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
    std::vector<Reply> read(const Batch& batch, const Caller& caller);
    std::vector<Reply> apply(sqlite::Database& database, const Batch& batch, const Caller& caller);
    Reply create_identity(const Call& call, const Caller& caller);
    Reply prove_identity(const Call& call, const Caller& caller);

    std::mutex queue_mutex_;
    std::condition_variable written_;
    std::vector<Write*> queue_;
    bool committing_ = false;

    std::mutex mutex_;  // the writer's connection, and the throttles
    sqlite::Database database_;
    std::string password_;
    Readers readers_;
    Throttle names_{kAttemptsPerName};
    Throttle addresses_{kAttemptsPerAddress};
};

}  // namespace backend
