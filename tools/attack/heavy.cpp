// One account stores as large a dataset as the backend takes and asks for it 256 times a batch, about 1 MB of
// answer, from many connections of a few addresses: connections that never read the answer, or that read it and
// ask again at once. Honest players, each from an address of its own, play beside them.
#include <poll.h>
#include <sys/socket.h>

#include <mutex>

#include "attack/attacks.h"
#include "attack/connection.h"
#include "backend/wire.h"
#include "engine/core/text.h"

namespace attack {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kLoadsPerBatch = 256;
// A connection that never reads gives up on its answer after this, and its place is taken by a new one; with a
// small receive window the server cannot hand the answer on in the meantime.
constexpr auto kPatience = 2s;
constexpr int kReceiveWindow = 4096;
// Each place opens again no sooner than this after its last connection opened, so that a refusal is no flood.
constexpr auto kLeastTurn = 100ms;

// What became of the batches that were sent.
struct Tally {
    int sent = 0;
    int answered = 0;
    int refused = 0;      // 503
    int other = 0;        // any other status
    int unanswered = 0;   // no status came
    int turned_away = 0;  // closed before the request was sent

    void count(std::string_view head) {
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
    void count(long status) { count(status == 0 ? std::string() : fmt::format("HTTP/1.1 {}", status)); }
    void add_to(Outcome& outcome) const {
        outcome.figure("attack batches sent", std::to_string(sent));
        outcome.figure("of them answered", std::to_string(answered));
        outcome.figure("of them refused 503", std::to_string(refused));
        outcome.figure("of them otherwise answered", std::to_string(other));
        outcome.figure("of them given no status", std::to_string(unanswered));
        outcome.figure("of them under way at the end", std::to_string(sent - answered - refused - other - unanswered));
        outcome.figure("connections turned away", std::to_string(turned_away));
    }
};

// Connections, `per_address` from each address, that send the batch and never read what comes back.
class Unread {
public:
    Unread(const Target& target, std::string request, const std::vector<std::string>& addresses, int per_address)
        : target_(target),
          request_(fmt::format("POST /batch HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                               "Content-Length: {}\r\n\r\n{}",
                               request.size(), request)) {
        for (const std::string& address : addresses) {
            for (int i = 0; i < per_address; ++i) places_.push_back({.address = address});
        }
    }
    Unread(const Unread&) = delete;

    void run_for(Clock::duration length) {
        for (const auto end = Clock::now() + length; Clock::now() < end;) {
            const auto now = Clock::now();
            std::vector<pollfd> polled;
            for (Place& place : places_) {
                if (!place.connection.open() && now >= place.next_open) open(place, now);
                const short wanted = POLLRDHUP | (place.sent < request_.size() ? POLLOUT : 0);
                polled.push_back({place.connection.socket(), place.connection.events(wanted), 0});
            }
            ::poll(polled.data(), polled.size(), 10);
            for (std::size_t i = 0; i < places_.size(); ++i) {
                turn(places_[i], places_[i].connection.happened(polled[i].revents), Clock::now());
            }
        }
    }

    const Tally& tally() const { return tally_; }

private:
    struct Place {
        std::string address;
        Connection connection;
        std::size_t sent = 0;
        Clock::time_point opened;
        Clock::time_point next_open;
    };

    void open(Place& place, Clock::time_point now) {
        place.connection = Connection(place.address, target_, kReceiveWindow);
        place.sent = 0;
        place.opened = now;
        place.next_open = now + kLeastTurn;
        if (!place.connection.open()) ++tally_.turned_away;
    }

    void turn(Place& place, short events, Clock::time_point now) {
        if (!place.connection.open()) return;
        const bool sent = place.sent == request_.size();
        if (events & (POLLERR | POLLHUP | POLLRDHUP)) return end(place, sent);
        if (!sent && (events & POLLOUT)) {
            const ssize_t size = place.connection.send(request_.data() + place.sent, request_.size() - place.sent);
            if (size < 0) return end(place, false);
            if (size > 0) place.sent += size;
            if (place.sent == request_.size()) ++tally_.sent;
        }
        if (sent && now - place.opened >= kPatience) end(place, true);
    }

    // Looks at the status line, without taking it, then drops the connection and what it holds.
    void end(Place& place, bool sent) {
        if (!sent) {
            ++tally_.turned_away;
        } else {
            char head[16] = {};
            const ssize_t size = place.connection.peek(head, sizeof head);
            tally_.count(std::string_view(head, size > 0 ? size : 0));
        }
        place.connection.close();
    }

    const Target& target_;
    std::string request_;
    std::vector<Place> places_;
    Tally tally_;
};

Outcome heavy_reads(Target& target, bool short_form, int addresses, int per_address, bool reading) {
    Outcome outcome;
    const auto length = short_form ? 3s : 15s;
    constexpr int kMostBatches = 10'000;  // of each reading connection

    Player hoarder = device_account(target, attacker_address(0));
    const std::size_t stored = store_largest(target, hoarder);
    outcome.require(stored > 0, "no dataset could be stored");
    const std::vector<backend::Call> loads(kLoadsPerBatch, {backend::call::kEvent, "LOAD_DATASET1", {}});
    const std::string request = batch_json(hoarder, loads);
    std::vector<std::string> sources;
    for (int i = 0; i < addresses; ++i) sources.push_back(attacker_address(i));

    Honest honest(target);
    Tally tally;
    std::size_t largest_reply = 0;
    if (reading) {
        std::mutex mutex;
        std::vector<std::thread> threads;
        for (int i = 0; i < addresses * per_address; ++i) {
            threads.emplace_back([&, source = sources[i % addresses], end = Clock::now() + length] {
                for (int batch = 0; batch < kMostBatches && Clock::now() < end; ++batch) {
                    const Posted posted = post(target.url() + backend::kBatchPath, request, source, 60s);
                    const std::scoped_lock lock(mutex);
                    ++tally.sent;
                    tally.count(posted.status);
                    largest_reply = std::max(largest_reply, posted.body.size());
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
    } else {
        Unread unread(target, request, sources, per_address);
        unread.run_for(length);
        tally = unread.tally();
    }
    honest.judge(outcome);

    outcome.figure("attacking addresses", std::to_string(addresses));
    outcome.figure("connections from each", std::to_string(per_address));
    outcome.figure("largest dataset stored bytes", std::to_string(stored));
    tally.add_to(outcome);
    if (reading) outcome.figure("largest reply bytes", std::to_string(largest_reply));
    return outcome;
}

}  // namespace

Outcome run_unread(Target& target, bool short_form) {
    return heavy_reads(target, short_form, 1, 64, false);
}

Outcome run_unread_pair(Target& target, bool short_form) {
    return heavy_reads(target, short_form, 2, 64, false);
}

Outcome run_unread_crowd(Target& target, bool short_form) {
    return heavy_reads(target, short_form, 32, 64, false);
}

Outcome run_reread(Target& target, bool short_form) {
    return heavy_reads(target, short_form, 1, 48, true);
}

}  // namespace attack
