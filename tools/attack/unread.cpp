#include "attack/unread.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "attack/trickles.h"

namespace attack {
namespace {

using Clock = std::chrono::steady_clock;

// A connection that never reads gives up on its answer after this, and its place is taken by a new one; with a
// small receive window the server cannot hand the answer on in the meantime.
constexpr auto kPatience = 2s;
constexpr int kReceiveWindow = 4096;
// Each place opens again no sooner than this after its last connection opened, so that a refusal is no flood.
constexpr auto kLeastTurn = 100ms;

}  // namespace

void Tally::count(std::string_view head) {
    if (head.starts_with("HTTP/1.1 200")) {
        ++answered;
    } else if (head.starts_with("HTTP/1.1 503")) {
        ++refused;
    } else if (head.starts_with("HTTP/1.1 ")) {
        ++other;
    } else {
        ++unanswered;
    }
}

void Tally::count(long status) {
    count(status == 0 ? std::string() : fmt::format("HTTP/1.1 {}", status));
}

void Tally::add_to(Outcome& outcome) const {
    outcome.figure("attack batches sent", std::to_string(sent));
    outcome.figure("of them answered", std::to_string(answered));
    outcome.figure("of them refused 503", std::to_string(refused));
    outcome.figure("of them otherwise answered", std::to_string(other));
    outcome.figure("of them given no status", std::to_string(unanswered));
    outcome.figure("of them under way at the end", std::to_string(sent - answered - refused - other - unanswered));
    outcome.figure("connections turned away", std::to_string(turned_away));
}

Unread::Unread(const Target& target, const std::vector<std::string>& batches, const std::vector<std::string>& addresses,
               int per_address)
    : target_(target) {
    for (const std::string& batch : batches) {
        requests_.push_back(
            fmt::format("POST /batch HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                        "Content-Length: {}\r\n\r\n{}",
                        batch.size(), batch));
    }
    for (const std::string& address : addresses) {
        for (int i = 0; i < per_address; ++i) {
            places_.push_back({.address = address, .request = &requests_[places_.size() % requests_.size()]});
        }
    }
}

Unread::~Unread() {
    for (const Place& place : places_) {
        if (place.socket >= 0) ::close(place.socket);
    }
}

void Unread::run_for(Clock::duration length) {
    for (const auto end = Clock::now() + length; Clock::now() < end;) {
        const auto now = Clock::now();
        std::vector<pollfd> polled;
        for (Place& place : places_) {
            if (place.socket < 0 && now >= place.next_open) open(place, now);
            const short wanted = POLLRDHUP | (place.sent < place.request->size() ? POLLOUT : 0);
            polled.push_back({place.socket, wanted, 0});
        }
        ::poll(polled.data(), polled.size(), 10);
        for (std::size_t i = 0; i < places_.size(); ++i) turn(places_[i], polled[i].revents, Clock::now());
    }
}

void Unread::open(Place& place, Clock::time_point now) {
    place.socket = connect_from(place.address, target_, kReceiveWindow);
    place.sent = 0;
    place.opened = now;
    place.next_open = now + kLeastTurn;
    if (place.socket < 0) ++tally_.turned_away;
}

void Unread::turn(Place& place, short events, Clock::time_point now) {
    if (place.socket < 0) return;
    const std::string& request = *place.request;
    const bool sent = place.sent == request.size();
    if (events & (POLLERR | POLLHUP | POLLRDHUP)) return end(place, sent);
    if (!sent && (events & POLLOUT)) {
        const ssize_t size =
            ::send(place.socket, request.data() + place.sent, request.size() - place.sent, MSG_NOSIGNAL);
        if (size < 0 && errno != EAGAIN) return end(place, false);
        if (size > 0) place.sent += size;
        if (place.sent == request.size()) ++tally_.sent;
    }
    if (sent && now - place.opened >= kPatience) end(place, true);
}

// Looks at the status line, without taking it, then drops the connection and what it holds.
void Unread::end(Place& place, bool sent) {
    if (!sent) {
        ++tally_.turned_away;
    } else {
        char head[16] = {};
        const ssize_t size = ::recv(place.socket, head, sizeof head, MSG_PEEK | MSG_DONTWAIT);
        tally_.count(std::string_view(head, size > 0 ? size : 0));
    }
    ::close(std::exchange(place.socket, -1));
}

}  // namespace attack
