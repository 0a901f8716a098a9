/*
 * Builds the HTTP client, the credentials and the transport, then pumps them in the order in which
 * answers travel. An empty server address selects the backend inside the game.
 */
#include "online/client/connection.h"

#include <fstream>
#include <thread>

using namespace std::chrono_literals;

// Each member is built from earlier ones, so their order in the class matters: `http_` needs
// `authority_`, and `backend_` keeps references to the transport and the credentials.
Connection::Connection(OnlineSettings settings, Device device)
    : settings_(std::move(settings)),
      device_(std::move(device)),
      authority_(settings_.authority_file(device_.data_folder)),
      http_(authority_.string()),
      credentials_(Credentials::file_for(device_.data_folder, settings_.server)),
      transport_(settings_.server.empty()
                     ? make_local_transport(device_.data_folder, settings_.password, device_.clock, device_.lockstep)
                     : make_remote_transport(http_, settings_.server)),
      backend_(*transport_, credentials_) {}

void Connection::check_connectivity(HttpClient::Handler on_response) {
    ping(settings_.connectivity_url, std::move(on_response));
}

// Reads a byte, because opening alone can succeed on a directory. An empty file counts as
// unreadable too.
bool Connection::authority_unreadable() const {
    char first = 0;
    return !authority_.empty() && !std::ifstream(authority_).get(first);
}

void Connection::ask_clock(HttpClient::Handler on_response) {
    ping(settings_.clock_url, std::move(on_response));
}

void Connection::ping(const std::string& url, HttpClient::Handler on_response) {
    if (url.empty()) return transport_->ping(std::move(on_response));
    http_.send({url}, std::move(on_response));
}

// HTTP goes first: a response passes through the transport to the backend client, whose handlers
// then run in this same frame.
void Connection::pump() {
    http_.pump();
    while (device_.lockstep && !http_.idle()) http_.pump(100ms);
    transport_->pump();
    backend_.pump(device_.clock());
}

void Connection::finish(std::chrono::milliseconds limit) {
    // Measured on the steady clock, since the device's clock may be virtual and never reach a
    // deadline.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const Instant now = device_.clock();  // time stands still, or polling would keep the client busy
    while (!backend_.idle() && std::chrono::steady_clock::now() < deadline) {
        http_.pump();
        transport_->pump();
        backend_.pump(now);
        std::this_thread::sleep_for(1ms);
    }
}
