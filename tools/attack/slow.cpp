// Connections that send a request a byte at a time, from many addresses, so that each holds the server as long as
// it lets them, while honest players go on playing.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "attack/attacks.h"
#include "engine/core/text.h"

namespace attack {
namespace {

using Clock = std::chrono::steady_clock;

// The first line of a batch that never ends: its body is far longer than what is ever sent.
constexpr char kRequestLine[] = "POST /batch HTTP/1.1\r\n";
constexpr char kRestOfRequest[] =
    "Host: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n{\"session\": \"";
// The ones that crowd into one address, beyond what a household or a café would open.
constexpr int kCrowd = 100;
constexpr int kCrowdAddress = -1;  // 127.0.0.2, which the others leave alone

struct Trickle {
    int socket = -1;
    std::string address;
    std::string head;  // sent at once; then one byte a turn
    bool started = false;
};

class Trickles {
public:
    // `replace`: each that the server closes is followed by a new one from the same address.
    Trickles(const Target& target, bool replace)
        : port_(parse_int(target.url().substr(target.url().rfind(':') + 1))), replace_(replace) {}
    Trickles(const Trickles&) = delete;
    ~Trickles() {
        for (const Trickle& trickle : open_) ::close(trickle.socket);
    }

    // One from `address`, which sends the request line and then trickles its headers; every other one sends the
    // headers too, and trickles its body.
    void open(const std::string& address) {
        Trickle trickle{::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0), address, kRequestLine};
        if (trickle.socket < 0) throw std::runtime_error("out of sockets: raise the limit on open files");
        if (++opened_ % 2 == 0) trickle.head += kRestOfRequest;
        const sockaddr_in from = socket_address(address, 0);
        const sockaddr_in to = socket_address("127.0.0.1", port_);
        if (::bind(trickle.socket, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0 ||
            (::connect(trickle.socket, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0 &&
             errno != EINPROGRESS)) {
            ::close(trickle.socket);
            ++refused_;
            return;
        }
        open_.push_back(std::move(trickle));
    }

    // Sends the next byte on each.
    void turn() {
        std::vector<pollfd> polled;
        for (const Trickle& trickle : open_) polled.push_back({trickle.socket, POLLIN | POLLOUT, 0});
        ::poll(polled.data(), polled.size(), 0);
        std::vector<std::string> replace;
        std::erase_if(open_, [&, at = std::size_t{0}](Trickle& trickle) mutable {
            const short events = polled[at++].revents;
            const bool over = events & (POLLIN | POLLERR | POLLHUP);
            if (!over && !(events & POLLOUT)) return false;  // still connecting
            if (!over) {
                const std::string_view next = trickle.started ? std::string_view("A") : trickle.head;
                if (::send(trickle.socket, next.data(), next.size(), MSG_NOSIGNAL) > 0) {
                    trickle.started = true;
                    return false;
                }
            }
            // Closed before it could send a byte: turned away rather than timed out.
            (trickle.started ? closed_ : refused_) += 1;
            ::close(trickle.socket);
            if (replace_) replace.push_back(trickle.address);
            return true;
        });
        for (const std::string& address : replace) open(address);
    }

    int opened() const { return opened_; }
    int refused() const { return refused_; }
    int closed() const { return closed_; }

private:
    int port_;
    bool replace_;
    std::vector<Trickle> open_;
    int opened_ = 0;
    int refused_ = 0;
    int closed_ = 0;
};

}  // namespace

Outcome run_slow(Target& target, bool short_form) {
    const int connections = short_form ? 200 : 1000;
    const auto length = short_form ? 12s : 30s;
    Outcome outcome;

    Trickles crowd(target, false);
    Trickles trickles(target, true);
    Honest honest(target);
    for (int i = 0; i < kCrowd; ++i) crowd.open(attacker_address(kCrowdAddress));
    // 127.0.0.3 to 127.0.0.254, a few each.
    for (int i = 0; i < connections; ++i) trickles.open(attacker_address(i % 252));

    for (const auto end = Clock::now() + length; Clock::now() < end;) {
        std::this_thread::sleep_for(1s);
        crowd.turn();
        trickles.turn();
    }
    honest.judge(outcome);

    outcome.figure("trickling connections opened", std::to_string(trickles.opened()));
    outcome.figure("of them refused at once", std::to_string(trickles.refused()));
    outcome.figure("of them closed by the server later", std::to_string(trickles.closed()));
    outcome.figure("crowd from one address", std::to_string(kCrowd));
    outcome.figure("of them refused at once", std::to_string(crowd.refused()));
    return outcome;
}

}  // namespace attack
