#pragma once

#include <deque>

#include "online/client/credentials.h"
#include "online/client/transport.h"

// What a sign-in service hands over: who the player is there, and the proof of it.
struct Identity {
    std::string user_id;
    std::string token;
};

// The game's side of the backend. Calls wait in a queue and leave as one batch when the client is pumped; one
// batch is under way at a time, so the backend sees them in the order sent. Every call gets exactly one reply,
// inside a later pump; its error is `kUnreachable` when the backend gave none.
class BackendClient {
public:
    using Handler = std::function<void(const backend::Reply&)>;

    BackendClient(Transport& transport, Credentials& credentials);

    void send(backend::Call call, Handler on_reply = {});
    // The calls stay in one batch. `on_reply` is called for each.
    void send_together(std::vector<backend::Call> calls, Handler on_reply);

    // On success the session lasts from run to run, until `sign_out`.
    void authenticate(const std::string& user_name, const std::string& password, const std::string& token,
                      Handler on_reply);
    void register_account(const std::string& display_name, const std::string& password, const std::string& user_name,
                          const std::string& token, Handler on_reply);
    // Forgets the session at once, but ends it only after the saves that are under way.
    void sign_out();

    // From then on the team's new messages are fetched every second and given to `on_chat_message`.
    void join_team(const std::string& team);
    void send_chat(const std::string& team, std::string message, Handler on_reply = {});

    bool has_session() const { return !credentials_.session.empty(); }
    const std::string& player_id() const { return credentials_.player_id; }
    const std::string& device_id() const { return credentials_.device_id; }

    void pump(Instant now);
    bool idle() const { return queue_.empty() && !in_flight_ && deliveries_.empty() && !signing_out_; }

    // Called whenever the backend starts or stops answering.
    std::function<void(bool)> on_availability;
    std::function<void(const std::string&)> on_chat_message;

private:
    struct Request {
        std::vector<backend::Call> calls;
        Handler on_reply;
    };

    void poll();
    void flush();
    void receive(const std::vector<Handler>& handlers, Transport::Replies replies);

    Transport& transport_;
    Credentials& credentials_;
    std::string session_;
    std::int64_t sequence_;
    std::deque<Request> queue_;
    std::deque<std::function<void()>> deliveries_;
    bool in_flight_ = false;
    bool available_ = false;
    bool signing_out_ = false;

    Instant last_poll_;
    std::string team_;
    std::string newest_message_;  // empty until the team has been joined
    bool reading_chat_ = false;
};
