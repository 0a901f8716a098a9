#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <unordered_map>

#include "backend/hash_slots.h"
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

    using Clock = std::chrono::steady_clock;

    // One reply per call. A refused call changes nothing; if the database fails, no call does.
    std::vector<Reply> handle(const Batch& batch, const Caller& caller);
    // The same, for a caller who can hold back the answer without a thread: one that must not go out before a
    // moment, such as a sign-in that took no hash but is answered as late as one that did, sets `answer_at`.
    std::vector<Reply> handle(const Batch& batch, const Caller& caller, Clock::time_point& answer_at);
    // Whether a call of the batch writes, so that handling it waits for the writer.
    static bool writes(const Batch& batch);

private:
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

    // Reading transactions begin freely, except while the log starts over, which waits for those under way:
    // readers that always overlap would otherwise keep it growing.
    class Snapshots {
    public:
        void begin();
        void end();
        // Runs `work` once no reading transaction is open, while new ones wait.
        void quiet(const std::function<void()>& work);

    private:
        std::mutex mutex_;
        std::condition_variable changed_;
        int open_ = 0;
        bool closing_ = false;
    };

    // The bytes that each key may still move, refilled over time. A batch that reads takes a whole reply's worth
    // when it begins and is charged what it moved once it is answered, so one may leave a debt that later ones
    // wait out; but never more than a burst's worth, so that a flood cannot keep the key shut long after it stops.
    // Many spenders may share a key (the accounts and sessionless clients behind one address): past the key's
    // budget, only those that spent their fair part of its burst lately are refused, so one cannot spend the
    // others'.
    class Budget {
    public:
        explicit Budget(ByteRate rate) : rate_(rate) {}
        bool allows(const std::string& key, const std::string& spender, Instant now) const;
        void reserve(const std::string& key, const std::string& spender, Instant now, double bytes);
        // What a batch moved, in place of what it reserved.
        void charge(const std::string& key, const std::string& spender, Instant now, double bytes, double reserved);

    private:
        struct Spent {
            double bytes = 0;  // fading as the budget refills, so that what was spent a burst's time ago counts little
            Instant updated;
        };
        struct Left {
            double bytes;  // as charged, never below the floor
            Instant updated;
            double reserved = 0;  // by batches under way
            std::unordered_map<std::string, Spent> spenders;
        };
        double left(const Left& left, Instant now) const;
        double spent(const Spent& spent, Instant now) const;
        // What each spender of the key may have spent lately: the burst shared max-min fairly between them.
        double fair_part(const Left& left, Instant now) const;
        // The key's budget as of now, and the spender's part, made if new.
        std::pair<Left&, Spent&> update(const std::string& key, const std::string& spender, Instant now);

        ByteRate rate_;
        Instant next_sweep_;
        // Past this many keys the whole budgets are forgotten at once, their spenders with them, rather than a minute
        // later: an address that changes with every request must not grow the table for a minute.
        std::size_t sweep_at_ = Throttle::kMostKeys;
        std::unordered_map<std::string, Left> keys_;
    };

    // One batch's replies as its transactions fill them in, and the room left in its reply besides what each
    // entry keeps for itself.
    struct Answers {
        std::vector<Reply> replies;
        std::size_t room = kMaxReplyBytes;
        std::optional<bool> over_budget;      // looked up at the batch's first read
        std::optional<std::int64_t> account;  // whose budget it was, the same when the batch is charged
        double reserved = 0;                  // taken from the budgets then, until the batch is charged
    };

    enum class Part { Reads, Writes };

    // A batch that writes waits here. Whichever finds no one committing applies all that wait, each undone alone
    // if it fails, and commits them together: one wait for the disk serves them all.
    struct Write {
        const Batch& batch;
        const Caller& caller;
        std::size_t from;
        Answers& answers;
        FoundSession& session;
        std::size_t bytes = 0;  // of the calls it writes, as they came
        std::size_t calls = 0;
        int passed_over = 0;  // commits that went before it
        std::string failure;
        bool done = false;
    };

    // Answers the writes among the calls from `from` on, and gives the session as it found it.
    void write(const Batch& batch, const Caller& caller, std::size_t from, Answers& answers, FoundSession& session);
    void commit_together(std::span<Write* const> writes);
    void start_log_over_if_long();
    // Answers the reads among calls [from, to) in a reading transaction, with the session given or else the
    // batch's own as it finds it.
    void read(const Batch& batch, const Caller& caller, std::size_t from, std::size_t to, Answers& answers,
              FoundSession& session, bool given);
    void apply(sqlite::Database& database, const Batch& batch, const Caller& caller, const FoundSession& session,
               Part part, std::size_t from, std::size_t to, Answers& answers);
    // Whether the batch's reads are refused, looked up once a batch; one that may read takes a whole reply's worth
    // from the budgets in the same step, so that batches under way together cannot all pass on the same bytes.
    bool refuses_reads(const Caller& caller, const FoundSession& session, Answers& answers);
    void charge(const Batch& batch, const Caller& caller, const FoundSession& session, const Answers& answers);
    bool signed_in_lately(const Caller& caller) const;
    Reply create_identity(const Call& call, const Caller& caller);
    Reply prove_identity(const Batch& batch, const Caller& caller, Clock::time_point& answer_at);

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
    HashSlots hashing_;  // outside the mutex, which a hash never holds
    HashTimes hash_times_;
    std::filesystem::path log_file_;
    std::chrono::steady_clock::time_point next_log_check_;
    Snapshots snapshots_;
    std::mutex budget_mutex_;
    Budget account_bytes_, address_bytes_;
};

}  // namespace backend
