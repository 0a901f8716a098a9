#include "backend/service.h"

#include <cmath>
#include <limits>
#include <thread>

#include "backend/handlers.h"
#include "backend/secrets.h"
#include "backend/wire.h"
#include "backend/write_queue.h"
#include "engine/core/errors.h"

namespace backend {
namespace {

// What one commit writes at most, unless a single write is larger: about two of the largest uploads, or two batches
// of the most calls.
constexpr std::size_t kCommitBytes = 1 << 20;
constexpr std::size_t kCommitCalls = 2 * kMaxCalls;
// The game signs in once or twice a batch; the rest are refused, so that one batch cannot ask the writer for hundreds
// of sessions.
constexpr int kSignInsPerBatch = 4;
// What each entry of a reply keeps for itself, so that however its calls are answered the reply stays within its
// bound: room for any refusal, and for the small reply of a write, which always goes out.
constexpr std::size_t kEntryBytes = 128;

using Handler = Reply (*)(Context&, const Call&);

enum class Access { Read, Write, LogIn };

struct Route {
    std::string_view type;
    // The call's key; a key that ends in "_" takes every key that starts with it, and an empty one takes any.
    std::string_view key;
    Handler handler;
    Access access;
    bool barred_when_suspended = false;  // what a banned account may not do, nor anyone during maintenance
};

constexpr Route kRoutes[] = {
    {call::kRegister, "", register_account, Access::LogIn},
    {call::kAuthenticate, "", authenticate, Access::LogIn},
    {call::kEvent, event::kNickname, set_nickname, Access::Write, true},
    {call::kEvent, event::kRecords, read_records, Access::Read},
    {call::kEvent, event::kVersion, read_minimum_version, Access::Read},
    {call::kEvent, event::kSavePrefix, save_dataset, Access::Write, true},
    {call::kEvent, event::kLoadPrefix, load_dataset, Access::Read},
    {call::kAccountDetails, "", account_details, Access::Read},
    {call::kSignOut, "", sign_out, Access::Write},
    {call::kJoinTeam, "", join_team, Access::Write},
    {call::kSendChat, "", send_chat, Access::Write, true},
    {call::kReadChat, "", read_chat, Access::Read},
    {call::kStatistic, "", record_statistic, Access::Write},
};

// None for a call that no route takes, which is refused without touching the database.
const Route* find_route(const Call& call) {
    const auto takes = [&call](const Route& route) {
        if (route.type != call.type) return false;
        if (route.key.empty() || route.key == call.key) return true;
        return route.key.ends_with('_') && call.key.starts_with(route.key);
    };
    const auto found = std::ranges::find_if(kRoutes, takes);
    return found == std::end(kRoutes) ? nullptr : found;
}

bool is_write(const Call& call) {
    const Route* route = find_route(call);
    return route && route->access != Access::Read;
}

// What a reply of this many entries may fill besides what they keep, within the brackets around them.
std::size_t reply_room(std::size_t entries) {
    const std::size_t kept = 2 + entries * kEntryBytes;
    return kMaxReplyBytes > kept ? kMaxReplyBytes - kept : 0;
}

// The log is started over once it passes this, at a moment when no reading transaction is open.
constexpr std::uintmax_t kLongLogBytes = 16 << 20;
constexpr auto kLogCheckPause = std::chrono::seconds(1);

}  // namespace

bool Service::writes(const Batch& batch) {
    return std::ranges::any_of(batch.calls, is_write);
}

std::unique_ptr<sqlite::Database> Service::Readers::take() {
    {
        const std::scoped_lock lock(mutex_);
        if (!idle_.empty()) {
            auto reader = std::move(idle_.back());
            idle_.pop_back();
            return reader;
        }
    }
    return std::make_unique<sqlite::Database>(open_reader(folder_));
}

void Service::Readers::give_back(std::unique_ptr<sqlite::Database> reader) {
    const std::scoped_lock lock(mutex_);
    idle_.push_back(std::move(reader));
}

void Service::Snapshots::begin() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !closing_; });
    ++open_;
}

