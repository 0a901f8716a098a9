// Connections that each send a body of the largest size less its last byte, from a few addresses, and then hold
// it open, while honest players go on playing.
#include <poll.h>
#include <sys/socket.h>

#include "attack/attacks.h"
#include "attack/connection.h"

namespace attack {
namespace {

using Clock = std::chrono::steady_clock;

struct Held {
    Connection connection;
    std::size_t sent = 0;  // of the head and the body
};

}  // namespace

Outcome run_bodies(Target& target, bool short_form) {
    const int addresses = short_form ? 8 : 32;
    const int per_address = short_form ? 16 : 64;
    const auto length = short_form ? 6s : 20s;
    const std::string request = fmt::format(
                                    "POST /batch HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                                    "Content-Length: {}\r\n\r\n",
                                    backend::kMaxBodyBytes) +
                                std::string(backend::kMaxBodyBytes - 1, ' ');
    Outcome outcome;

    Honest honest(target);
    std::vector<Held> held;
    int turned_away = 0;
    for (int i = 0; i < addresses * per_address; ++i) {
        Connection connection(attacker_address(i % addresses), target);
        if (!connection.open()) {
            ++turned_away;
        } else {
            held.push_back({std::move(connection)});
        }
    }
    const int connections = static_cast<int>(held.size());
    int refused = 0;
    int closed = 0;
    for (const auto end = Clock::now() + length; Clock::now() < end;) {
        std::vector<pollfd> polled;
        for (const Held& one : held)
            polled.push_back({one.connection.socket(), one.connection.events(POLLIN | POLLOUT), 0});
        ::poll(polled.data(), polled.size(), 10);
        std::erase_if(held, [&, at = std::size_t{0}](Held& one) mutable {
            const short events = one.connection.happened(polled[at++].revents);
            if (events & (POLLIN | POLLERR | POLLHUP)) {
                char answer[16] = {};
                const ssize_t size = one.connection.receive(answer, sizeof answer - 1);
                // Over TLS what came may have been the handshake's own.
                if (size != 0 || (events & (POLLERR | POLLHUP))) {
                    (size > 0 && std::string_view(answer).starts_with("HTTP/1.1 503") ? refused : closed) += 1;
                    return true;
                }
            }
            if ((events & POLLOUT) && one.sent < request.size()) {
                const std::size_t part = std::min<std::size_t>(64 << 10, request.size() - one.sent);
                const ssize_t sent = one.connection.send(request.data() + one.sent, part);
                if (sent > 0) one.sent += sent;
            }
            return false;
        });
    }
    const auto whole = std::ranges::count_if(held, [&](const Held& one) { return one.sent == request.size(); });
    const double megabytes = target.megabytes();
    held.clear();
    honest.judge(outcome);

    outcome.figure("connections", std::to_string(connections));
    outcome.figure("of them refused at once", std::to_string(turned_away));
    outcome.figure("answered 503, past their address's share", std::to_string(refused));
    outcome.figure("closed by the server otherwise", std::to_string(closed));
    outcome.figure("holding all but the last byte at the end", std::to_string(whole));
    outcome.figure("server MB at the end", fmt::format("{:.1f}", megabytes));
    return outcome;
}

}  // namespace attack
