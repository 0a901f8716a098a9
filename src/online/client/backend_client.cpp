/*
 * Requests gather in a queue, and a pump packs some from its head into one batch for the
 * transport. The answer comes to `receive`, which pairs replies with handlers by position but only
 * stores the calls to make. The next pump makes them before it sends, so what a handler asks for
 * can leave in that same pump. Polling feeds the same queue with chat reads, and with a probe
 * while the backend is silent.
 */
#include "online/client/backend_client.h"

#include "engine/core/errors.h"

using backend::Call;
using backend::Reply;
namespace call = backend::call;

namespace {

constexpr std::chrono::seconds kPollInterval{1};
constexpr std::size_t kBatchBytes = backend::kMaxBodyBytes / 2;  // leaves room for the encoding

// Counts field names and values alone, so the encoded batch is larger than this sum.
std::size_t bytes_of(const std::vector<Call>& calls) {
    std::size_t bytes = 0;
    for (const Call& each : calls) {
        for (const auto& [name, value] : each.fields) bytes += name.size() + value.size();
    }
    return bytes;
}

// Looks at the first call only, so such a call has to open its request.
bool travels_alone(const std::vector<Call>& calls) {
    return !calls.empty() && (calls[0].type == call::kCreateIdentity || calls[0].type == call::kProveIdentity);
}

}  // namespace

// `session_` is what batches carry, and the copy in the credentials is what outlasts the run. They
// differ from `sign_out` until the sign-out call has left.
BackendClient::BackendClient(Transport& transport, Credentials& credentials)
    : transport_(transport),
      credentials_(credentials),
      session_(credentials.session),
      // Starts above every number of this device's earlier runs.
      sequence_(std::chrono::system_clock::now().time_since_epoch() / std::chrono::microseconds(1)) {}

void BackendClient::send(Call call, Handler on_reply) {
    queue_.push_back({{}, std::move(on_reply)});
    queue_.back().calls.push_back(std::move(call));
}

void BackendClient::send_together(std::vector<Call> calls, Handler on_reply) {
    queue_.push_back({std::move(calls), std::move(on_reply)});
}

void BackendClient::authenticate(const std::string& user_name, const std::string& password, const std::string& token,
                                 Handler on_reply) {
    send({call::kAuthenticate, "", {{"user_name", user_name}, {"password", password}, {"token", token}}},
         [this, on_reply = std::move(on_reply)](const Reply& reply) {
             // The session is in place before `on_reply` runs, so calls made there carry it. A
             // sign-out still waiting is dropped, or a later pump would end the new session.
             if (reply.ok()) {
                 signing_out_ = false;
                 session_ = credentials_.session = backend::field(reply.fields, "session");
                 credentials_.player_id = backend::field(reply.fields, "player_id");
                 if (!credentials_.save()) log_line("The login cannot be remembered: the disk refused.");
             }
             on_reply(reply);
         });
}

void BackendClient::register_account(const std::string& display_name, const std::string& password,
                                     const std::string& user_name, const std::string& token, Handler on_reply) {
    send({call::kRegister,
          "",
          {{"display_name", display_name}, {"password", password}, {"user_name", user_name}, {"token", token}}},
         std::move(on_reply));
}

void BackendClient::sign_out() {
    if (session_.empty()) return;
    // `session_` stays, because the calls still queued need it. Clearing `newest_message_` stops
    // further chat reads.
    signing_out_ = true;
    newest_message_.clear();
    credentials_.session.clear();
    credentials_.save();
}

void BackendClient::join_team(const std::string& team) {
    team_ = team;
    send({call::kJoinTeam, team},
         [this](const Reply& reply) { newest_message_ = backend::field(reply.fields, "newest"); });
}

void BackendClient::send_chat(const std::string& team, std::string message, Handler on_reply) {
    send({call::kSendChat, team, {{"message", std::move(message)}}}, std::move(on_reply));
    poll();  // the sender should not wait a second for their own words
}

void BackendClient::pump(Instant now) {
    // Each leaves the queue before it runs, so one that throws does not take the others with it.
    while (!deliveries_.empty()) {
        const auto deliver = std::move(deliveries_.front());
        deliveries_.pop_front();
        deliver();
    }
    // The absolute value keeps polling alive when the clock is set back: an hour back is a
    // difference of an hour, so it polls at once instead of waiting for the clock to catch up.
    if (std::chrono::abs(now - last_poll_) >= kPollInterval) {
        last_poll_ = now;
        poll();
    }
    if (in_flight_) return;

    // Nothing is in flight here and the handlers have run, so an empty queue means that the
    // earlier calls, and those their replies led to, are done.
    const bool leaving = signing_out_ && queue_.empty();
    if (leaving) send({call::kSignOut});
    if (!queue_.empty()) flush();
    // Cleared only after `flush` has copied the session into the batch, or the sign-out would
    // carry none.
    if (leaving) {
        signing_out_ = false;
        session_.clear();
    }
}

void BackendClient::poll() {
    if (!available_ && !in_flight_ && queue_.empty()) queue_.emplace_back();  // an empty batch asks who is there
    // A second read under way would start after the same id and bring the same messages twice.
    if (newest_message_.empty() || reading_chat_) return;

    reading_chat_ = true;
    send({call::kReadChat, team_, {{"after", newest_message_}}}, [this](const Reply& reply) {
        reading_chat_ = false;
        // After a sign-out a late reply must not set `newest_message_`, which would start the
        // reads again.
        if (newest_message_.empty()) return;
        for (const auto& [id, message] : reply.fields) {
            newest_message_ = id;
            if (on_chat_message) on_chat_message(message);
        }
    });
}

void BackendClient::flush() {
    backend::Batch batch{session_, credentials_.device_id, ++sequence_};
    std::vector<Handler> handlers;
    // Requests are never split. With a chat line, an identity call and another chat line queued,
    // three flushes send one each. The first request is taken even when it is over the limits, or
    // it would block the queue for good.
    for (std::size_t bytes = 0; !queue_.empty() && !travels_alone(batch.calls); queue_.pop_front()) {
        Request& request = queue_.front();
        bytes += bytes_of(request.calls);
        const bool fits = bytes <= kBatchBytes && batch.calls.size() + request.calls.size() <= backend::kMaxCalls;
        if (!batch.calls.empty() && (!fits || travels_alone(request.calls))) break;
        // One entry for each call, so that handlers and replies match by index.
        handlers.insert(handlers.end(), request.calls.size(), request.on_reply);
        std::ranges::move(request.calls, std::back_inserter(batch.calls));
    }
    in_flight_ = true;
    transport_.exchange(std::move(batch), [this, handlers = std::move(handlers)](Transport::Replies replies) {
        receive(handlers, std::move(replies));
    });
}

void BackendClient::receive(const std::vector<Handler>& handlers, Transport::Replies replies) {
    in_flight_ = false;
    // Two replies to three calls fail all three, since nothing tells which is lacking. A probe has
    // no calls, so an empty list of replies counts as an answer.
    const bool answered = replies && replies->size() == handlers.size();
    // Only a change is reported, and ahead of the replies. The state starts as false, so silence
    // from the start reports nothing.
    if (std::exchange(available_, answered) != answered && on_availability) {
        deliveries_.push_back([this, answered] { on_availability(answered); });
    }
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        if (!handlers[i]) continue;
        Reply reply = answered ? std::move((*replies)[i]) : Reply::failure(backend::error::kUnreachable);
        deliveries_.push_back([on_reply = handlers[i], reply = std::move(reply)] { on_reply(reply); });
    }
}
