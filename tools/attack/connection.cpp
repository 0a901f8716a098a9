#include "attack/connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <mutex>

#include "engine/core/text.h"

namespace attack {
namespace {

sockaddr_in socket_address(const std::string& address, int port) {
    sockaddr_in socket_address{};
    socket_address.sin_family = AF_INET;
    socket_address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (inet_pton(AF_INET, address.c_str(), &socket_address.sin_addr) != 1) {
        throw std::runtime_error("not an address: " + address);
    }
    return socket_address;
}

// One context for the target's certificate, which it trusts alone and verifies. A record may go out in parts, and
// a write that could not go on is repeated from where the caller's bytes now are.
SSL_CTX* client_context(const std::string& certificate) {
    static std::mutex mutex;
    static std::string made_for;
    static SSL_CTX* context = nullptr;
    const std::scoped_lock lock(mutex);
    if (context && made_for == certificate) return context;
    // OpenSSL writes to the socket itself, and a server that closes under a write must not end the attacker.
    std::signal(SIGPIPE, SIG_IGN);
    if (context) SSL_CTX_free(context);  // connections that still use it hold it
    context = SSL_CTX_new(TLS_client_method());
    if (!context || SSL_CTX_load_verify_locations(context, certificate.c_str(), nullptr) != 1) {
        throw std::runtime_error("cannot trust the target's certificate");
    }
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    // X25519 first, as OpenSSL offers by default: a machine's own settings may put first a curve that costs a
    // millisecond or more of the one thread that drives thousands of connections, which then go at its pace.
    SSL_CTX_set1_groups_list(context, "X25519:P-256:P-384");
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_mode(context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    made_for = certificate;
    return context;
}

bool waits(int error) {
    return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE;
}

}  // namespace

int connect_from(const std::string& source, const Target& target, int receive_window) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (socket < 0) throw std::runtime_error("out of sockets: raise the limit on open files");
    if (receive_window > 0) ::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receive_window, sizeof receive_window);
    const sockaddr_in from = socket_address(source, 0);
    const sockaddr_in to = socket_address("127.0.0.1", parse_int(target.url().substr(target.url().rfind(':') + 1)));
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0 ||
        (::connect(socket, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS)) {
        ::close(socket);
        return -1;
    }
    return socket;
}

Connection::Connection(const std::string& source, const Target& target, int receive_window)
    : socket_(connect_from(source, target, receive_window)) {
    if (socket_ < 0 || !target.tls()) return;
    tls_ = SSL_new(client_context(target.certificate()));
    if (!tls_) throw std::runtime_error("out of memory for TLS");
    SSL_set_fd(tls_, socket_);
    SSL_set_connect_state(tls_);
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(tls_), "127.0.0.1");
    read_waits_ = POLLIN;
    write_waits_ = POLLOUT;
}

Connection::Connection(Connection&& other) noexcept
    : socket_(std::exchange(other.socket_, -1)),
      tls_(std::exchange(other.tls_, nullptr)),
      read_waits_(other.read_waits_),
      write_waits_(other.write_waits_) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        close();
        socket_ = std::exchange(other.socket_, -1);
        tls_ = std::exchange(other.tls_, nullptr);
        read_waits_ = other.read_waits_;
        write_waits_ = other.write_waits_;
    }
    return *this;
}

Connection::~Connection() {
    close();
}

// Dropped as an attacker drops it, without a word of TLS.
void Connection::close() {
    if (tls_) SSL_free(std::exchange(tls_, nullptr));
    if (socket_ >= 0) ::close(std::exchange(socket_, -1));
}

short Connection::events(short wanted) const {
    if (!tls_) return wanted;
    short events = wanted & ~(POLLIN | POLLOUT);
    if (wanted & POLLIN) events |= read_waits_;
    if (wanted & POLLOUT) events |= write_waits_;
    return events;
}

short Connection::happened(short revents) const {
    if (!tls_) return revents;
    short happened = revents & ~(POLLIN | POLLOUT);
    if ((revents & read_waits_) || SSL_has_pending(tls_)) happened |= POLLIN;
    if (revents & write_waits_) happened |= POLLOUT;
    return happened;
}

// Until the handshake is over, reads and writes both wait for what it waits for; after it, each for its own.
ssize_t Connection::outcome(int result, bool reading) {
    const int error = result > 0 ? SSL_ERROR_NONE : SSL_get_error(tls_, result);
    short& mine = reading ? read_waits_ : write_waits_;
    short& other = reading ? write_waits_ : read_waits_;
    mine = error == SSL_ERROR_WANT_READ ? POLLIN : error == SSL_ERROR_WANT_WRITE ? POLLOUT : reading ? POLLIN : POLLOUT;
    other = SSL_is_init_finished(tls_) ? (reading ? POLLOUT : POLLIN) : mine;
    if (result > 0) return result;
    return waits(error) ? 0 : -1;
}

ssize_t Connection::send(const char* bytes, std::size_t size) {
    if (!tls_) {
        const ssize_t sent = ::send(socket_, bytes, size, MSG_NOSIGNAL);
        if (sent >= 0) return sent;
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
    ERR_clear_error();
    return outcome(SSL_write(tls_, bytes, static_cast<int>(size)), false);
}

ssize_t Connection::receive(char* into, std::size_t size) {
    if (!tls_) {
        const ssize_t received = ::recv(socket_, into, size, MSG_DONTWAIT);
        if (received > 0) return received;
        return received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
    }
    ERR_clear_error();
    return outcome(SSL_read(tls_, into, static_cast<int>(size)), true);
}

ssize_t Connection::peek(char* into, std::size_t size, int patience_ms) {
    if (!tls_) return ::recv(socket_, into, size, MSG_PEEK | MSG_DONTWAIT);
    for (;;) {
        ERR_clear_error();
        const int result = SSL_peek(tls_, into, static_cast<int>(size));
        if (result > 0) return result;
        const int error = SSL_get_error(tls_, result);
        // Nothing of a record has come, or none of it comes within the patience: no answer.
        if (!waits(error) || !SSL_has_pending(tls_)) return waits(error) ? 0 : -1;
        pollfd polled{socket_, static_cast<short>(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT), 0};
        if (::poll(&polled, 1, patience_ms) != 1) return 0;
    }
}

}  // namespace attack
