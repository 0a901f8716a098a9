// Requests sent a byte at a time, over TLS when the target speaks it.
#pragma once

#include <string>
#include <vector>

#include "attack/connection.h"

namespace attack {

// Connections that each send the start of a request at once, then one byte a turn.
class Trickles {
public:
    // `replace`: each that the server closes is followed by a new one from the same address.
    Trickles(const Target& target, bool replace) : target_(target), replace_(replace) {}
    Trickles(const Trickles&) = delete;
    ~Trickles();

    // One from `address`, which sends the request line and then trickles its headers; every other one sends the
    // headers too, and trickles its body.
    void open(const std::string& address);
    // Sends the next byte on each.
    void turn();

    int opened() const { return opened_; }
    int refused() const { return refused_; }
    int closed() const { return closed_; }
    int open_now() const { return static_cast<int>(open_.size()); }

private:
    struct Trickle {
        Connection connection;
        std::string address;
        std::string head;  // sent at once; then one byte a turn
        bool started = false;
    };

    const Target& target_;
    bool replace_;
    std::vector<Trickle> open_;
    int opened_ = 0;
    int refused_ = 0;
    int closed_ = 0;
};

}  // namespace attack
