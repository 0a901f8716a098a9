#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "backend/http_server.h"
#include "backend/service.h"
#include "engine/net/http_client.h"
#include "headless/temp_folder.h"
#include "support/certificate.h"

namespace backend {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

HttpResponse fetch(HttpRequest request, const std::string& authority_file = {}) {
    HttpClient http(authority_file);
    HttpResponse answer;
    http.send(std::move(request), [&](HttpResponse response) { answer = std::move(response); });
    while (!http.idle()) http.pump(std::chrono::milliseconds(50));
    return answer;
}

// A connection by hand from any address of 127.0.0.0/8, for what the game's client never does.
class Raw {
public:
    Raw(const std::string& url, const std::string& source) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in from{.sin_family = AF_INET};
        sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(std::stoi(url.substr(url.rfind(':') + 1)))};
        inet_pton(AF_INET, source.c_str(), &from.sin_addr);
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        if (::bind(socket_, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
            ::connect(socket_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            throw std::runtime_error("cannot connect from " + source);
        }
    }
    Raw(const Raw&) = delete;
    ~Raw() { ::close(socket_); }

    void send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return;
            bytes.remove_prefix(sent);
        }
    }

    // What the server sent until it closed; none when it was still open after `limit`.
    std::optional<std::string> answer(std::chrono::milliseconds limit) {
        auto [text, closed] = receive(limit, "");
        return closed ? std::optional(std::move(text)) : std::nullopt;
    }

    // What the server sent until `until` came, it closed, or `limit` passed; and whether it closed.
    std::pair<std::string, bool> receive(std::chrono::milliseconds limit, std::string_view until) {
        std::string text;
        for (const auto end = Clock::now() + limit; Clock::now() < end;) {
            if (!until.empty() && text.find(until) != std::string::npos) break;
            pollfd polled{socket_, POLLIN, 0};
            if (::poll(&polled, 1, 10) == 0) continue;
            char buffer[4096];
            const ssize_t size = ::recv(socket_, buffer, sizeof buffer, 0);
            if (size <= 0) return {text, true};
            text.append(buffer, size);
        }
        return {text, false};
    }

private:
    int socket_;
};

constexpr char kRequestLine[] = "POST /batch HTTP/1.1\r\n";

std::string request_head(std::size_t length, std::string_view more = "") {
    return fmt::format("{}Host: 127.0.0.1\r\nContent-Length: {}\r\n{}\r\n", kRequestLine, length, more);
}