void Service::Snapshots::end() {
    const std::scoped_lock lock(mutex_);
    if (--open_ == 0) changed_.notify_all();
}

void Service::Snapshots::quiet(const std::function<void()>& work) {
    std::unique_lock lock(mutex_);
    closing_ = true;
    changed_.wait(lock, [this] { return open_ == 0; });
    lock.unlock();
    try {
        work();
    } catch (...) {
        lock.lock();
        closing_ = false;
        changed_.notify_all();
        throw;
    }
    lock.lock();
    closing_ = false;
    changed_.notify_all();
}

double Service::Budget::left(const Left& left, Instant now) const {
    const double refilled = std::chrono::duration<double>(now - left.updated).count() * rate_.per_second;
    return std::min(rate_.burst, left.bytes + std::max(0.0, refilled));
}

double Service::Budget::spent(const Spent& spent, Instant now) const {
    if (rate_.per_second <= 0 || rate_.burst <= 0) return spent.bytes;
    const double seconds = std::max(0.0, std::chrono::duration<double>(now - spent.updated).count());
    return spent.bytes * std::exp(-seconds * rate_.per_second / rate_.burst);
}

double Service::Budget::fair_part(const Left& left, Instant now) const {
    // Those who spent less than an equal part of what the others left keep what they spent, and the rest share
    // what is left after them.
    std::vector<double> spent_by;
    for (const auto& [_, each] : left.spenders) spent_by.push_back(spent(each, now));
    std::ranges::sort(spent_by);
    double rest = rate_.burst;
    for (std::size_t at = 0; at < spent_by.size(); ++at) {
        const double equal = rest / static_cast<double>(spent_by.size() - at);
        if (spent_by[at] >= equal) return equal;
        rest -= spent_by[at];
    }
    return std::numeric_limits<double>::infinity();
}

bool Service::Budget::allows(const std::string& key, const std::string& spender, Instant now) const {
    const auto found = keys_.find(key);
    if (found == keys_.end() || left(found->second, now) - found->second.reserved > 0) return true;
    const auto own = found->second.spenders.find(spender);
    return own == found->second.spenders.end() || spent(own->second, now) < fair_part(found->second, now);
}

std::pair<Service::Budget::Left&, Service::Budget::Spent&> Service::Budget::update(const std::string& key,
                                                                                   const std::string& spender,
                                                                                   Instant now) {
    if (now >= next_sweep_ || keys_.size() >= sweep_at_) {
        const bool crowded = keys_.size() >= sweep_at_;
        for (auto& [_, each] : keys_) {
            std::erase_if(each.spenders, [&](const auto& spent_by) { return spent(spent_by.second, now) < 1; });
        }
        // A whole budget refuses no one, so what its spenders spent matters only to how soon it is spent again.
        std::erase_if(keys_, [&](const auto& entry) {
            const Left& each = entry.second;
            return (crowded || each.spenders.empty()) && each.reserved == 0 && left(each, now) >= rate_.burst;
        });
        next_sweep_ = now + std::chrono::minutes(1);
        sweep_at_ = std::max(Throttle::kMostKeys, 2 * keys_.size());  // so that a sweep costs each key little
    }
    Left& found = keys_.try_emplace(key, Left{rate_.burst, now}).first->second;
    found.bytes = left(found, now);
    found.updated = now;
    Spent& own = found.spenders[spender];
    own = {spent(own, now), now};
    return {found, own};
}

void Service::Budget::reserve(const std::string& key, const std::string& spender, Instant now, double bytes) {
    auto [found, own] = update(key, spender, now);
    found.reserved += bytes;
    own.bytes += bytes;
}

void Service::Budget::charge(const std::string& key, const std::string& spender, Instant now, double bytes,
                             double reserved) {
    auto [found, own] = update(key, spender, now);
    found.bytes = std::max(-rate_.burst, found.bytes - bytes);
    found.reserved = std::max(0.0, found.reserved - reserved);
    own.bytes = std::max(0.0, own.bytes + bytes - reserved);
}

