#pragma once

#include "online/client/backend_client.h"
#include "online/model/online_settings.h"

// Everything that links this run of the game to the outside: the backend, the connectivity check and the clock.
class Connection {
public:
    struct Device {
        std::filesystem::path data_folder;
        std::function<Instant()> clock;
        // On virtual time every pump waits for the answers, since no real time passes between frames.
        bool lockstep = false;
    };

    Connection(OnlineSettings settings, Device device);

    BackendClient& backend() { return backend_; }
    Credentials& credentials() { return credentials_; }

    void check_connectivity(HttpClient::Handler on_response);
    // The file of certificates to trust is set, but is missing or cannot be read: a failure to verify the server
    // then says nothing about the server.
    bool authority_unreadable() const;
    void ask_clock(HttpClient::Handler on_response);

    // Once a frame: hands out the answers that have come, and sends what the frame asked for.
    void pump();
    // Before quitting: sees the calls under way through, and those that their replies start, or gives up.
    void finish(std::chrono::milliseconds limit);

private:
    void ping(const std::string& url, HttpClient::Handler on_response);

    OnlineSettings settings_;
    Device device_;
    std::filesystem::path authority_;
    HttpClient http_;
    Credentials credentials_;
    std::unique_ptr<Transport> transport_;
    BackendClient backend_;
};
