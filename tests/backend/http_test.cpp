#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <linux/sockios.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <fstream>
#include <sstream>
#include <thread>

#include "backend/database.h"
#include "backend/http_server.h"
#include "backend/secrets.h"
#include "backend/service.h"
#include "backend/wire.h"
#include "engine/net/http_client.h"
#include "headless/certificate.h"
#include "headless/temp_folder.h"

// While set, the process's sockets cannot be told to send at once, as on systems where a client that has already
// gone makes that fail.
std::atomic<bool> g_no_delay_fails = false;

extern "C" int setsockopt(int socket, int level, int name, const void* value, socklen_t size) {
    using Real = int (*)(int, int, int, const void*, socklen_t);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "setsockopt"));
    if (g_no_delay_fails && level == IPPROTO_TCP && name == TCP_NODELAY) {
        errno = EINVAL;
        return -1;
    }
    return real(socket, level, name, value, size);
}

namespace backend {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How long a check waits for what should come: room for a machine that is busy with other work, which costs nothing
// when it comes at once. A deadline that a check tells apart from another is set well apart from it.
constexpr auto kRoom = 20s;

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
    // A `receive_window` of some bytes keeps the server from handing on more than that while nothing is read.
    Raw(const std::string& url, const std::string& source, int receive_window = 0)
        : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        if (receive_window > 0) {
            ::setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &receive_window, sizeof receive_window);
        }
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

    int socket() const { return socket_; }

    // How much of it the server took before it closed.
    std::size_t send(std::string_view bytes) {
        std::size_t taken = 0;
        while (taken < bytes.size()) {
            const ssize_t sent = ::send(socket_, bytes.data() + taken, bytes.size() - taken, MSG_NOSIGNAL);
            if (sent <= 0) break;
            taken += sent;
        }
        return taken;
    }

    // As much as the server takes before it would have to wait; how much that was.
    std::size_t send_what_fits(std::string_view bytes) {
        std::size_t taken = 0;
        while (taken < bytes.size()) {
            const ssize_t sent =
                ::send(socket_, bytes.data() + taken, bytes.size() - taken, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent <= 0) break;
            taken += sent;
        }
        return taken;
    }

    // Whether some of the answer has come.
    bool answering() {
        pollfd polled{socket_, POLLIN, 0};
        return ::poll(&polled, 1, 0) > 0;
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

    // The bytes that the kernel holds at the server's end, yet to be sent or to be seen taken.
    std::size_t queued_at_server() const { return server_end().second; }

    // Whether the server has closed its end, though what it sent before may not have come yet.
    bool closed_at_server() const { return server_end().first != "01"; }  // established

private:
    // The state of the server's end, toward this one, and the bytes that the kernel holds there.
    std::pair<std::string, std::size_t> server_end() const {
        sockaddr_in here{};
        socklen_t size = sizeof here;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&here), &size);
        // "  1: 0100007F:1F90 0200007F:D431 01 00001000:00000000 ...": the server's end, toward this one
        const std::string toward = fmt::format("{:08X}:{:04X}", here.sin_addr.s_addr, ntohs(here.sin_port));
        std::ifstream table("/proc/net/tcp");
        for (std::string line; std::getline(table, line);) {
            std::istringstream words(line);
            std::string slot, local, remote, state, queues;
            words >> slot >> local >> remote >> state >> queues;
            if (remote == toward) return {state, std::stoul(queues.substr(0, queues.find(':')), nullptr, 16)};
        }
        return {"", 0};
    }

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
        EXPECT_THAT(client.answer(kRoom), testing::Optional(testing::StartsWith("HTTP/1.1 " + expected)));
    }
}

// Connections that hold their requests open: the game's own players, from other addresses, are answered at once.
TEST(Http, TricklingConnectionsDelayNoOne) {
    const TempFolder folder;
    Service service(folder.path());
    // Had they held a thread, the game's requests would wait for the tricklers to be cut off.
    const HttpServer server(service, {.header_time = 60s, .request_time = 60s});
    std::vector<std::unique_ptr<Raw>> trickling;
    for (int i = 0; i < 200; ++i) {
        trickling.push_back(std::make_unique<Raw>(server.url(), fmt::format("127.0.0.{}", 2 + i % 4)));
        trickling.back()->send(i % 2 ? kRequestLine : request_head(1000));
    }

    const auto started = Clock::now();
    EXPECT_TRUE(fetch({server.url() + kPingPath}).ok());
    EXPECT_THAT(fetch({server.url() + kBatchPath, "not json"}).body, testing::HasSubstr(error::kMalformed));
    EXPECT_LT(Clock::now() - started, 30s);
}

