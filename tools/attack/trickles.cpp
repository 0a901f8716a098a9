#include "attack/trickles.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/text.h"

namespace attack {
namespace {

// The first line of a batch that never ends: its body is far longer than what is ever sent.
constexpr char kRequestLine[] = "POST /batch HTTP/1.1\r\n";
constexpr char kRestOfRequest[] =
    "Host: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n{\"session\": \"";

sockaddr_in socket_address(const std::string& address, int port) {
    sockaddr_in socket_address{};
    socket_address.sin_family = AF_INET;
    socket_address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (inet_pton(AF_INET, address.c_str(), &socket_address.sin_addr) != 1) {
        throw std::runtime_error("not an address: " + address);
    }
    return socket_address;
}

}  // namespace

int connect_from(const std::string& source, const Target& target, int receive_window) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (socket < 0) throw std::runtime_error("out of sockets: raise the limit on open files");
    if (receive_window > 0) ::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receive_window, sizeof receive_window);
    const sockaddr_in from = socket_address(source, 0);
    const sockaddr_in to = socket_address("127.0.0.1", parse_int(target.url().substr(target.url().rfind(':') + 1)));
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0 ||
        (::connect(socket, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS)) {
        ::close(socket);
        return -1;
    }
    return socket;
}

Trickles::~Trickles() {
    for (const Trickle& trickle : open_) ::close(trickle.socket);
}

void Trickles::open(const std::string& address) {
    Trickle trickle{connect_from(address, target_), address, kRequestLine};
    if (++opened_ % 2 == 0) trickle.head += kRestOfRequest;
    if (trickle.socket < 0) {
        ++refused_;
        return;
    }
    open_.push_back(std::move(trickle));
}

void Trickles::turn() {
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

}  // namespace attack
