// Connections that would take honest players' places on a full server: many that ask and never read their answers,
// many that send nothing at all, connections that trickle from the players' own address, and thousands that only
// connect, while honest players go on playing.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "attack/attacks.h"
#include "attack/trickles.h"

namespace attack {
namespace {

using Clock = std::chrono::steady_clock;

// A server that holds few, and a crowd somewhat larger from a few addresses, each within its share.
constexpr int kFewConnections = 300;
constexpr int kCrowd = 330;
constexpr int kCrowdAddresses = 6;
constexpr int kReceiveWindow = 1024;

// Connections that each send `request` over and over, as much as the server takes, and read nothing; each that the
// server closes is followed by a new one from the same address.
class Crowd {
public:
    Crowd(const Target& target, std::string request, int copies)
        : target_(target), requests_(repeated(request, copies)) {}
    void open(const std::string& address) {
        Connection connection(address, target_, kReceiveWindow);
        ++opened_;
        if (connection.open()) members_.push_back({std::move(connection), address});
    }

    void turn() {
        std::vector<pollfd> polled;
        for (const Member& member : members_) {
            polled.push_back({member.connection.socket(), member.connection.events(POLLOUT | POLLRDHUP), 0});
        }
        ::poll(polled.data(), polled.size(), 0);
        std::vector<std::string> replace;
        std::erase_if(members_, [&, at = std::size_t{0}](Member& member) mutable {
            const short events = member.connection.happened(polled[at++].revents);
            bool over = events & (POLLERR | POLLHUP | POLLRDHUP);
            while (!over && (events & POLLOUT) && member.sent < requests_.size()) {
                const ssize_t sent =
                    member.connection.send(requests_.data() + member.sent, requests_.size() - member.sent);
                if (sent <= 0) {
                    over = sent < 0;
                    break;
                }
                member.sent += sent;
            }
            if (!over) return false;
            ++closed_;
            replace.push_back(member.address);
            return true;
        });
        for (const std::string& address : replace) open(address);
    }

    int opened() const { return opened_; }
    int closed() const { return closed_; }

private:
    struct Member {
        Connection connection;
        std::string address;
        std::size_t sent = 0;
    };

    static std::string repeated(const std::string& request, int copies) {
        std::string all;
        for (int i = 0; i < copies; ++i) all += request;
        return all;
    }

    const Target& target_;
    std::string requests_;
    std::vector<Member> members_;
    int opened_ = 0;
    int closed_ = 0;
};

// Players who each keep one connection, from an address of their own, and ping on it; the server closing it
// between two pings is a place taken from them.
class KeptPings {
public:
    KeptPings(const Target& target, int players) : target_(target) {
        for (int i = 0; i < players; ++i) connections_.emplace_back(address(i), target_);
    }

    void turn() {
        for (std::size_t i = 0; i < connections_.size(); ++i) {
            if (answered(connections_[i])) continue;
            ++taken_;
            connections_[i] = Connection(address(static_cast<int>(i)), target_);
        }
    }

    int taken() const { return taken_; }

private:
    static std::string address(int index) { return fmt::format("127.4.0.{}", index + 1); }

    // Whether the ping was answered on the connection as it stood, within the time the game gives a request.
    static bool answered(Connection& connection) {
        constexpr std::string_view kPing = "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        std::size_t sent = 0;
        std::string answer;
        for (const auto end = Clock::now() + 8s; Clock::now() < end && answer.find("\r\n\r\n") == answer.npos;) {
            const short wanted = sent < kPing.size() ? POLLOUT : POLLIN;
            pollfd polled{connection.socket(), connection.events(wanted), 0};
            if (::poll(&polled, 1, 100) <= 0) continue;
            const short events = connection.happened(polled.revents);
            if (events & (POLLERR | POLLHUP)) return false;
            if (sent < kPing.size()) {
                if (!(events & POLLOUT)) continue;
                const ssize_t size = connection.send(kPing.data() + sent, kPing.size() - sent);
                if (size < 0) return false;
                sent += size;
            } else if (events & POLLIN) {
                char buffer[512];
                const ssize_t size = connection.receive(buffer, sizeof buffer);
                if (size < 0) return false;
                answer.append(buffer, size);
            }
        }
        return answer.starts_with("HTTP/1.1 204");
    }

