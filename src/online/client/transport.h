#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "backend/protocol.h"
#include "engine/core/date_time.h"
#include "engine/net/http_client.h"

// The way to a backend. Answers come on the main thread, never from inside the call that asked.
class Transport {
public:
    // None when no answer came.
    using Replies = std::optional<std::vector<backend::Reply>>;
    using Handler = std::function<void(Replies)>;

    virtual ~Transport() = default;

    // One at a time: the next may start once this one's handler has been called.
    virtual void exchange(backend::Batch batch, Handler on_replies) = 0;
    // An empty request, whose answer carries the backend's time.
    virtual void ping(HttpClient::Handler on_response) = 0;
    virtual void pump() {}
};

// To a backend at `server`. Its answers come when `http` is pumped.
std::unique_ptr<Transport> make_remote_transport(HttpClient& http, std::string server);

// To a backend inside the game, with its file in `folder`. It works beside the frame, unless the game runs in
// `lockstep`: then it works inside `pump`, and every run gives the same answers on the same frames.
std::unique_ptr<Transport> make_local_transport(std::filesystem::path folder, std::string password,
                                                std::function<Instant()> clock, bool lockstep);
