#pragma once

#include <memory>
#include <string>

namespace backend {

class Service;

// Hosts a Service for many players: POST /batch, and GET /ping for the connectivity check and the clock.
class HttpServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 0;  // 0 takes any free port
        std::string certificate_file;
        std::string key_file;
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