Service::Service(const std::filesystem::path& folder, std::string password, const Limits& limits)
    : database_(open_database(folder)),
      password_(std::move(password)),
      limits_(limits),
      readers_(folder),
      throttles_(limits),
      hashing_(limits.hashes_at_once, limits.hashes_waiting, limits.hash_patience),
      log_file_(database_file(folder).string() + "-wal"),
      account_bytes_(limits.bytes_per_account),
      address_bytes_(limits.bytes_per_address) {}

std::vector<Reply> Service::handle(const Batch& batch, const Caller& caller) {
    Clock::time_point answer_at;
    std::vector<Reply> replies = handle(batch, caller, answer_at);
    std::this_thread::sleep_until(answer_at);
    return replies;
}

std::vector<Reply> Service::handle(const Batch& batch, const Caller& caller, Clock::time_point& answer_at) {
    if (batch.calls.empty()) return {};
    Answers answers{std::vector<Reply>(batch.calls.size())};
    FoundSession session;
    try {
        // Hashing a passphrase is slow on purpose, so these two travel alone and hold nobody else up.
        if (batch.calls.size() == 1) {
            const Call& only = batch.calls.front();
            if (only.type == call::kCreateIdentity) return {create_identity(only, caller)};
            if (only.type == call::kProveIdentity) return {prove_identity(batch, caller, answer_at)};
        }
        // No read runs under the writer's lock. Those before the batch's first write see the store as the batch
        // found it, and those after see every write of the batch, once it is committed.
        const std::size_t calls = batch.calls.size();
        const std::size_t first_write = std::ranges::find_if(batch.calls, is_write) - batch.calls.begin();
        answers.room = reply_room(calls);
        // A flood of sessionless reads from an address past its budget costs no transaction at all.
        if (first_write == calls && batch.session.empty() && refuses_reads(caller, session, answers)) {
            answers.replies.assign(calls, Reply::failure(error::kThrottled));
            charge(batch, caller, session, answers);
            return std::move(answers.replies);
        }
        if (first_write > 0) read(batch, caller, 0, first_write, answers, session, false);
        // A session whose use is due to be written down turns the batch into a write, once a day at most, unless
        // the budget refused all that it asked.
        const bool settles = session.due != FoundSession::Due::Nothing && !answers.over_budget.value_or(false);
        if (first_write < calls || settles) {
            write(batch, caller, first_write, answers, session);
            if (!std::all_of(batch.calls.begin() + first_write, batch.calls.end(), is_write)) {
                read(batch, caller, first_write, calls, answers, session, true);
            }
        }
        charge(batch, caller, session, answers);
        return std::move(answers.replies);
    } catch (const std::exception& failure) {
        log_line(fmt::format("backend: {}", failure.what()));
        // What the batch took from the budgets for its reply comes back.
        answers.replies.assign(batch.calls.size(), Reply::failure(error::kInternal));
        charge(batch, caller, session, answers);
        return std::move(answers.replies);
    }
}

void Service::write(const Batch& batch, const Caller& caller, std::size_t from, Answers& answers,
                    FoundSession& session) {
    Write write{batch, caller, from, answers, session};
    for (const Call& call : std::span(batch.calls).subspan(from)) write.bytes += wire::encoded_size(call);
    write.calls = batch.calls.size() - from;
    std::unique_lock queue(queue_mutex_);
    queue_.push_back(&write);
    while (!write.done) {
        if (committing_) {
            written_.wait(queue);
            continue;
        }
        committing_ = true;
        const std::vector<Write*> group = take_group(queue_, kCommitBytes, kCommitCalls);
        queue.unlock();
        commit_together(group);
        queue.lock();
        committing_ = false;
        for (Write* each : group) each->done = true;
        written_.notify_all();
    }
    if (!write.failure.empty()) throw std::runtime_error(write.failure);
}