    const Target& target_;
    std::vector<Connection> connections_;
    int taken_ = 0;
};

// Fills a server that holds few with the crowd for `length`, turning every 100 ms, beside 20 honest players and 10
// who ping on connections that they keep.
Outcome fill(Target& target, bool short_form, const std::string& request, int copies) {
    target.restart({"--connections", std::to_string(kFewConnections)});
    const auto length = short_form ? 8s : 30s;
    Outcome outcome;
    Honest honest(target, 20);
    KeptPings kept(target, 10);
    Crowd crowd(target, request, copies);
    for (int i = 0; i < kCrowd; ++i) crowd.open(attacker_address(i % kCrowdAddresses));
    for (auto [end, turn] = std::pair(Clock::now() + length, 0); Clock::now() < end; ++turn) {
        std::this_thread::sleep_for(100ms);
        crowd.turn();
        if (turn % 10 == 0) kept.turn();
    }
    honest.judge(outcome);
    outcome.figure("connections opened", std::to_string(crowd.opened()));
    outcome.figure("of them closed by the server", std::to_string(crowd.closed()));
    outcome.figure("kept connections of players on addresses of their own closed", std::to_string(kept.taken()));
    outcome.require(kept.taken() == 0, "players on addresses of their own lost their kept connections");
    return outcome;
}

double megabytes_after(const Target& target, std::chrono::seconds wait) {
    std::this_thread::sleep_for(wait);
    return target.megabytes();
}

}  // namespace

Outcome run_unread_full(Target& target, bool short_form) {
    // Each is answered 404 without an account, and never read.
    return fill(target, short_form, "GET /x HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 999);
}

Outcome run_silent_full(Target& target, bool short_form) {
    return fill(target, short_form, "", 0);
}

Outcome run_shared_trickle(Target& target, bool short_form) {
    const std::string shared = "127.3.0.1";
    constexpr int kTricklers = 100;  // beyond the address's share, taken back as the server closes them
    const auto length = short_form ? 8s : 30s;
    Outcome outcome;
    Honest honest(target);
    // Players behind one address, as in a household or a school.
    Honest players(target, 20, [&](int) { return shared; });
    Trickles trickles(target, true);
    for (int i = 0; i < kTricklers; ++i) trickles.open(shared);
    for (const auto end = Clock::now() + length; Clock::now() < end;) {
        std::this_thread::sleep_for(1s);
        trickles.turn();
    }
    const Latency beside = players.stop();
    beside.add_to(outcome, "players behind the trickling address");
    outcome.require(beside.errors == 0, "players behind the trickling address met errors");
    require_quick(outcome, target, beside.p99 < kHonestP99, "players behind the trickling address waited too long");
    honest.judge(outcome);
    outcome.figure("trickling connections opened", std::to_string(trickles.opened()));
    outcome.figure("of them refused at once", std::to_string(trickles.refused()));
    return outcome;
}

Outcome run_unbegun(Target& target, bool short_form) {
    const int connections = short_form ? 3'000 : 9'000;
    constexpr int kAddresses = 200;  // within each address's share
    // What a connection that has sent nothing may cost the server, and what may stay once they have gone.
    constexpr double kMostKilobytesEach = 3;
    constexpr double kMostMegabytesLeft = 16;
    Outcome outcome;
    Honest honest(target, 20);
    const double before = megabytes_after(target, 1s);
    std::vector<int> sockets;
    for (int i = 0; i < connections; ++i) {
        const int socket = connect_from(attacker_address(i % kAddresses), target);
        if (socket >= 0) sockets.push_back(socket);
    }
    const double held = megabytes_after(target, 3s);
    for (const int socket : sockets) ::close(socket);
    const double after = megabytes_after(target, 3s);
    honest.judge(outcome);

    outcome.figure("connections that sent nothing", std::to_string(sockets.size()));
    outcome.figure("server megabytes before", fmt::format("{:.0f}", before));
    outcome.figure("while they were open", fmt::format("{:.0f}", held));
    outcome.figure("after they closed", fmt::format("{:.0f}", after));
    const double each = (held - before) * 1024 / std::max<std::size_t>(sockets.size(), 1);
    outcome.figure("kilobytes each", fmt::format("{:.1f}", each));
    outcome.require(each < kMostKilobytesEach, "a connection that sent nothing held too much");
    outcome.require(after - before < kMostMegabytesLeft, "the memory did not come back once they closed");
    return outcome;
}

Outcome run_kept(Target& target, bool short_form) {
    const int connections = short_form ? 2'000 : 6'000;
    constexpr int kAddresses = 200;  // within each address's share, and its handshakes at once
    // What a player's connection may cost the server between its requests, over TLS as over plain TCP: over TLS
    // OpenSSL's own state of the connection is some 20 KB. Once thousands of TLS connections have come and gone,
    // OpenSSL keeps some of what they used.
    constexpr double kMostKilobytesEach = 32;
    constexpr double kMostMegabytesLeft = 24;
    const std::string request = "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    Outcome outcome;
    Honest honest(target, 20);
    const double before = megabytes_after(target, 1s);
    struct Kept {
        Connection connection;
        std::size_t sent = 0;
        bool answered = false;
    };
    // They come a crowd at a time, one from each address, as players do, each crowd answered before the next.
    std::vector<Kept> kept;
    int answered = 0;
    const auto answer = [&](std::span<Kept> crowd) {
        for (const auto end = Clock::now() + 30s; Clock::now() < end;) {
            std::vector<pollfd> polled;
            for (const Kept& each : crowd) {
                const bool waits = !each.answered && each.connection.open();
                const short wanted = !waits ? 0 : (each.sent < request.size() ? POLLOUT : POLLIN);
                polled.push_back({each.connection.socket(), each.connection.events(wanted), 0});
            }
            if (std::ranges::none_of(polled, [](const pollfd& each) { return each.events != 0; })) return;
            ::poll(polled.data(), polled.size(), 10);
            for (std::size_t i = 0; i < crowd.size(); ++i) {
                Kept& each = crowd[i];
                if (polled[i].events == 0) continue;
                const short events = each.connection.happened(polled[i].revents);
                if (events & (POLLERR | POLLHUP)) {
                    each.connection.close();
                    continue;
                }
                if ((events & POLLOUT) && each.sent < request.size()) {
                    const ssize_t sent = each.connection.send(request.data() + each.sent, request.size() - each.sent);
                    if (sent < 0) each.connection.close();
                    if (sent > 0) each.sent += sent;
                }
                if (events & POLLIN) {
                    char head[64] = {};
                    const ssize_t size = each.connection.receive(head, sizeof head);
                    if (size < 0) each.connection.close();
                    if (size > 0 && std::string_view(head, size).starts_with("HTTP/1.1 204")) {
                        each.answered = true;
                        ++answered;
                    }
                }
            }
        }
    };
    kept.reserve(connections);
    while (static_cast<int>(kept.size()) < connections) {
        const std::size_t first = kept.size();
        for (int i = 0; i < kAddresses && static_cast<int>(kept.size()) < connections; ++i) {
            kept.push_back({Connection(attacker_address(i), target)});
        }
        answer(std::span(kept).subspan(first));
    }
    const double held = megabytes_after(target, 3s);
    const auto still_open = std::ranges::count_if(kept, [](const Kept& each) {
        pollfd polled{each.connection.socket(), POLLRDHUP, 0};
        return each.connection.open() && ::poll(&polled, 1, 0) == 0;
    });
    kept.clear();
    const double after = megabytes_after(target, 3s);
    honest.judge(outcome);

    outcome.figure("connections answered", std::to_string(answered));
    outcome.figure("of them kept by the server", std::to_string(still_open));
    outcome.figure("server megabytes before", fmt::format("{:.0f}", before));
    outcome.figure("while they were kept", fmt::format("{:.0f}", held));
    outcome.figure("after they closed", fmt::format("{:.0f}", after));
    const double each = (held - before) * 1024 / std::max(answered, 1);
    outcome.figure("kilobytes each", fmt::format("{:.1f}", each));
    outcome.require(answered == connections, "connections within every share were not answered");
    outcome.require(still_open == answered, "the server closed kept connections that were within every share");
    outcome.require(each < kMostKilobytesEach, "a kept connection held too much between its requests");
    outcome.require(after - before < kMostMegabytesLeft, "the memory did not come back once they closed");
    return outcome;
}

}  // namespace attack
