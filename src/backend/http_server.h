#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace backend {

class Service;

// Hosts a Service for many players: POST /batch, and GET /ping for the connectivity check and the clock. A
// connection is kept open for the player's next request, and a slow one holds no thread.
class HttpServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 0;  // 0 takes any free port
        std::string certificate_file;
        std::string key_file;
        // A client has `header_time` to begin its request after connecting, and as long again from its first
        // byte to the end of its headers; `request_time` from its first byte to its last. Then it is cut off.
        std::chrono::milliseconds header_time{5000};
        std::chrono::milliseconds request_time{10000};
        // A kept connection that begins no further request within `idle_time` is closed, and so is one that has
        // carried `requests_per_connection`, once it has answered the last.
        std::chrono::milliseconds idle_time{30000};
        int requests_per_connection = 1000;
        // Beyond this many open connections from one address, the next is closed at once.
        int connections_per_address = 64;
    };

    // Listens at once, on threads of its own; throws when the address or the certificate cannot be used.
    HttpServer(Service& service, const Options& options);
    // Lets the requests that are being served finish.
    ~HttpServer();

    const std::string& url() const { return url_; }

private:
    struct Listener;
    std::unique_ptr<Listener> listener_;
    std::string url_;
};

}  // namespace backend