void Service::commit_together(std::span<Write* const> writes) {
    const std::scoped_lock lock(mutex_);
    try {
        sqlite::Transaction transaction(database_);
        for (Write* write : writes) {
            // A failure may have taken the whole transaction with it, and the rest must not run outside one.
            if (!database_.in_transaction()) throw std::runtime_error("the transaction was lost");
            sqlite::Savepoint part(database_);
            try {
                write->session = find_session(database_, write->batch.session, write->caller.now);
                settle_session(database_, write->batch.session, write->session, write->caller.now);
                apply(database_, write->batch, write->caller, write->session, Part::Writes, write->from,
                      write->batch.calls.size(), write->answers);
                part.release();
            } catch (const std::exception& failure) {
                write->failure = failure.what();
            }
        }
        transaction.commit();
    } catch (const std::exception& failure) {
        for (Write* write : writes) write->failure = failure.what();
    }
    start_log_over_if_long();
}

void Service::start_log_over_if_long() {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_log_check_) return;
    std::error_code missing;
    if (std::filesystem::file_size(log_file_, missing) < kLongLogBytes || missing) return;
    try {
        snapshots_.quiet([this] {
            // Only once all of it is copied, so that a reader on another connection, such as the operator's,
            // is not waited for.
            bool whole = false;
            {
                auto copied = database_.query("PRAGMA wal_checkpoint(PASSIVE)");  // busy, in the log, copied
                whole = copied.next() && copied.integer(1) == copied.integer(2);
            }
            if (whole) database_.run("PRAGMA wal_checkpoint(TRUNCATE)");
        });
    } catch (const sqlite::Error& failure) {
        log_line(fmt::format("backend: the log could not start over: {}", failure.what()));
    }
    // Another connection, such as the operator's, may still be reading: the next try waits a moment.
    if (std::filesystem::file_size(log_file_, missing) >= kLongLogBytes) next_log_check_ = now + kLogCheckPause;
}

void Service::read(const Batch& batch, const Caller& caller, std::size_t from, std::size_t to, Answers& answers,
                   FoundSession& session, bool given) {
    // A reader whose batch throws is closed rather than given back.
    std::unique_ptr<sqlite::Database> reader = readers_.take();
    snapshots_.begin();
    try {
        sqlite::Transaction transaction(*reader, sqlite::Transaction::Kind::Read);
        if (!given) session = find_session(*reader, batch.session, caller.now);
        refuses_reads(caller, session, answers);
        apply(*reader, batch, caller, session, Part::Reads, from, to, answers);
    } catch (...) {
        snapshots_.end();
        throw;
    }
    snapshots_.end();
    readers_.give_back(std::move(reader));
}

bool Service::refuses_reads(const Caller& caller, const FoundSession& session, Answers& answers) {
    if (answers.over_budget) return *answers.over_budget;
    // Behind an address, each account spends its own part of the address's budget, and the sessionless clients
    // there one part together.
    answers.account = session.account;
    const std::string account = session.account ? player_id(*session.account) : std::string();
    const std::scoped_lock lock(budget_mutex_);
    answers.over_budget = !address_bytes_.allows(caller.address, account, caller.now) ||
                          (session.account && !account_bytes_.allows(account, {}, caller.now));
    if (!*answers.over_budget) {
        answers.reserved = kMaxReplyBytes;
        address_bytes_.reserve(caller.address, account, caller.now, answers.reserved);
        if (session.account) account_bytes_.reserve(account, {}, caller.now, answers.reserved);
    }
    return *answers.over_budget;
}

