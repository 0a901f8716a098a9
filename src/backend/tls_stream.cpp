/*
 * Runs the server's side of TLS on a non-blocking socket, through a BIO that turns OpenSSL's reads
 * and writes into `recv` and `send`. When the socket is not ready, the BIO asks for a retry,
 * OpenSSL reports what it wants, and the operation waits for the socket between `begin_wait` and
 * `end_wait`, while a timer closes the socket at the deadline. Operations under way share the
 * state, which can therefore outlive the stream.
 */
#include "backend/tls_stream.h"

#include <sys/socket.h>

#include <stdexcept>

namespace backend {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;

// OpenSSL reads and writes the socket itself, through this: a write to a client that has gone fails, rather than
// raising SIGPIPE, and a closed socket is never mistaken for the next one given its number.
int socket_of(BIO* bio) {
    return static_cast<TlsStream::Socket*>(BIO_get_data(bio))->native_handle();
}

int read_socket(BIO* bio, char* data, int size) {
    BIO_clear_retry_flags(bio);
    const ssize_t read = ::recv(socket_of(bio), data, static_cast<std::size_t>(size), 0);
    // Without the retry flag OpenSSL would take a socket that is merely empty for a broken one. A
    // 0, the client's close, goes through unflagged.
    if (read < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) BIO_set_retry_read(bio);
    return static_cast<int>(read);
}

int write_socket(BIO* bio, const char* data, int size) {
    BIO_clear_retry_flags(bio);
    const ssize_t written = ::send(socket_of(bio), data, static_cast<std::size_t>(size), MSG_NOSIGNAL);
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) BIO_set_retry_write(bio);
    return static_cast<int>(written);
}

long control_socket(BIO*, int command, long, void*) {
    // OpenSSL flushes after sending its part of a handshake and takes 0 for a failure, so this
    // command must answer 1.
    return command == BIO_CTRL_FLUSH ? 1 : 0;  // nothing is held back to flush
}

BIO_METHOD* socket_method() {
    // Made on first use and shared by all streams. If making it throws, the next call tries again.
    static BIO_METHOD* const method = [] {
        BIO_METHOD* made = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "player socket");
        if (!made || BIO_meth_set_read(made, read_socket) != 1 || BIO_meth_set_write(made, write_socket) != 1 ||
            BIO_meth_set_ctrl(made, control_socket) != 1) {
            throw std::runtime_error("cannot make the sockets' TLS layer");
        }
        return made;
    }();
    return method;
}

}  // namespace

TlsStream::TlsStream(Socket socket, asio::ssl::context& context) : state_(std::make_shared<State>(std::move(socket))) {
    beast::error_code ignored;
    state_->socket.non_blocking(true, ignored);  // OpenSSL's reads and writes never wait; the stream does
    state_->tls = SSL_new(context.native_handle());
    BIO* bio = BIO_new(socket_method());
    if (!state_->tls || !bio) {
        // Either of the two may have failed: `BIO_free` accepts null, and `tls` is freed with the
        // state as the constructor unwinds.
        BIO_free(bio);
        throw std::bad_alloc();
    }
    // The pointer stays good because the state lives on the heap and is never copied or moved.
    BIO_set_data(bio, &state_->socket);
    BIO_set_init(bio, 1);
    // One BIO serves both directions, and the session takes over its only reference, so it is not
    // freed separately after this.
    SSL_set_bio(state_->tls, bio, bio);
    SSL_set_accept_state(state_->tls);
    // A retried write may come from another address, as gathered bytes sit in a new stack array at
    // each try; the moving-buffer mode allows that.
    SSL_set_mode(state_->tls,
                 SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER | SSL_MODE_RELEASE_BUFFERS);
}

TlsStream::~TlsStream() {
    close();
}

TlsStream::State::~State() {
    SSL_free(tls);  // before the socket that its reads name
}

void TlsStream::handshake(beast::error_code& failure) {
    // An error left on this thread by another connection would otherwise be read as this call's
    // own.
    ERR_clear_error();
    errno = 0;
    const int result = SSL_do_handshake(state_->tls);
    if (result == 1) {
        failure = {};
        return;
    }
    // A flight of the server's fits an empty socket's buffer, so only the client's next bytes are waited for.
    const int reason = SSL_get_error(state_->tls, result);
    failure = reason == SSL_ERROR_WANT_READ || reason == SSL_ERROR_WANT_WRITE ? asio::error::would_block
                                                                              : failure_of(state_->tls, result);
}

void TlsStream::cancel() {
    // Cancelling the socket does not reach an operation that is posted but not yet waiting; that
    // one ends when it sees the count changed.
    ++state_->cancels;
    beast::error_code ignored;
    state_->socket.cancel(ignored);
}

void TlsStream::close() {
    beast::error_code ignored;
    state_->socket.close(ignored);
    state_->timer.cancel();
}

bool TlsStream::State::begin_wait() {
    if (deadline != Clock::time_point::max()) {
        if (Clock::now() >= deadline) {
            beast::error_code ignored;
            socket.close(ignored);
            return false;
        }
        // The deadline is read here, so one set during a wait counts only from the next wait.
        timer.expires_at(deadline);
        timer.async_wait([alive = weak_from_this(), wait = ++waits](beast::error_code failure) {
            const auto self = alive.lock();
            // A timer that has already fired can no longer be cancelled, so its handler may run
            // after its wait is over; the number then differs and it does nothing. The weak
            // pointer keeps the timer from holding the state alive.
            if (failure || !self || !self->waiting || self->waits != wait) return;
            self->timed_out = true;
            beast::error_code ignored;
            self->socket.close(ignored);
        });
    }
    waiting = true;
    return true;
}

beast::error_code TlsStream::State::end_wait(beast::error_code failure) {
    waiting = false;
    ++waits;
    timer.cancel();
    // Closing the socket ends its wait as an abort, which the flag turns into a timeout. The
    // exchange clears it for the next wait.
    if (!std::exchange(timed_out, false)) return failure;
    return beast::error::timeout;
}

// Call it straight after the OpenSSL call that failed, while the error queue and `errno` are still
// that call's.
beast::error_code TlsStream::failure_of(SSL* tls, int result) {
    const int reason = SSL_get_error(tls, result);
    if (reason == SSL_ERROR_ZERO_RETURN) return asio::error::eof;
    if (const unsigned long error = ERR_get_error(); error != 0) {
        return {static_cast<int>(error), asio::error::get_ssl_category()};
    }
    // Callers set `errno` to 0 beforehand and a plain close by the client leaves it so, which
    // leads to the last line.
    if (reason == SSL_ERROR_SYSCALL && errno != 0) return {errno, boost::system::system_category()};
    return asio::ssl::error::stream_truncated;  // the client closed without saying so
}

}  // namespace backend