TEST(Http, MalformedAndOversizedBodiesAreRefused) {
    const TempFolder folder;
    Service service(folder.path());
    const HttpServer server(service, {});

    const std::vector<std::pair<std::string, std::string>> bodies = {
        {"not json", error::kMalformed},
        {"[]", error::kMalformed},
        {R"({"session":1,"device":"","sequence":0,"calls":[]})", error::kMalformed},
        {R"({"session":"","device":"","sequence":0,"calls":[{"type":"event","key":"","fields":[["a"]]}]})",
         error::kMalformed},
        {std::string(200'000, '[') + std::string(200'000, ']'), error::kMalformed},
        {std::string(kMaxBodyBytes + 1, ' '), error::kTooLarge},
    };
    for (const auto& [body, expected] : bodies) {
        const HttpResponse response = fetch({server.url() + kBatchPath, body});
        EXPECT_FALSE(response.ok());
        EXPECT_THAT(response.body, testing::HasSubstr(expected)) << body.substr(0, 80);
    }
    EXPECT_TRUE(try_parse_http_date(fetch({server.url() + kPingPath}).date));
}

TEST(Http, ChunkedBodiesAreReadAndCountedWhole) {
    const TempFolder folder;
    Service service(folder.path());
    const HttpServer server(service, {});
    const std::string head =
        fmt::format("{}Host: 127.0.0.1\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n", kRequestLine);
    const std::string large =
        fmt::format("{:x}\r\n{}\r\n", kMaxBodyBytes / 2 + 1, std::string(kMaxBodyBytes / 2 + 1, ' '));

    const std::vector<std::pair<std::string, std::string>> bodies = {
        {"4\r\nnot \r\n4\r\njson\r\n0\r\n\r\n", "400 Bad Request"},
        {large + large + "0\r\n\r\n", "413 Payload Too Large"},
    };
    for (const auto& [body, expected] : bodies) {
        Raw client(server.url(), "127.0.0.1");
        client.send(head + body);
        EXPECT_THAT(client.answer(2s), testing::Optional(testing::StartsWith("HTTP/1.1 " + expected)));
    }
}

// Connections that hold their requests open: the game's own players, from other addresses, are answered at once.
TEST(Http, TricklingConnectionsDelayNoOne) {
    const TempFolder folder;
    Service service(folder.path());
    const HttpServer server(service, {});
    std::vector<std::unique_ptr<Raw>> trickling;
    for (int i = 0; i < 200; ++i) {
        trickling.push_back(std::make_unique<Raw>(server.url(), fmt::format("127.0.0.{}", 2 + i % 4)));
        trickling.back()->send(i % 2 ? kRequestLine : request_head(1000));
    }

    const auto started = Clock::now();
    EXPECT_TRUE(fetch({server.url() + kPingPath}).ok());
    EXPECT_THAT(fetch({server.url() + kBatchPath, "not json"}).body, testing::HasSubstr(error::kMalformed));
    EXPECT_LT(Clock::now() - started, 1s);
}

TEST(Http, ARequestIsCutOffAtItsDeadlines) {
    const TempFolder folder;
    Service service(folder.path());
    const HttpServer server(service, {.header_time = 200ms, .request_time = 600ms});

    // What the client sends at once, and then a byte every 50 ms; when the server must have closed.
    const std::vector<std::tuple<std::string, std::chrono::milliseconds>> requests = {
        {"", 200ms},                  // nothing, not even the first byte
        {kRequestLine, 200ms},        // headers that never end
        {request_head(1000), 600ms},  // a body that never ends
    };
    for (const auto& [head, deadline] : requests) {
        Raw client(server.url(), "127.0.0.2");
        const auto started = Clock::now();
        client.send(head);
        std::optional<std::string> answer;
        while (!answer && Clock::now() - started < deadline + 1s) {
            client.send("a");
            answer = client.answer(50ms);
        }
        EXPECT_THAT(answer, testing::Optional(testing::IsEmpty())) << head;
        EXPECT_GT(Clock::now() - started, deadline - 50ms) << head;
        EXPECT_LT(Clock::now() - started, deadline + 500ms) << head;
    }
}

constexpr char kPing[] = "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

int count_of(std::string_view text, std::string_view part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// One connection carries a player's requests one after another, and those sent together, until it has carried
// its share; it is closed once it is idle for too long.
TEST(Http, AKeptConnectionServesRequestsUntilItsCapOrIdleDeadline) {
    const TempFolder folder;
    Service service(folder.path());
    const HttpServer server(service, {.idle_time = 300ms, .requests_per_connection = 4});

    Raw client(server.url(), "127.0.0.1");
    client.send(kPing);
    auto [first, closed] = client.receive(1s, "\r\n\r\n");
    EXPECT_THAT(first, testing::StartsWith("HTTP/1.1 204"));
    EXPECT_FALSE(closed);
    client.send(request_head(8) + "not json" + kPing);  // a batch and a ping at once
    auto [both, closed_after_both] = client.receive(1s, "HTTP/1.1 204");
    EXPECT_THAT(both, testing::StartsWith("HTTP/1.1 400"));
    EXPECT_THAT(both, testing::HasSubstr(error::kMalformed));
    EXPECT_FALSE(closed_after_both);
    // The fourth is the last, and says so.
    client.send(std::string(kPing) + kPing);
    const auto last = client.answer(1s);
    EXPECT_EQ(count_of(last.value_or(""), "HTTP/1.1 204"), 1);
    EXPECT_THAT(last, testing::Optional(testing::HasSubstr("Connection: close")));

    Raw idle(server.url(), "127.0.0.1");
    idle.send(kPing);
    const auto started = Clock::now();
    EXPECT_THAT(idle.receive(1s, "\r\n\r\n").first, testing::StartsWith("HTTP/1.1 204"));
    EXPECT_THAT(idle.answer(1s), testing::Optional(testing::IsEmpty()));
    EXPECT_GT(Clock::now() - started, 250ms);
    EXPECT_LT(Clock::now() - started, 800ms);
}

// What was left of a refused request cannot be told from a next one, so it ends the connection.
TEST(Http, ARefusedRequestEndsItsConnection) {
    const TempFolder folder;
    Service service(folder.path());
    const HttpServer server(service, {});
    const std::string requests[] = {request_head(kMaxBodyBytes + 1),
                                    "POST /elsewhere HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello",
                                    "GET /ping HTTP/1.1\r\nConnection: close\r\n\r\n"};
    for (const std::string& request : requests) {
        Raw client(server.url(), "127.0.0.1");
        client.send(request + kPing);
        const auto answer = client.answer(1s);
        EXPECT_EQ(count_of(answer.value_or(""), "HTTP/1.1 "), 1) << request;
    }
}

TEST(Http, AnAddressBeyondItsShareOfConnectionsIsTurnedAway) {
    const TempFolder folder;
    Service service(folder.path());
    const HttpServer server(service, {.connections_per_address = 3});
    std::vector<std::unique_ptr<Raw>> held;
    for (int i = 0; i < 3; ++i) held.push_back(std::make_unique<Raw>(server.url(), "127.0.0.2"));

    Raw excess(server.url(), "127.0.0.2");
    excess.send(request_head(0));
    EXPECT_THAT(excess.answer(500ms), testing::Optional(testing::IsEmpty()));
    EXPECT_TRUE(fetch({server.url() + kPingPath}).ok());  // from 127.0.0.1

    // Once one of them has gone, the server soon sees it and takes another.
    held.pop_back();
    std::optional<std::string> answer;
    for (const auto end = Clock::now() + 1s; Clock::now() < end && !answer.value_or("").starts_with("HTTP/1.1 204");) {
        Raw next(server.url(), "127.0.0.2");
        next.send("GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        answer = next.answer(500ms);
    }
    EXPECT_THAT(answer, testing::Optional(testing::StartsWith("HTTP/1.1 204")));
}

TEST(Http, AStopAnswersTheRequestsUnderWay) {
    const TempFolder folder;
    Service service(folder.path());
    auto server = std::make_unique<HttpServer>(service, HttpServer::Options{});
    Raw waiting(server->url(), "127.0.0.1");
    Raw sending(server->url(), "127.0.0.1");
    Raw kept(server->url(), "127.0.0.1");
    sending.send(request_head(8) + "not ");
    kept.send(kPing);
    EXPECT_THAT(kept.receive(1s, "\r\n\r\n").first, testing::StartsWith("HTTP/1.1 204"));

    const auto started = Clock::now();
    std::thread stop([&] { server.reset(); });
    std::this_thread::sleep_for(100ms);
    sending.send("json");
    EXPECT_THAT(sending.answer(2s), testing::Optional(testing::HasSubstr(error::kMalformed)));
    EXPECT_THAT(waiting.answer(2s), testing::Optional(testing::IsEmpty()));
    EXPECT_THAT(kept.answer(2s), testing::Optional(testing::IsEmpty()));
    stop.join();
    EXPECT_LT(Clock::now() - started, 2s);
}

TEST(Http, OnlyVerifiedTlsLeavesTheMachine) {
    for (const char* url : {"http://127.0.0.1:1/", "http://localhost/", "http://[::1]:8/", "https://example.org/"}) {
        EXPECT_TRUE(is_private_enough(url)) << url;
    }
    for (const char* url : {"http://example.org/", "http://127.0.0.1.example.org/", "http://localhost@example.org/",
                            "file:///etc/passwd", "localhost", ""}) {
        EXPECT_EQ(fetch({url}).error, "only https may leave this machine") << url;
    }

    const TempFolder folder;
    const SelfSigned tls(folder.path());
    Service service(folder.path());
    const HttpServer server(service, {.certificate_file = tls.certificate, .key_file = tls.key});
    EXPECT_EQ(fetch({server.url() + kPingPath}).failure, HttpResponse::Failure::Unverified);
    EXPECT_EQ(fetch({server.url() + kPingPath}, tls.certificate).error, "");
}

}  // namespace
}  // namespace backend