void Service::charge(const Batch& batch, const Caller& caller, const FoundSession& session, const Answers& answers) {
    // What it read off the wire, and what it was given: a refusal costs nothing more.
    double bytes = 0;
    for (const Call& call : batch.calls) bytes += wire::encoded_size(call);
    for (const Reply& reply : answers.replies) bytes += reply.ok() ? wire::encoded_size(reply) : 0;
    const std::optional<std::int64_t> charged = answers.over_budget ? answers.account : session.account;
    const std::string account = charged ? player_id(*charged) : std::string();
    const std::scoped_lock lock(budget_mutex_);
    address_bytes_.charge(caller.address, account, caller.now, bytes, answers.reserved);
    if (charged) account_bytes_.charge(account, {}, caller.now, bytes, answers.reserved);
}

void Service::apply(sqlite::Database& database, const Batch& batch, const Caller& caller, const FoundSession& session,
                    Part part, std::size_t from, std::size_t to, Answers& answers) {
    const std::optional<std::int64_t> account = session.account;
    Context context{database, batch, caller, throttles_, account.value_or(0), answers.room};

    // A device key or a token cannot be guessed, so the right one gets in however often others at the same
    // address (a router) fail; the failures only cut off the one who keeps failing.
    const auto log_in = [&](Handler handler, const Call& call) {
        if (same_secret(field(call.fields, "password"), password_) &&
            is_vouched_for(context, field(call.fields, "user_name"), field(call.fields, "token"))) {
            return handler(context, call);
        }
        if (!take_failure(context)) return Reply::failure(error::kThrottled);
        return Reply::failure(error::kWrongCredentials);
    };
    int sign_ins = 0;
    // Looked up once a batch, at its first write that a ban or maintenance stops.
    std::optional<std::string_view> suspended;
    const auto refusal = [&](const Route* route) {
        if (!route || !route->barred_when_suspended) return std::string_view();
        if (!suspended) suspended = suspension(context);
        return *suspended;
    };
    const auto answer = [&](const Route* route, const Call& call) {
        if (!route) return Reply::failure(error::kUnknownCall);
        if (route->access == Access::LogIn) {
            return ++sign_ins > kSignInsPerBatch ? Reply::failure(error::kThrottled) : log_in(route->handler, call);
        }
        if (!account) return Reply::failure(error::kNotSignedIn);
        // Past its budget, an address or account is refused its reads; a write is small and still answers.
        if (route->access == Access::Read && answers.over_budget.value_or(false)) {
            return Reply::failure(error::kThrottled);
        }
        const std::string_view refused = refusal(route);
        return refused.empty() ? route->handler(context, call) : Reply::failure(refused);
    };

    // A write's reply is small and always goes out, since what it did stays done; a read that would
    // make the whole reply too large is refused, in the room that its entry kept. Counted as written, escapes and
    // all, with a comma each.
    const auto add = [&](std::size_t at, Reply reply, std::size_t copies, bool wrote) {
        const std::size_t kept = kEntryBytes * copies;
        std::size_t bytes = (wire::encoded_size(reply) + 1) * copies;
        if (!wrote && bytes > kept + context.reply_room) {
            reply = Reply::failure(error::kTooLarge);
            bytes = (wire::encoded_size(reply) + 1) * copies;
        }
        context.reply_room -= std::min(context.reply_room, bytes - std::min(bytes, kept));
        std::fill_n(answers.replies.begin() + static_cast<std::ptrdiff_t>(at), copies, reply);
    };
    for (std::size_t at = from; at < to;) {
        const auto rest = std::span(batch.calls).subspan(at);
        if (account && starts_with_upload(rest)) {
            if (part == Part::Writes) {
                const std::string_view refused = refusal(find_route(rest.front()));
                add(at, refused.empty() ? upload(context, rest.first(kCallsPerUpload)) : Reply::failure(refused),
                    kCallsPerUpload, true);
            }
            at += kCallsPerUpload;
            continue;
        }
        const Route* route = find_route(rest.front());
        const bool wrote = route && route->access != Access::Read;
        if (wrote == (part == Part::Writes)) add(at, answer(route, rest.front()), 1, wrote);
        ++at;
    }
    answers.room = context.reply_room;
}

}  // namespace backend
