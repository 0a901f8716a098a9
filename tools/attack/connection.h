// Raw connections from any address of 127.0.0.0/8, for what no honest client does, over TLS when the target speaks
// it. They never block: the attacks poll many at once.
#pragma once

#include <sys/types.h>

#include <string>

#include "attack/target.h"

struct ssl_st;

namespace attack {

// A socket that does not block, connecting from `source` to the target; -1 when it could not even begin. A
// `receive_window` of some bytes keeps the server from handing on more than that while nothing is read. It stays
// plain TCP whatever the target speaks.
int connect_from(const std::string& source, const Target& target, int receive_window = 0);

// A connection as `connect_from` makes one, which does the TLS handshake first when the target serves over TLS. The
// handshake goes on within `send` and `receive`, so that it is polled as everything else is: poll for `events` of what
// the caller would do, and read the outcome through `happened`.
class Connection {
public:
    Connection() = default;
    Connection(const std::string& source, const Target& target, int receive_window = 0);
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    ~Connection();

    bool open() const { return socket_ >= 0; }
    int socket() const { return socket_; }
    void close();

    // What to poll for, when the caller would read (POLLIN) or write (POLLOUT): over TLS, what the handshake or a
    // record still waits for. Other events pass unchanged.
    short events(short wanted) const;
    // The events that poll returned, told as the reads and writes that may now go on.
    short happened(short revents) const;

    // What could be sent of `bytes` at once: how many went, 0 if none could yet, -1 when the connection is over. Over
    // TLS a call that could not send must be repeated with the same bytes first.
    ssize_t send(const char* bytes, std::size_t size);
    // What has come, up to `size` bytes: how many, 0 if none yet (or only TLS's own messages), -1 when the server
    // closed or failed.
    ssize_t receive(char* into, std::size_t size);
    // The first bytes of what has come, which stay to be read; over TLS it waits up to `patience` for a whole record
    // of them.
    ssize_t peek(char* into, std::size_t size, int patience_ms = 100);

private:
    ssize_t outcome(int result, bool reading);

    int socket_ = -1;
    ssl_st* tls_ = nullptr;
    // Over TLS: what a read, and what a write, wait for on the socket.
    short read_waits_ = 0;
    short write_waits_ = 0;
};

}  // namespace attack
