#pragma once

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <array>
#include <boost/asio/compose.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffer_traits.hpp>
#include <boost/beast/core/buffers_range.hpp>
#include <boost/beast/core/error.hpp>
#include <cerrno>
#include <chrono>
#include <memory>

namespace backend {

// A server's side of a TLS connection whose records go straight between OpenSSL and the socket: it holds no buffer
// of its own, so that a connection between requests costs its socket and its session, and one whose answer waits
// for the client no more than OpenSSL's record of it. Reads, writes and the close wait for the socket as OpenSSL
// asks, within the deadline set last, past which the socket is closed and the operation ends in a timeout. One read
// and one write at most are under way at once, on the socket's executor.
class TlsStream {
public:
    using Socket = boost::asio::ip::tcp::socket;
    using executor_type = Socket::executor_type;
    using Clock = std::chrono::steady_clock;

    TlsStream(Socket socket, boost::asio::ssl::context& context);
    TlsStream(const TlsStream&) = delete;
    ~TlsStream();

    executor_type get_executor() { return state_->socket.get_executor(); }
    Socket& socket() { return state_->socket; }
    SSL* native_handle() { return state_->tls; }

    // Takes the handshake as far as what has come allows; `would_block` until the client has sent more.
    void handshake(boost::beast::error_code& failure);

    void expires_after(Clock::duration length) { expires_at(Clock::now() + length); }
    void expires_at(Clock::time_point deadline) { state_->deadline = deadline; }
    void expires_never() { expires_at(Clock::time_point::max()); }
    // Ends the operations under way, which then fail with `operation_aborted`, even one that has not yet begun to
    // wait for the socket.
    void cancel();
    void close();

    template <class Buffers, class Handler>
    auto async_read_some(const Buffers& buffers, Handler&& handler) {
        return start<void(boost::beast::error_code, std::size_t)>(Reading<Buffers>{buffers},
                                                                  std::forward<Handler>(handler));
    }

    template <class Buffers, class Handler>
    auto async_write_some(const Buffers& buffers, Handler&& handler) {
        return start<void(boost::beast::error_code, std::size_t)>(Writing<Buffers>{buffers},
                                                                  std::forward<Handler>(handler));
    }

    // Sends the close and waits for the client's.
    template <class Handler>
    auto async_shutdown(Handler&& handler) {
        return start<void(boost::beast::error_code)>(ShuttingDown{}, std::forward<Handler>(handler));
    }

private:
    struct State : std::enable_shared_from_this<State> {
        explicit State(Socket socket) : socket(std::move(socket)), timer(this->socket.get_executor()) {}
        State(const State&) = delete;
        ~State();

        // False, with the socket closed, when the deadline has passed already.
        bool begin_wait();
        // What the wait ended with, or a timeout if the deadline ended it.
        boost::beast::error_code end_wait(boost::beast::error_code failure);

        Socket socket;
        SSL* tls = nullptr;
        boost::asio::steady_timer timer;
        Clock::time_point deadline = Clock::time_point::max();
        std::uint64_t waits = 0;    // tells a wait's timer from a later one's
        std::uint64_t cancels = 0;  // an operation begun before the last cancel ends, wherever it was
        bool waiting = false;
        bool timed_out = false;
    };

    // The error that OpenSSL's answer `result` stands for.
    static boost::beast::error_code failure_of(SSL* tls, int result);

    template <class Buffers>
    struct Reading {
        static constexpr bool kSized = true;
        Buffers buffers;
        int operator()(SSL* tls, std::size_t& done) const {
            for (const auto buffer : boost::beast::buffers_range_ref(buffers)) {
                if (buffer.size() > 0) return SSL_read_ex(tls, buffer.data(), buffer.size(), &done);
            }
            return 1;  // nothing asked, nothing read
        }
    };

    // A record for each write: pieces smaller than one are gathered into one, so that an answer's headers do not go
    // in a record of their own. A write that OpenSSL must try again is tried with the same bytes.
    template <class Buffers>
    struct Writing {
        static constexpr bool kSized = true;
        static constexpr std::size_t kRecordBytes = 16 * 1024;
        Buffers buffers;
        int operator()(SSL* tls, std::size_t& done) const {
            const std::size_t total = boost::beast::buffer_bytes(buffers);
            if (total == 0) return 1;
            for (const auto buffer : boost::beast::buffers_range_ref(buffers)) {
                if (buffer.size() == 0) continue;
                if (buffer.size() >= std::min(total, kRecordBytes)) {
                    return SSL_write_ex(tls, buffer.data(), buffer.size(), &done);
                }
                break;
            }
            std::array<unsigned char, kRecordBytes> gathered;
            const std::size_t size = boost::asio::buffer_copy(boost::asio::buffer(gathered), buffers);
            return SSL_write_ex(tls, gathered.data(), size, &done);
        }
    };

    struct ShuttingDown {
        static constexpr bool kSized = false;
        int operator()(SSL* tls, std::size_t&) const {
            const int sent = SSL_shutdown(tls);
            return sent == 0 ? SSL_shutdown(tls) : sent;  // the second looks for the client's close
        }
    };

    // Tries the attempt, and again each time the socket is ready for what OpenSSL asked. It never ends within the
    // call that began it.
    template <class Attempt>
    struct Step {
        std::shared_ptr<State> state;
        Attempt attempt;
        std::uint64_t cancels;  // as they were when it began
        bool begun = false;

        template <class Self>
        void operator()(Self& self, boost::beast::error_code failure = {}) {
            if (!begun) {
                begun = true;
                return boost::asio::post(state->socket.get_executor(), std::move(self));
            }
            if (state->waiting) failure = state->end_wait(failure);
            if (!failure && state->cancels != cancels) failure = boost::asio::error::operation_aborted;
            if (!failure && !state->socket.is_open()) failure = boost::asio::error::bad_descriptor;
            if (failure) return finish(self, failure, 0);
            std::size_t done = 0;
            ERR_clear_error();
            errno = 0;
            const int result = attempt(state->tls, done);
            if (result > 0) return finish(self, {}, done);
            const int reason = SSL_get_error(state->tls, result);
            if (reason != SSL_ERROR_WANT_READ && reason != SSL_ERROR_WANT_WRITE) {
                return finish(self, failure_of(state->tls, result), 0);
            }
            if (!state->begin_wait()) return finish(self, boost::beast::error::timeout, 0);
            state->socket.async_wait(reason == SSL_ERROR_WANT_READ ? Socket::wait_read : Socket::wait_write,
                                     std::move(self));
        }

        template <class Self>
        static void finish(Self& self, boost::beast::error_code failure, std::size_t done) {
            if constexpr (Attempt::kSized) {
                self.complete(failure, done);
            } else {
                self.complete(failure);
            }
        }
    };

    template <class Signature, class Attempt, class Handler>
    auto start(Attempt attempt, Handler&& handler) {
        return boost::asio::async_compose<Handler, Signature>(
            Step<Attempt>{state_, std::move(attempt), state_->cancels}, handler, state_->socket);
    }

    std::shared_ptr<State> state_;
};

}  // namespace backend