TEST(Http, ARequestIsCutOffAtItsDeadlines) {
    const TempFolder folder;
    Service service(folder.path());
    const HttpServer server(service, {.header_time = 300ms, .request_time = 2s});

    // What the client sends at once, and then a byte every 50 ms; when the server must have closed, which is
    // before the next deadline.
    const std::vector<std::tuple<std::string, std::chrono::milliseconds, std::chrono::milliseconds>> requests = {
        {"", 300ms, 2s},                  // nothing, not even the first byte
        {kRequestLine, 300ms, 2s},        // headers that never end
        {request_head(1000), 2s, kRoom},  // a body that never ends
    };
    for (const auto& [head, deadline, next] : requests) {
        const auto started = Clock::now();  // before the connection, from which the first deadline runs
        Raw client(server.url(), "127.0.0.2");
        client.send(head);
        std::optional<std::string> answer;
        while (!answer && Clock::now() - started < next) {
            client.send("a");
            answer = client.answer(50ms);
        }
        EXPECT_THAT(answer, testing::Optional(testing::IsEmpty())) << head;
        EXPECT_GT(Clock::now() - started, deadline - 50ms) << head;
        EXPECT_LT(Clock::now() - started, next) << head;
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
    const HttpServer server(service, {.header_time = 30s, .idle_time = 1s, .requests_per_connection = 4});

    Raw client(server.url(), "127.0.0.1");
    client.send(kPing);
    auto [first, closed] = client.receive(kRoom, "\r\n\r\n");
    EXPECT_THAT(first, testing::StartsWith("HTTP/1.1 204"));
    EXPECT_FALSE(closed);
    client.send(request_head(8) + "not json" + kPing);  // a batch and a ping at once
    auto [both, closed_after_both] = client.receive(kRoom, "HTTP/1.1 204");
    EXPECT_THAT(both, testing::StartsWith("HTTP/1.1 400"));
    EXPECT_THAT(both, testing::HasSubstr(error::kMalformed));
    EXPECT_FALSE(closed_after_both);
    // The fourth is the last, and says so.
    client.send(std::string(kPing) + kPing);
    const auto last = client.answer(kRoom);
    EXPECT_EQ(count_of(last.value_or(""), "HTTP/1.1 204"), 1);
    EXPECT_THAT(last, testing::Optional(testing::HasSubstr("Connection: close")));

    Raw idle(server.url(), "127.0.0.1");
    idle.send(kPing);
    const auto started = Clock::now();
    EXPECT_THAT(idle.receive(kRoom, "\r\n\r\n").first, testing::StartsWith("HTTP/1.1 204"));
    EXPECT_THAT(idle.answer(kRoom), testing::Optional(testing::IsEmpty()));
    EXPECT_GT(Clock::now() - started, 950ms);
    EXPECT_LT(Clock::now() - started, 30s);  // and not by the deadline of a request's headers
}

// An HTTP/1.0 client is answered in its own version: kept open only when it asked to be, and told that it is.
TEST(Http, AnHttp10ClientIsAnsweredInItsOwnVersion) {
    const TempFolder folder;
    Service service(folder.path());
    const HttpServer server(service, {});
    Raw kept(server.url(), "127.0.0.1");
    for (int i = 0; i < 2; ++i) {
        kept.send("GET /ping HTTP/1.0\r\nConnection: keep-alive\r\n\r\n");
        const auto [head, closed] = kept.receive(2s, "\r\n\r\n");
        EXPECT_THAT(head, testing::StartsWith("HTTP/1.0 204"));
        EXPECT_THAT(head, testing::HasSubstr("Connection: keep-alive"));
        EXPECT_FALSE(closed);
    }
    Raw once(server.url(), "127.0.0.1");
    once.send("GET /ping HTTP/1.0\r\n\r\n");
    EXPECT_THAT(once.answer(2s), testing::Optional(testing::StartsWith("HTTP/1.0 204")));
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
        const auto answer = client.answer(kRoom);
        EXPECT_EQ(count_of(answer.value_or(""), "HTTP/1.1 "), 1) << request;
    }
}

// A ping that is kept open afterwards, idle.
std::unique_ptr<Raw> idle_after_ping(const std::string& url, const std::string& source) {
    auto client = std::make_unique<Raw>(url, source);
    client->send(kPing);
    client->receive(kRoom, "\r\n\r\n");
    std::this_thread::sleep_for(200ms);  // for the server to finish writing, after which it waits
    return client;
}

std::unique_ptr<Raw> trickling(const std::string& url, const std::string& source) {
    auto client = std::make_unique<Raw>(url, source);
    client->send(kRequestLine);
    return client;
}

// Whether the server has closed the connection, or does so soon.
bool closed(Raw& client) {
    return client.answer(kRoom).has_value();
}

// Whether the connection is still open a moment later.
bool open(Raw& client) {
    return !client.answer(100ms).has_value();
}

