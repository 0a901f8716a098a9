#pragma once

#include <boost/asio/ip/address.hpp>
#include <chrono>
#include <memory>
#include <string>

namespace backend {

class Service;

// What a client is counted by, in the caps and throttles: an IPv4 client's address, and an IPv6 client's /64,
// since one client holds a whole /64 of addresses.
std::string client_address(boost::asio::ip::address address);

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
        // Beyond this many open connections in all, or from one address, the next takes the place of an idle or a
        // slow one, or is closed at once. The process's limit on open files may lower the first.
        int connections = 10'000;
        int connections_per_address = 64;
        // The TLS handshakes that one address may begin at once, and then each second; past them its next
        // connection waits for its turn, within its deadline, before its handshake.
        int handshakes_per_address_burst = 64;
        double handshakes_per_address_per_second = 16;
        // TLS handshakes that the server has answered and that wait for the client's finish, each holding some
        // 40 KB of the TLS library's; past this many, the oldest is closed.
        int unfinished_handshakes = 512;
        // The bodies being read and the answers being written may hold this many bytes in all: past it, bodies
        // wait to be read further. Past its own share, an address's next body is refused.
        std::size_t buffered_bytes = 160 << 20;
        std::size_t buffered_bytes_per_address = 4 << 20;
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
