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
};

constexpr Route kRoutes[] = {
    {call::kRegister, "", register_account, Access::LogIn},
    {call::kAuthenticate, "", authenticate, Access::LogIn},
    {call::kEvent, event::kNickname, set_nickname, Access::Write},
    {call::kEvent, event::kRecords, read_records, Access::Read},
    {call::kEvent, event::kVersion, read_minimum_version, Access::Read},
    {call::kEvent, event::kSavePrefix, save_dataset, Access::Write},
    {call::kEvent, event::kLoadPrefix, load_dataset, Access::Read},
    {call::kAccountDetails, "", account_details, Access::Read},
    {call::kSignOut, "", sign_out, Access::Write},
    {call::kJoinTeam, "", join_team, Access::Write},
    {call::kSendChat, "", send_chat, Access::Write},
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

Service::Service(const std::filesystem::path& folder, std::string password)
    : database_(open_database(folder)), password_(std::move(password)), readers_(folder) {}

std::vector<Reply> Service::handle(const Batch& batch, const Caller& caller) {
    if (batch.calls.empty()) return {};
    try {
        // Hashing a passphrase is slow on purpose, so these two travel alone and hold nobody else up.
        if (batch.calls.size() == 1) {
            const Call& only = batch.calls.front();
            if (only.type == call::kCreateIdentity) return {create_identity(only, caller)};
            if (only.type == call::kProveIdentity) return {prove_identity(only, caller)};
        }
        return std::ranges::any_of(batch.calls, writes) ? write(batch, caller) : read(batch, caller);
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

std::vector<Reply> Service::read(const Batch& batch, const Caller& caller) {
    // A reader whose batch throws is closed rather than given back.
    std::unique_ptr<sqlite::Database> reader = readers_.take();
    std::vector<Reply> replies;
    {
        sqlite::Transaction transaction(*reader, sqlite::Transaction::Kind::Read);
        replies = apply(*reader, batch, caller);
    }
    readers_.give_back(std::move(reader));
    return replies;
}

std::vector<Reply> Service::apply(sqlite::Database& database, const Batch& batch, const Caller& caller) {
    const auto account = session_account(database, batch.session);
    Context context{database, batch, caller, account.value_or(0)};

    const auto log_in = [&](Handler handler, const Call& call) {
        if (addresses_.blocked(caller.address, caller.now)) return Reply::failure(error::kThrottled);
        if (same_secret(field(call.fields, "password"), password_) &&
            is_vouched_for(context, field(call.fields, "user_name"), field(call.fields, "token"))) {
            return handler(context, call);
        }
        addresses_.charge(caller.address, caller.now);
        return Reply::failure(error::kWrongCredentials);
    };
    const auto answer = [&](const Route* route, const Call& call) {
        if (!route) return Reply::failure(error::kUnknownCall);
        if (route->access == Access::LogIn) return log_in(route->handler, call);
        return account ? route->handler(context, call) : Reply::failure(error::kNotSignedIn);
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
            add(upload(context, rest.first(kCallsPerUpload)), kCallsPerUpload, true);
        } else {
            const Route* route = find_route(rest.front());
            add(answer(route, rest.front()), 1, route && route->access != Access::Read);
        }
    }
    return replies;
}

}  // namespace backend
