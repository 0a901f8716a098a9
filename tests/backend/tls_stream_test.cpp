#include "backend/tls_stream.h"

#include <gmock/gmock.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <csignal>
#include <thread>

#include "headless/certificate.h"
#include "headless/temp_folder.h"

namespace backend {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

// What a wait that should end at once is given, so that a fault fails the test rather than hanging it.
constexpr auto kRoom = 20s;

// A server's stream and a client that has finished its handshake with it, on a socket that blocks.
class Handshaken {
public:
    Handshaken() {
        server_context_.use_certificate_chain_file(tls_.certificate);
        server_context_.use_private_key_file(tls_.key, asio::ssl::context::pem);
        tcp::acceptor acceptor(io_, {asio::ip::make_address("127.0.0.1"), 0});
        client_socket_.connect(acceptor.local_endpoint());
        stream_.emplace(acceptor.accept(), server_context_);
        client_ = SSL_new(client_context_);
        SSL_set_fd(client_, client_socket_.native_handle());
        std::thread client([this] { connected_ = SSL_connect(client_) == 1; });
        for (beast::error_code failure = asio::error::would_block; failure == asio::error::would_block;) {
            stream_->handshake(failure);
            pollfd polled{stream_->socket().native_handle(), POLLIN, 0};
            if (failure == asio::error::would_block) ::poll(&polled, 1, std::chrono::milliseconds(kRoom).count());
        }
        client.join();
    }
    Handshaken(const Handshaken&) = delete;
    ~Handshaken() {
        SSL_free(client_);
        SSL_CTX_free(client_context_);
    }

    bool connected() const { return connected_; }
    TlsStream& stream() { return *stream_; }
    SSL* client() { return client_; }
    tcp::socket& client_socket() { return client_socket_; }
    asio::io_context& io() { return io_; }

private:
    const TempFolder folder_;
    const SelfSigned tls_{folder_.path()};
    asio::io_context io_;
    asio::ssl::context server_context_{asio::ssl::context::tls_server};
    SSL_CTX* client_context_ = SSL_CTX_new(TLS_client_method());
    tcp::socket client_socket_{io_};
    std::optional<TlsStream> stream_;
    SSL* client_ = nullptr;
    bool connected_ = false;
};

// An answer's headers and its body as the server writes them: two pieces, the first smaller than a record.
TEST(TlsStream, PiecesWrittenWhileTheClientReadsSlowlyComeWholeAndInOrder) {
    Handshaken pair;
    ASSERT_TRUE(pair.connected());
    const std::string head = "HTTP/1.1 200 OK\r\n\r\n";
    std::string body(3'000'000, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 23);
    std::string received;
    std::thread client([&] {
        std::array<char, 1000> piece;
        for (std::size_t read = 0; received.size() < head.size() + body.size();) {
            if (SSL_read_ex(pair.client(), piece.data(), piece.size(), &read) != 1) break;
            received.append(piece.data(), read);
        }
    });
    std::size_t sent = 0;
    beast::error_code failed;
    std::function<void()> write = [&] {
        const std::size_t from_head = std::min(sent, head.size());
        const std::array<asio::const_buffer, 2> pieces{asio::buffer(head) + from_head,
                                                       asio::buffer(body) + (sent - from_head)};
        pair.stream().async_write_some(pieces, [&](beast::error_code failure, std::size_t size) {
            sent += size;
            failed = failure;
            if (!failure && sent < head.size() + body.size()) write();
        });
    };
    write();
    pair.io().run();
    client.join();
    EXPECT_FALSE(failed) << failed.message();
    EXPECT_TRUE(received == head + body) << received.size() << " bytes came";
}

// A connection told to give back what it holds is cancelled as its read begins, before that read waits for the
// socket; the read ends then, not when the client next sends or the deadline comes.
TEST(TlsStream, AReadCancelledAsItBeginsEndsAtOnce) {
    Handshaken pair;
    ASSERT_TRUE(pair.connected());
    pair.stream().expires_after(kRoom);
    std::array<char, 512> into;
    std::optional<beast::error_code> ended;
    pair.stream().async_read_some(asio::buffer(into), [&](beast::error_code failure, std::size_t) { ended = failure; });
    pair.stream().cancel();
    pair.io().run();
    EXPECT_EQ(ended, asio::error::operation_aborted);
    EXPECT_TRUE(pair.stream().socket().is_open());
}

TEST(TlsStream, AReadPastItsDeadlineEndsInATimeoutAndCloses) {
    Handshaken pair;
    ASSERT_TRUE(pair.connected());
    pair.stream().expires_after(50ms);
    std::array<char, 512> into;
    std::optional<beast::error_code> ended;
    pair.stream().async_read_some(asio::buffer(into), [&](beast::error_code failure, std::size_t) { ended = failure; });
    pair.io().run();
    EXPECT_EQ(ended, beast::error::timeout);
    EXPECT_FALSE(pair.stream().socket().is_open());
}

// A client that has reset its connection: the read finds it out, and the close that the server then writes fails
// rather than ending the server with SIGPIPE.
TEST(TlsStream, WritingToAClientThatHasGoneFails) {
    const auto usual = std::signal(SIGPIPE, SIG_DFL);
    Handshaken pair;
    ASSERT_TRUE(pair.connected());
    const linger reset{.l_onoff = 1, .l_linger = 0};
    ::setsockopt(pair.client_socket().native_handle(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    pair.client_socket().close();
    pair.stream().expires_after(kRoom);
    std::array<char, 512> into;
    std::optional<beast::error_code> read;
    std::optional<beast::error_code> written;
    pair.stream().async_read_some(asio::buffer(into), [&](beast::error_code failure, std::size_t) {
        read = failure;
        pair.stream().async_write_some(asio::buffer(std::string_view("HTTP/1.1 204 No Content\r\n\r\n")),
                                       [&](beast::error_code failure, std::size_t) { written = failure; });
    });
    pair.io().run();
    std::signal(SIGPIPE, usual);
    EXPECT_EQ(read, beast::error_code(ECONNRESET, boost::system::system_category()));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, beast::error_code(EPIPE, boost::system::system_category()));
}

}  // namespace
}  // namespace backend
