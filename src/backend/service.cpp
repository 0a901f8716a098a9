#include "backend/service.h"

#include "backend/handlers.h"
#include "backend/secrets.h"
#include "engine/core/errors.h"

namespace backend {
namespace {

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

bool writes(const Call& call) {
    const Route* route = find_route(call);
    return route && route->access != Access::Read;
}

// About what a reply comes to on the wire: its texts, and a little punctuation around each.
std::size_t reply_bytes(const Reply& reply) {
    constexpr std::size_t kPunctuation = 8;
    const auto fields_bytes = [](const Fields& fields) {
        std::size_t bytes = 0;
        for (const auto& [name, value] : fields) bytes += name.size() + value.size() + kPunctuation;
        return bytes;
    };
    std::size_t bytes = reply.error.size() + fields_bytes(reply.fields) + 3 * kPunctuation;
    for (const Entry& entry : reply.data) {
        bytes += entry.name.size() + (entry.map ? fields_bytes(*entry.map) : 0) + kPunctuation;
    }
    return bytes;
}

}  // namespace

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

Service::Service(const std::filesystem::path& folder, std::string password, const Limits& limits)
    : database_(open_database(folder)),
      password_(std::move(password)),
      limits_(limits),
      readers_(folder),
      throttles_(limits) {}

Service::HashSlot::HashSlot(std::atomic<int>& running, int most)
    : running_(running), held_(running.fetch_add(1) < most) {}

Service::HashSlot::~HashSlot() {
    --running_;
}

std::vector<Reply> Service::handle(const Batch& batch, const Caller& caller) {
    if (batch.calls.empty()) return {};
    try {
        // Hashing a passphrase is slow on purpose, so these two travel alone and hold nobody else up.
        if (batch.calls.size() == 1) {
            const Call& only = batch.calls.front();
            if (only.type == call::kCreateIdentity) return {create_identity(only, caller)};
            if (only.type == call::kProveIdentity) return {prove_identity(batch, caller)};
        }
        if (!std::ranges::any_of(batch.calls, writes)) {
            // A session whose use is due to be written down turns the batch into a write, once a day at most.
            if (auto replies = read(batch, caller)) return std::move(*replies);
        }
        return write(batch, caller);
    } catch (const std::exception& failure) {
        log_line(fmt::format("backend: {}", failure.what()));
        return std::vector(batch.calls.size(), Reply::failure(error::kInternal));
    }
}

std::vector<Reply> Service::write(const Batch& batch, const Caller& caller) {
    Write write{batch, caller};
    std::unique_lock queue(queue_mutex_);
    queue_.push_back(&write);
    while (!write.done) {
        if (committing_) {
            written_.wait(queue);
            continue;
        }
        committing_ = true;
        const std::vector<Write*> group = std::exchange(queue_, {});
        queue.unlock();
        commit_together(group);
        queue.lock();
        committing_ = false;
        for (Write* each : group) each->done = true;
        written_.notify_all();
    }
    if (!write.failure.empty()) throw std::runtime_error(write.failure);
    return std::move(write.replies);
}

void Service::commit_together(std::span<Write* const> writes) {
    const auto fail = [](Write* write, const std::string& failure) {
        write->replies.clear();
        write->failure = failure;
    };
    const std::scoped_lock lock(mutex_);
    try {
        sqlite::Transaction transaction(database_);
        for (Write* write : writes) {
            // A failure may have taken the whole transaction with it, and the rest must not run outside one.
            if (!database_.in_transaction()) throw std::runtime_error("the transaction was lost");
            sqlite::Savepoint part(database_);
            try {
                write->replies = apply(database_, write->batch, write->caller);
                part.release();
            } catch (const std::exception& failure) {
                fail(write, failure.what());
            }
        }
        transaction.commit();
    } catch (const std::exception& failure) {
        for (Write* write : writes) fail(write, failure.what());
    }
}

std::optional<std::vector<Reply>> Service::read(const Batch& batch, const Caller& caller) {
    // A reader whose batch throws is closed rather than given back.
    std::unique_ptr<sqlite::Database> reader = readers_.take();
    std::optional<std::vector<Reply>> replies;
    {
        sqlite::Transaction transaction(*reader, sqlite::Transaction::Kind::Read);
        const FoundSession session = find_session(*reader, batch.session, caller.now);
        if (session.due == FoundSession::Due::Nothing) replies = apply(*reader, batch, caller, session);
    }
    readers_.give_back(std::move(reader));
    return replies;
}

std::vector<Reply> Service::apply(sqlite::Database& database, const Batch& batch, const Caller& caller) {
    const FoundSession session = find_session(database, batch.session, caller.now);
    settle_session(database, batch.session, session, caller.now);
    return apply(database, batch, caller, session);
}

std::vector<Reply> Service::apply(sqlite::Database& database, const Batch& batch, const Caller& caller,
                                  const FoundSession& session) {
    const std::optional<std::int64_t> account = session.account;
    Context context{database, batch, caller, throttles_, account.value_or(0)};

    // A device key or a token cannot be guessed, so the right one gets in however often others at the same
    // address (a router) fail; the failures only cut off the one who keeps failing.
    const auto log_in = [&](Handler handler, const Call& call) {
        if (same_secret(field(call.fields, "password"), password_) &&
            is_vouched_for(context, field(call.fields, "user_name"), field(call.fields, "token"))) {
            return handler(context, call);
        }
        if (!throttles_.failures.take(caller.address, caller.now)) return Reply::failure(error::kThrottled);
        return Reply::failure(error::kWrongCredentials);
    };
    // Looked up once a batch, at its first write that a ban or maintenance stops.
    std::optional<std::string_view> suspended;
    const auto refusal = [&](const Route* route) {
        if (!route || !route->barred_when_suspended) return std::string_view();
        if (!suspended) suspended = suspension(context);
        return *suspended;
    };
    const auto answer = [&](const Route* route, const Call& call) {
        if (!route) return Reply::failure(error::kUnknownCall);
        if (route->access == Access::LogIn) return log_in(route->handler, call);
        if (!account) return Reply::failure(error::kNotSignedIn);
        const std::string_view refused = refusal(route);
        return refused.empty() ? route->handler(context, call) : Reply::failure(refused);
    };

    // A write's reply is small and always goes out, since what it did stays done; a read that would
    // make the whole reply too large is refused.
    std::vector<Reply> replies;
    const auto add = [&](Reply reply, std::size_t copies, bool wrote) {
        const std::size_t bytes = reply_bytes(reply) * copies;
        if (bytes <= context.reply_room) {
            context.reply_room -= bytes;
        } else if (wrote) {
            context.reply_room = 0;
        } else {
            reply = Reply::failure(error::kTooLarge);
        }
        replies.insert(replies.end(), copies, std::move(reply));
    };
    while (replies.size() < batch.calls.size()) {
        const auto rest = std::span(batch.calls).subspan(replies.size());
        if (account && starts_with_upload(rest)) {
            const std::string_view refused = refusal(find_route(rest.front()));
            add(refused.empty() ? upload(context, rest.first(kCallsPerUpload)) : Reply::failure(refused),
                kCallsPerUpload, true);
        } else {
            const Route* route = find_route(rest.front());
            add(answer(route, rest.front()), 1, route && route->access != Access::Read);
        }
    }
    return replies;
}

}  // namespace backend
