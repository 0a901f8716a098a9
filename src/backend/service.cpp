#include "backend/service.h"

#include "backend/handlers.h"
#include "backend/secrets.h"
#include "engine/core/errors.h"

namespace backend {
namespace {

using Handler = Reply (*)(Context&, const Call&);

struct Route {
    std::string_view name;
    Handler handler;
};

Reply run_event(Context& context, const Call& call) {
    if (call.key == event::kNickname) return set_nickname(context, call);
    if (call.key == event::kRecords) return read_records(context, call);
    if (call.key == event::kVersion) return read_minimum_version(context, call);
    if (call.key.starts_with(event::kSavePrefix)) return save_dataset(context, call);
    if (call.key.starts_with(event::kLoadPrefix)) return load_dataset(context, call);
    return Reply::failure(error::kUnknownCall);
}

constexpr Route kLoginRoutes[] = {{call::kRegister, register_account}, {call::kAuthenticate, authenticate}};

constexpr Route kAccountRoutes[] = {
    {call::kEvent, run_event},
    {call::kAccountDetails, account_details},
    {call::kSignOut, sign_out},
    {call::kJoinTeam, join_team},
    {call::kSendChat, send_chat},
    {call::kReadChat, read_chat},
    {call::kStatistic, record_statistic},
};

Handler find_handler(std::span<const Route> routes, std::string_view name) {
    const auto found = std::ranges::find(routes, name, &Route::name);
    return found == routes.end() ? nullptr : found->handler;
}

// What a banned account may not do, nor anyone during maintenance.
bool is_write(const Call& call) {
    return call.type == call::kSendChat ||
           (call.type == call::kEvent && (call.key == event::kNickname || call.key.starts_with(event::kSavePrefix)));
}

}  // namespace

Service::Service(const std::filesystem::path& folder, std::string password, const Limits& limits)
    : database_(open_database(folder)), password_(std::move(password)), limits_(limits), throttles_(limits) {}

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
        return apply(batch, caller);
    } catch (const std::exception& failure) {
        log_line(fmt::format("backend: {}", failure.what()));
        return std::vector(batch.calls.size(), Reply::failure(error::kInternal));
    }
}

std::vector<Reply> Service::apply(const Batch& batch, const Caller& caller) {
    const std::scoped_lock lock(mutex_);
    sqlite::Transaction transaction(database_);
    const auto account = session_account(database_, batch.session, caller.now);
    Context context{database_, batch, caller, throttles_, account.value_or(0)};

    const auto log_in = [&](Handler handler, const Call& call) {
        if (!throttles_.failures.allows(caller.address, caller.now)) return Reply::failure(error::kThrottled);
        if (same_secret(field(call.fields, "password"), password_) &&
            is_vouched_for(context, field(call.fields, "user_name"), field(call.fields, "token"))) {
            return handler(context, call);
        }
        throttles_.failures.take(caller.address, caller.now);
        return Reply::failure(error::kWrongCredentials);
    };
    // Looked up once a batch, at its first write.
    std::optional<std::string_view> suspended;
    const auto refusal = [&](const Call& call) {
        if (!is_write(call)) return std::string_view();
        if (!suspended) suspended = suspension(context);
        return *suspended;
    };
    const auto answer = [&](const Call& call) {
        if (const Handler handler = find_handler(kLoginRoutes, call.type)) return log_in(handler, call);
        const Handler handler = find_handler(kAccountRoutes, call.type);
        if (!handler) return Reply::failure(error::kUnknownCall);
        if (!account) return Reply::failure(error::kNotSignedIn);
        const std::string_view refused = refusal(call);
        return refused.empty() ? handler(context, call) : Reply::failure(refused);
    };

    std::vector<Reply> replies;
    while (replies.size() < batch.calls.size()) {
        const auto rest = std::span(batch.calls).subspan(replies.size());
        if (account && starts_with_upload(rest)) {
            const std::string_view refused = refusal(rest.front());
            replies.insert(replies.end(), kCallsPerUpload,
                           refused.empty() ? upload(context, rest.first(kCallsPerUpload)) : Reply::failure(refused));
        } else {
            replies.push_back(answer(rest.front()));
        }
    }
    transaction.commit();
    return replies;
}

}  // namespace backend