// Requests sent together whose answers are never read, more than the kernel holds, so that the server is left
// writing them.
std::unique_ptr<Raw> unread(const std::string& url, const std::string& source) {
    auto client = std::make_unique<Raw>(url, source, 1024);
    std::string requests;
    for (int i = 0; i < 40'000; ++i) requests += "GET /x HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    std::size_t sent = 0;
    for (const auto end = Clock::now() + 500ms; Clock::now() < end; std::this_thread::sleep_for(10ms)) {
        sent += client->send_what_fits(std::string_view(requests).substr(sent));
    }
    return client;
}

// A full server makes room for a newcomer from the address that holds the most: its connection that has not begun
// first, then the one that has trickled longest, then one whose answers are not read, and only then its idle kept
// one. A player alone on its address keeps its place.
TEST(Http, TheAddressThatHoldsTheMostGivesWayWhenTheServerIsFull) {
    const TempFolder folder;
    Service service(folder.path());
    const HttpServer server(service, {.requests_per_connection = 100'000, .connections = 6});
    auto player = idle_after_ping(server.url(), "127.0.0.3");
    auto idle = idle_after_ping(server.url(), "127.0.0.2");
    auto unanswered = unread(server.url(), "127.0.0.2");
    auto slow = trickling(server.url(), "127.0.0.2");
    std::this_thread::sleep_for(20ms);
    auto slower = trickling(server.url(), "127.0.0.2");
    auto unbegun = std::make_unique<Raw>(server.url(), "127.0.0.2");
    std::this_thread::sleep_for(2500ms);  // for the answers to be plainly unread
    std::vector<std::unique_ptr<Raw>> fillers;
    for (Raw* next : {unbegun.get(), slow.get(), slower.get(), unanswered.get()}) {
        {
            Raw newcomer(server.url(), "127.0.0.9");
            newcomer.send("GET /ping HTTP/1.1\r\nConnection: close\r\n\r\n");
            EXPECT_THAT(newcomer.answer(kRoom), testing::Optional(testing::StartsWith("HTTP/1.1 204")));
        }
        EXPECT_TRUE(closed(*next));
        EXPECT_TRUE(open(*player));
        // Into the room that the newcomer left, so that the next finds the server full again.
        std::this_thread::sleep_for(200ms);
        fillers.push_back(trickling(server.url(), fmt::format("127.0.0.{}", 10 + fillers.size())));
        std::this_thread::sleep_for(200ms);
    }
}

// On a full server, a newcomer from an address that holds as many as any other is turned away, rather than take a
// place that a crowd of the same size would only take back; one from an address of its own still gets a place.
TEST(Http, ANewcomerFromAnAddressThatHoldsAsManyAsAnyIsTurnedAway) {
    const TempFolder folder;
    Service service(folder.path());
    const HttpServer server(service, {.requests_per_connection = 100'000, .connections = 4});
    std::vector<std::unique_ptr<Raw>> held;
    for (const char* address : {"127.0.0.2", "127.0.0.2", "127.0.0.3", "127.0.0.3"}) {
        held.push_back(idle_after_ping(server.url(), address));
    }
    for (const char* address : {"127.0.0.2", "127.0.0.3"}) {
        Raw newcomer(server.url(), address);
        newcomer.send("GET /ping HTTP/1.1\r\nConnection: close\r\n\r\n");
        EXPECT_THAT(newcomer.answer(kRoom), testing::Optional(testing::IsEmpty())) << address;
    }
    for (const auto& each : held) EXPECT_TRUE(open(*each));

    Raw alone(server.url(), "127.0.0.9");
    alone.send("GET /ping HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_THAT(alone.answer(kRoom), testing::Optional(testing::StartsWith("HTTP/1.1 204")));
}

// A full address makes room for its newcomer from its own connections in the same order, so that a client there
// that trickles takes its own places and not those of the players beside it.
TEST(Http, AFullAddressGivesWayFromItsSlowConnectionsBeforeItsPlayers) {
    const TempFolder folder;
    Service service(folder.path());
    const HttpServer server(service, {.connections_per_address = 4});
    auto player = idle_after_ping(server.url(), "127.0.0.3");
    auto slow = trickling(server.url(), "127.0.0.3");
    std::this_thread::sleep_for(20ms);
    auto slower = trickling(server.url(), "127.0.0.3");
    auto unbegun = std::make_unique<Raw>(server.url(), "127.0.0.3");
    std::this_thread::sleep_for(20ms);
    std::vector<std::unique_ptr<Raw>> newcomers;
    for (Raw* next : {unbegun.get(), slow.get(), slower.get()}) {
        newcomers.push_back(trickling(server.url(), "127.0.0.3"));
        EXPECT_TRUE(closed(*next));
        EXPECT_TRUE(open(*player));
    }
    // What the trickling newcomers hold is theirs alone: the player is still served on its kept connection.
    player->send(kPing);
    EXPECT_THAT(player->receive(kRoom, "\r\n\r\n").first, testing::StartsWith("HTTP/1.1 204"));
    EXPECT_TRUE(fetch({server.url() + kPingPath}).ok());  // from 127.0.0.1
}

// Connections far beyond an address's share, all waiting in the kernel's queue at once, are each closed at once;
// a player who connects behind them is answered, and the server holds no more than its share of them.
TEST(Http, TheConnectionsWaitingToBeAcceptedAreTakenAndTurnedAwayAtOnce) {
    const TempFolder folder;
    Service service(folder.path());
    const HttpServer server(service, {.connections_per_address = 8});
    std::vector<std::unique_ptr<Raw>> crowd;
    for (int i = 0; i < 2000; ++i) crowd.push_back(std::make_unique<Raw>(server.url(), "127.0.0.2"));
    EXPECT_TRUE(fetch({server.url() + kPingPath}).ok());
    // The oldest gave way to the newest.
    for (std::size_t i = 0; i + 8 < crowd.size(); ++i) ASSERT_TRUE(closed(*crowd[i])) << i;
}

// A client that goes on sending after it was refused is read only so far, and then cut off.
TEST(Http, WhatARefusedClientGoesOnSendingIsReadOnlySoFar) {
    const TempFolder folder;
    Service service(folder.path());
    const HttpServer server(service, {});
    Raw client(server.url(), "127.0.0.2");
    client.send(request_head(kMaxBodyBytes + 1));
    const std::string part(1 << 20, ' ');
    std::size_t taken = 0;
    for (int i = 0; i < 64 && client.send(part) == part.size(); ++i) taken += part.size();
    EXPECT_LT(taken, 32u << 20);
}

// Bodies being read count against one budget, and against a share of it for each address: an address past its
// share is refused, and others wait while the whole is spent, until someone finishes.
TEST(Http, TheBytesThatBodiesHoldAreBudgeted) {
    const TempFolder folder;
    Service service(folder.path());
    const auto held = [](const HttpServer& server, const std::string& source) {
        auto client = std::make_unique<Raw>(server.url(), source);
        client->send(request_head(1'000'000) + std::string(100'000, ' '));
        std::this_thread::sleep_for(500ms);  // read
        return client;
    };
    const auto blank = [](Raw& client, std::size_t length) {
        client.send(request_head(length, "Connection: close\r\n") + std::string(length, ' '));
    };
    {
        const HttpServer server(service, {.buffered_bytes = 8 << 20, .buffered_bytes_per_address = 300'000});
        auto holding = held(server, "127.0.0.2");
        Raw beyond_share(server.url(), "127.0.0.2");
        blank(beyond_share, 300'000);
        EXPECT_THAT(beyond_share.answer(kRoom), testing::Optional(testing::StartsWith("HTTP/1.1 503")));
        Raw other(server.url(), "127.0.0.3");
        blank(other, 100'000);
        EXPECT_THAT(other.answer(kRoom), testing::Optional(testing::HasSubstr(error::kMalformed)));
    }
    {
        const HttpServer server(service, {.buffered_bytes = 100'000, .buffered_bytes_per_address = 8 << 20});
        auto holding = held(server, "127.0.0.2");
        Raw waiting(server.url(), "127.0.0.4");
        blank(waiting, 60'000);
        EXPECT_EQ(waiting.answer(300ms), std::nullopt);
        holding.reset();
        EXPECT_THAT(waiting.answer(kRoom), testing::Optional(testing::HasSubstr(error::kMalformed)));
    }
}

// Within an address's share, the bodies that hold the most give way to the others there: two large ones held open
// do not keep that address's players from saving.
TEST(Http, TheLargestBodiesOfAnAddressGiveWayToItsOthers) {
    const TempFolder folder;
    Service service(folder.path());
    const HttpServer server(service, {});
    std::vector<std::unique_ptr<Raw>> large;
    for (int i = 0; i < 2; ++i) {
        large.push_back(std::make_unique<Raw>(server.url(), "127.0.0.2"));
        large.back()->send(request_head(1'900'000) + std::string(1'899'999, ' '));
    }
    std::this_thread::sleep_for(200ms);  // read, all but the last byte
    // Saves under way at once, which the large ones leave no room for.
    std::vector<std::unique_ptr<Raw>> saves;
    for (int i = 0; i < 20; ++i) {
        saves.push_back(std::make_unique<Raw>(server.url(), "127.0.0.2"));
        saves.back()->send(request_head(75'000, "Connection: close\r\n") + std::string(60'000, ' '));
    }
    for (const auto& save : saves) save->send(std::string(15'000, ' '));
    for (const auto& save : saves) {
        EXPECT_THAT(save->answer(5s), testing::Optional(testing::HasSubstr(error::kMalformed)));
    }
    const auto refused = std::ranges::count_if(
        large, [](const auto& raw) { return raw->answer(1s).value_or("").starts_with("HTTP/1.1 503"); });
    EXPECT_GE(refused, 1);
}

TEST(Http, AClientIsCountedByItsAddressOrItsSixtyFourPrefix) {
    const std::vector<std::pair<std::string, std::string>> addresses = {
        {"203.0.113.7", "203.0.113.7"},
        {"::ffff:203.0.113.7", "203.0.113.7"},
        {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
        {"2001:db8:1:2::ffff", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
        {"::1", "::/64"},
    };
    for (const auto& [address, counted] : addresses) {
        EXPECT_EQ(client_address(boost::asio::ip::make_address(address)), counted) << address;
    }
}

TEST(Http, AConnectionThatCannotBeToldToSendAtOnceIsStillServed) {
    const TempFolder folder;
    Service service(folder.path());
    const HttpServer server(service, {});
    g_no_delay_fails = true;
    Raw client(server.url(), "127.0.0.1");
    client.send("GET /ping HTTP/1.1\r\nConnection: close\r\n\r\n");
    const auto answer = client.answer(kRoom);
    g_no_delay_fails = false;
    EXPECT_THAT(answer, testing::Optional(testing::StartsWith("HTTP/1.1 204")));
    EXPECT_TRUE(fetch({server.url() + kPingPath}).ok());
}

// With no budget of bytes, so that every large read is served.
Limits unbudgeted() {
    Limits limits;
    limits.bytes_per_account = limits.bytes_per_address = {1e15, 1e15};
    return limits;
}

// A batch that loads, `loads` times over, a dataset of `bytes` that an account made in-process has stored.
std::string loads_of_dataset(Service& service, std::size_t bytes, std::size_t loads) {
    const Caller caller{"127.0.0.2", system_time()};
    const std::string key = new_token();
    const Fields login = {{"user_name", "MK_" + device_user_id(key)},
                          {"password", kDefaultPassword},
                          {"token", key},
                          {"display_name", kDefaultDisplayName}};
    const auto signed_in =
        service.handle({"", "phone", 1, {{call::kRegister, "", login}, {call::kAuthenticate, "", login}}}, caller);
    Batch batch{std::string(field(signed_in.at(1).fields, "session")),
                "phone",
                2,
                {{call::kEvent, "SAVE_PLAYER", {{"device", "phone"}}}}};
    for (int n = 1; n <= 6; ++n) {
        batch.calls.push_back(
            {call::kEvent, fmt::format("SAVE_DATASET{}", n), {{"value", std::string(n == 1 ? bytes : 1, 'A')}}});
    }
    EXPECT_THAT(service.handle(batch, caller), testing::Each(testing::Field(&Reply::error, "")));
    batch.sequence = 3;
    batch.calls.assign(loads, {call::kEvent, "LOAD_DATASET1", {}});
    return wire::encode(batch);
}

// Many slow batches at once from one address hold only its share of the workers: another address's batch, sent
// after them all, is answered before most of them.
TEST(Http, AnAddressWithManySlowBatchesDelaysOthersByLittle) {
    const TempFolder folder;
    Service service(folder.path(), kDefaultPassword, unbudgeted());
    const HttpServer server(service, {.buffered_bytes_per_address = 64 << 20});  // so that no answer is dropped
    // Its largest dataset takes a while to load 256 times over.
    const std::string loads = loads_of_dataset(service, 250'000, kMaxCalls);

    std::vector<std::unique_ptr<Raw>> greedy;
    for (int i = 0; i < 40; ++i) {
        greedy.push_back(std::make_unique<Raw>(server.url(), "127.0.0.2"));
        greedy.back()->send(request_head(loads.size(), "Connection: close\r\n") + loads);
    }
    std::this_thread::sleep_for(20ms);  // all are read and waiting
    Raw other(server.url(), "127.0.0.3");
    const std::string empty = R"({"session":"","device":"","sequence":0,"calls":[]})";
    other.send(request_head(empty.size(), "Connection: close\r\n") + empty);
    EXPECT_THAT(other.answer(kRoom), testing::Optional(testing::StartsWith("HTTP/1.1 200")));

    const auto answered = std::ranges::count_if(greedy, [](const auto& raw) { return raw->answering(); });
    EXPECT_LT(answered, 16);
    for (const auto& raw : greedy)
        EXPECT_THAT(raw->answer(3 * kRoom), testing::Optional(testing::StartsWith("HTTP/1.1 200")));
}

// Answers that their clients do not read count against their own address's share: past it, that address's next
// batch waits, and its answers that waited longest are dropped, while another address's body is read as ever. The
// share holds two answers in the making, so that the address's own batch waits behind a few rounds of them.
TEST(Http, UnreadAnswersCostOnlyTheirOwnAddress) {
    const TempFolder folder;
    Service service(folder.path(), kDefaultPassword, unbudgeted());
    const HttpServer server(service, {.buffered_bytes = 2 << 20, .buffered_bytes_per_address = 3 << 20});
    const std::string loads = loads_of_dataset(service, 250'000, 4);  // about 1 MB of answer
    std::vector<std::unique_ptr<Raw>> unread;
    for (int i = 0; i < 8; ++i) {
        unread.push_back(std::make_unique<Raw>(server.url(), "127.0.0.2", 4096));
        unread.back()->send(request_head(loads.size()) + loads);
    }
    std::this_thread::sleep_for(500ms);  // answered, or waiting to be
    std::size_t in_the_kernel = 0;
    for (const auto& raw : unread) in_the_kernel += raw->queued_at_server();
    EXPECT_LT(in_the_kernel, 2u << 20);  // rather than held by the server, and counted

    Raw other(server.url(), "127.0.0.3");
    other.send(request_head(200'000, "Connection: close\r\n") + std::string(200'000, ' '));
    EXPECT_THAT(other.answer(8s), testing::Optional(testing::HasSubstr(error::kMalformed)));
    Raw own(server.url(), "127.0.0.2");
    own.send(request_head(loads.size(), "Connection: close\r\n") + loads);
    EXPECT_THAT(own.answer(kRoom), testing::Optional(testing::StartsWith("HTTP/1.1 200")));
}

// Batches of one address that start together keep room in its share for their answers: of 40 asking about 1 MB
// each on connections that never read, about as many are answered and held at once as the share has room for
// (two, and those being dropped for the next), rather than every one of them, since little was held when each
// began.
TEST(Http, BatchesStartingTogetherKeepRoomForTheirAnswers) {
    const TempFolder folder;
    Service service(folder.path(), kDefaultPassword, unbudgeted());
    const HttpServer server(service, {.buffered_bytes_per_address = 3 << 20});
    const std::string loads = loads_of_dataset(service, 250'000, 4);
    std::vector<std::unique_ptr<Raw>> unread;
    for (int i = 0; i < 40; ++i) unread.push_back(std::make_unique<Raw>(server.url(), "127.0.0.2", 4096));
    for (const auto& raw : unread) raw->send(request_head(loads.size()) + loads);
    std::size_t most = 0;
    for (const auto end = Clock::now() + 4s; Clock::now() < end;) {
        most = std::max<std::size_t>(most, std::ranges::count_if(unread, [](const auto& raw) {
                                         return raw->answering() && !raw->closed_at_server();
                                     }));
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_GE(most, 1u);
    EXPECT_LE(most, 12u);
}

// Players behind one address whose batches wait for room in its share start as soon as some comes back, not at
// the next look: eight of them, one batch after another on kept connections, are through about as soon as eight
// players on addresses of their own beside them, each group with the same work. (Looking again every 10 ms, the
// shared address's took some twenty times as long, since each of its batches waited for its own look.)
TEST(Http, BatchesWaitingForRoomAtTheirAddressStartOnceItComes) {
    const TempFolder folder;
    Service service(folder.path());
    const HttpServer server(service, {});
    const std::string empty = R"({"session":"","device":"","sequence":0,"calls":[]})";
    constexpr int kPlayers = 8;
    constexpr int kBatches = 60;
    const auto play = [&](const std::string& address, Clock::duration& took) {
        HttpClient http({}, 1, address);
        int ok = 0;
        const auto start = Clock::now();
        for (int i = 0; i < kBatches; ++i) {
            http.send({server.url() + kBatchPath, empty}, [&](const HttpResponse& response) { ok += response.ok(); });
            while (!http.idle()) http.pump(10ms);
        }
        took = Clock::now() - start;
        EXPECT_EQ(ok, kBatches) << address;
    };
    std::array<Clock::duration, kPlayers> shared{}, alone{};
    {
        std::vector<std::jthread> players;
        for (int i = 0; i < kPlayers; ++i) {
            players.emplace_back(play, "127.0.0.2", std::ref(shared[i]));
            players.emplace_back(play, fmt::format("127.0.1.{}", 1 + i), std::ref(alone[i]));
        }
    }
    EXPECT_LT(std::ranges::max(shared), 4 * std::ranges::max(alone) + 200ms);
}

// A batch that writes, and one that only reads.
std::string writing_batch() {
    return wire::encode(Batch{"", "phone", 1, {{call::kSignOut, "", {}}}});
}
std::string reading_batch() {
    return wire::encode(Batch{"", "phone", 1, {{call::kAccountDetails, "", {}}}});
}

// Another connection that holds the database's write lock until released, so that every batch that writes waits.
class WriteLock {
public:
    explicit WriteLock(const std::filesystem::path& folder)
        : other_(open_database(folder)), held_(std::in_place, other_) {}
    void release() { held_.reset(); }

private:
    sqlite::Database other_;
    std::optional<sqlite::Transaction> held_;
};

// A batch that waits behind another of its address to start is no answer left unread, however long it waits: it is
// not dropped to make room for the one before it. Three writes hold the address's share, room kept for their answers,
// while another connection holds the database; two reads wait behind them, well past the second after which an
// unread answer gives way.
TEST(Http, ABatchWaitingLongToStartIsNotDroppedForTheOneBeforeIt) {
    const TempFolder folder;
    Service service(folder.path());
    const HttpServer server(service, {});
    WriteLock lock(folder.path());
    std::vector<std::unique_ptr<Raw>> waiting;
    for (const int write : {1, 1, 1, 0, 0}) {
        const std::string batch = write ? writing_batch() : reading_batch();
        waiting.push_back(std::make_unique<Raw>(server.url(), "127.0.0.2"));
        waiting.back()->send(request_head(batch.size(), "Connection: close\r\n") + batch);
        std::this_thread::sleep_for(50ms);  // so that they start in this order
    }
    // Within the time that a write waits for the database.
    std::this_thread::sleep_for(1500ms);
    lock.release();
    for (const auto& raw : waiting) {
        EXPECT_THAT(raw->answer(kRoom), testing::Optional(testing::StartsWith("HTTP/1.1 200")));
    }
}

// An answer is handed to the kernel a piece at a time, each once it has taken the last: one that its client reads
// slowly is held by the server, counted, rather than in the kernel; it comes whole.
TEST(Http, AnAnswerGoesToTheKernelInPieces) {
    const TempFolder folder;
    Service service(folder.path(), kDefaultPassword, unbudgeted());
    const HttpServer server(service, {});
    const std::string loads = loads_of_dataset(service, 250'000, 4);
    Raw client(server.url(), "127.0.0.2", 4096);
    client.send(request_head(loads.size(), "Connection: close\r\n") + loads);
    for (const auto end = Clock::now() + 5s; Clock::now() < end && !client.answering();) {
        std::this_thread::sleep_for(10ms);
    }
    std::this_thread::sleep_for(200ms);  // for the kernel to take what it would
    EXPECT_LT(client.queued_at_server(), 256u << 10);
    const auto answer = client.answer(5s).value_or("");
    const auto body = answer.find("\r\n\r\n") + 4;
    EXPECT_THAT(answer, testing::HasSubstr(fmt::format("Content-Length: {}\r\n", answer.size() - body)));
    EXPECT_GT(answer.size() - body, 1'000'000u);
}

// Requests sent together on one connection are taken at a rate, and each only once the client has taken the
// answers before it: a client that sends many and reads none has no answers made ahead.
TEST(Http, RequestsSentTogetherWaitForTheirClient) {
    const TempFolder folder;
    Service service(folder.path(), kDefaultPassword, unbudgeted());
    const HttpServer server(service, {});
    const std::string load = loads_of_dataset(service, 20'000, 1);
    std::string loads;
    for (int i = 0; i < 20; ++i) loads += request_head(load.size(), i == 19 ? "Connection: close\r\n" : "") + load;
    Raw unread(server.url(), "127.0.0.2", 4096);
    unread.send(loads);
    std::this_thread::sleep_for(500ms);
    EXPECT_LT(unread.queued_at_server(), 100'000u);
    EXPECT_EQ(count_of(unread.answer(10s).value_or(""), "HTTP/1.1 200"), 20);  // then read, each of them

    std::string pings;
    for (int i = 0; i < 300; ++i) pings += kPing;
    Raw pinging(server.url(), "127.0.0.3");
    pinging.send(pings);
    const auto [answers, ended] = pinging.receive(1s, std::string(20, 'x'));
    EXPECT_LT(count_of(answers, "HTTP/1.1 204"), 150);
}

// Connections whose clients read none of their answers wait for their clients on the kernel's word, costing the
// server no processor meanwhile (woken every 10 ms to look, 256 of them cost it a quarter of a core).
TEST(Http, ConnectionsWaitingForTheirClientsCostNoProcessor) {
    const TempFolder folder;
    Service service(folder.path());
    const HttpServer server(service, {});
    std::string pings;
    for (int i = 0; i < 1000; ++i) pings += kPing;
    std::vector<std::unique_ptr<Raw>> unread;
    for (int i = 0; i < 256; ++i) {
        unread.push_back(std::make_unique<Raw>(server.url(), fmt::format("127.0.9.{}", 1 + i % 8), 1024));
        unread.back()->send(pings);
    }
    // Until each has more answers unsent than it may (64 at once, then 32 a second), after which it only waits.
    const auto waiting = [&] {
        return std::ranges::all_of(unread, [](const auto& each) { return each->queued_at_server() > 16'384; });
    };
    for (const auto end = Clock::now() + kRoom; !waiting() && Clock::now() < end;) std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(waiting());
    const auto processor = [] {
        timespec time{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
        return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
    };
    const auto before = processor();
    std::this_thread::sleep_for(1s);
    EXPECT_LT(processor() - before, 20ms);
}

TEST(Http, BatchesThatOnlyReadAreServedWhileManyWaitForTheWriter) {
    const TempFolder folder;
    Service service(folder.path());
    const HttpServer server(service, {});
    const std::string writes = writing_batch();
    const std::string reads = reading_batch();

    // Every batch that writes waits for the lock: as many as there are workers, from four addresses.
    WriteLock lock(folder.path());
    std::vector<std::unique_ptr<Raw>> waiting;
    for (int address = 2; address < 6; ++address) {
        for (int n = 0; n < 4; ++n) {
            waiting.push_back(std::make_unique<Raw>(server.url(), fmt::format("127.0.0.{}", address)));
            waiting.back()->send(request_head(writes.size(), "Connection: close\r\n") + writes);
        }
    }
    std::this_thread::sleep_for(50ms);  // all are read and waiting
    Raw reader(server.url(), "127.0.0.6");
    reader.send(request_head(reads.size(), "Connection: close\r\n") + reads);
    // Well within the time that a write waits for the lock before it gives up.
    const std::string answer = reader.receive(1500ms, "\r\n\r\n").first;
    const bool writes_waited = std::ranges::none_of(waiting, [](const auto& raw) { return raw->answering(); });
    lock.release();
    EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 200"));
    EXPECT_TRUE(writes_waited);
    for (const auto& raw : waiting) {
        EXPECT_THAT(raw->answer(10s), testing::Optional(testing::StartsWith("HTTP/1.1 200")));
    }
}

TEST(Http, AStopAnswersTheRequestsUnderWay) {
    const TempFolder folder;
    Service service(folder.path());
    // Deadlines far off, so that what closes the connections is the stop.
    auto server = std::make_unique<HttpServer>(service, HttpServer::Options{.header_time = 60s, .request_time = 60s});
    Raw waiting(server->url(), "127.0.0.1");
    Raw sending(server->url(), "127.0.0.1");
    Raw kept(server->url(), "127.0.0.1");
    sending.send(request_head(8) + "not ");
    kept.send(kPing);
    EXPECT_THAT(kept.receive(kRoom, "\r\n\r\n").first, testing::StartsWith("HTTP/1.1 204"));

    const auto started = Clock::now();
    std::thread stop([&] { server.reset(); });
    std::this_thread::sleep_for(100ms);
    sending.send("json");
    EXPECT_THAT(sending.answer(kRoom), testing::Optional(testing::HasSubstr(error::kMalformed)));
    EXPECT_THAT(waiting.answer(kRoom), testing::Optional(testing::IsEmpty()));
    EXPECT_THAT(kept.answer(kRoom), testing::Optional(testing::IsEmpty()));
    stop.join();
    EXPECT_LT(Clock::now() - started, 30s);
}

// A TLS connection by hand, which may offer the session of an earlier one.
class TlsClient {
public:
    // `groups`: the key exchanges that it offers, the one it would rather first.
    TlsClient(const std::string& url, SSL_SESSION* earlier, const char* groups = nullptr) {
        namespace asio = boost::asio;
        asio::ip::tcp::resolver resolver(io_);
        asio::connect(stream_.next_layer(), resolver.resolve("127.0.0.1", url.substr(url.rfind(':') + 1)));
        if (earlier) SSL_set_session(stream_.native_handle(), earlier);
        if (groups) SSL_set1_groups_list(stream_.native_handle(), groups);
        stream_.handshake(asio::ssl::stream_base::client);
    }
    int group() { return SSL_get_negotiated_group(stream_.native_handle()); }

    std::string ping() {
        boost::asio::write(stream_, boost::asio::buffer(std::string_view(kPing)));
        boost::asio::streambuf answer;
        boost::asio::read_until(stream_, answer, "\r\n\r\n");
        return {boost::asio::buffers_begin(answer.data()), boost::asio::buffers_end(answer.data())};
    }
    bool resumed() { return SSL_session_reused(stream_.native_handle()) == 1; }
    // Once an answer has come, with which the server's ticket came too.
    SSL_SESSION* session() { return SSL_get1_session(stream_.native_handle()); }

private:
    boost::asio::io_context io_;
    boost::asio::ssl::context context_{boost::asio::ssl::context::tls_client};
    boost::asio::ssl::stream<boost::asio::ip::tcp::socket> stream_{io_, context_};
};

// A server over TLS with a certificate of its own, in a folder of its own; `options` go beside the certificate.
struct TlsServer {
    explicit TlsServer(HttpServer::Options options = {}) : server(service, with_certificate(std::move(options))) {}
    HttpServer::Options with_certificate(HttpServer::Options options) const {
        options.certificate_file = tls.certificate;
        options.key_file = tls.key;
        return options;
    }

    const TempFolder folder;
    const SelfSigned tls{folder.path()};
    Service service{folder.path()};
    const HttpServer server;
};

TEST(Http, APlayerWhoReconnectsOverTlsResumesItsSession) {
    const TlsServer tls;

    TlsClient first(tls.server.url(), nullptr);
    EXPECT_FALSE(first.resumed());
    for (int i = 0; i < 2; ++i) EXPECT_THAT(first.ping(), testing::StartsWith("HTTP/1.1 204"));
    SSL_SESSION* session = first.session();
    for (int i = 0; i < 2; ++i) {
        TlsClient again(tls.server.url(), session);
        EXPECT_TRUE(again.resumed());
        EXPECT_THAT(again.ping(), testing::StartsWith("HTTP/1.1 204"));
    }
    SSL_SESSION_free(session);
}

// Players behind one router who connect together past its rate of handshakes wait their turn; none is turned away.
TEST(Http, HandshakesPastAnAddresssRateWaitTheirTurn) {
    const TlsServer tls(
        {.header_time = 60s, .handshakes_per_address_burst = 2, .handshakes_per_address_per_second = 20});
    for (int i = 0; i < 8; ++i) {
        std::optional<TlsClient> client;
        EXPECT_NO_THROW(client.emplace(tls.server.url(), nullptr)) << i;
        if (client) {
            EXPECT_THAT(client->ping(), testing::StartsWith("HTTP/1.1 204")) << i;
        }
    }
}

// A client cannot choose a key exchange that costs the server more than the cheapest.
TEST(Http, AHandshakeTakesACheapKeyExchangeWhateverTheClientWouldRather) {
    const TlsServer tls;
    for (const char* groups : {"P-384:P-521:X25519", "P-521:P-256", "X25519"}) {
        TlsClient client(tls.server.url(), nullptr, groups);
        EXPECT_THAT(client.ping(), testing::StartsWith("HTTP/1.1 204")) << groups;
        EXPECT_THAT(client.group(), testing::AnyOf(NID_X25519, NID_X9_62_prime256v1)) << groups;
    }
}

// What the process holds now, in MB.
double resident_megabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;  // "VmRSS:  1234 kB"
    }
    return 0;
}

// Clients that send a hello and never finish the handshake, which the server answers and then waits on, hold the
// server's memory only up to a bound; a player who finishes at once is still served.
TEST(Http, HandshakesNeverFinishedHoldBoundedMemory) {
    const TlsServer tls({.header_time = 10min,  // so that none is closed for being late
                         .unfinished_handshakes = 32});
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    // The hello is made in memory and sent by hand, so that nothing ever reads the server's answer, however soon
    // it comes.
    const auto hello = [&](Raw& client) {
        SSL* tls = SSL_new(context);
        BIO* written = BIO_new(BIO_s_mem());
        SSL_set_bio(tls, BIO_new(BIO_s_mem()), written);
        EXPECT_EQ(SSL_get_error(tls, SSL_connect(tls)), SSL_ERROR_WANT_READ);
        char* bytes = nullptr;
        const long size = BIO_get_mem_data(written, &bytes);
        EXPECT_EQ(::send(client.socket(), bytes, size, MSG_NOSIGNAL), size);
        SSL_free(tls);  // the socket stays open, and the client holds nothing more
    };
    std::vector<std::unique_ptr<Raw>> clients;
    const auto send_hellos = [&](int count) {
        for (int i = 0; i < count; ++i) {
            clients.push_back(std::make_unique<Raw>(tls.server.url(), fmt::format("127.0.8.{}", 1 + i % 20)));
            hello(*clients.back());
        }
        // Each is answered, or closed, before its memory is counted.
        for (const auto& client : clients) {
            pollfd polled{client->socket(), POLLIN, 0};
            EXPECT_EQ(::poll(&polled, 1, std::chrono::milliseconds(kRoom).count()), 1);
        }
    };
    send_hellos(40);
    const double before = resident_megabytes();
    send_hellos(1000);  // some 40 MB without the bound
    EXPECT_LT(resident_megabytes() - before, 20);
    TlsClient player(tls.server.url(), nullptr);
    EXPECT_THAT(player.ping(), testing::StartsWith("HTTP/1.1 204"));
    SSL_CTX_free(context);
}

TEST(Http, OnlyVerifiedTlsLeavesTheMachine) {
    for (const char* url : {"http://127.0.0.1:1/", "http://localhost/", "http://[::1]:8/", "https://example.org/"}) {
        EXPECT_TRUE(is_private_enough(url)) << url;
    }
    for (const char* url : {"http://example.org/", "http://127.0.0.1.example.org/", "http://localhost@example.org/",
                            "file:///etc/passwd", "localhost", ""}) {
        EXPECT_EQ(fetch({url}).error, "only https may leave this machine") << url;
    }

    const TlsServer tls;
    EXPECT_EQ(fetch({tls.server.url() + kPingPath}).failure, HttpResponse::Failure::Unverified);
    EXPECT_EQ(fetch({tls.server.url() + kPingPath}, tls.tls.certificate).error, "");
}

// A request that waits for one of the client's connections counts its wait in its time limit.
TEST(Http, ARequestWaitingForAConnectionStillEndsOnTime) {
    // It takes connections and never answers them.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(::listen(silent, 16), 0);
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &size), 0);
    const std::string url = fmt::format("http://127.0.0.1:{}{}", ntohs(address.sin_port), kPingPath);

    HttpClient http({}, 1);
    std::optional<Clock::duration> waited;
    const auto started = Clock::now();
    http.send({url, {}, 60s}, [](const HttpResponse&) {});
    http.send({url, {}, 200ms}, [&](const HttpResponse& response) {
        EXPECT_EQ(response.failure, HttpResponse::Failure::Unanswered);
        waited = Clock::now() - started;
    });
    while (!waited && Clock::now() - started < kRoom) http.pump(10ms);
    EXPECT_LT(waited, kRoom);  // the first's limit is far beyond
    ::close(silent);
}

}  // namespace
}  // namespace backend
