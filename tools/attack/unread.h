// Connections that send a batch and never read what comes back, with a small receive window, so that the server
// cannot hand the answer on; each gives up after a while and its place opens again.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "attack/target.h"

namespace attack {

// What became of the batches that were sent.
struct Tally {
    int sent = 0;
    int answered = 0;
    int refused = 0;      // 503
    int other = 0;        // any other status
    int unanswered = 0;   // no status came
    int turned_away = 0;  // closed before the request was sent

    void count(std::string_view head);
    void count(long status);
    void add_to(Outcome& outcome) const;
};

// `per_address` places from each address; place `n` sends the `n`th of the batches, taken in turn.
class Unread {
public:
    Unread(const Target& target, const std::vector<std::string>& batches, const std::vector<std::string>& addresses,
           int per_address);
    Unread(const Unread&) = delete;
    ~Unread();

    void run_for(std::chrono::steady_clock::duration length);
    const Tally& tally() const { return tally_; }

private:
    struct Place {
        std::string address;
        const std::string* request = nullptr;
        int socket = -1;
        std::size_t sent = 0;
        std::chrono::steady_clock::time_point opened;
        std::chrono::steady_clock::time_point next_open;
    };

    void open(Place& place, std::chrono::steady_clock::time_point now);
    void turn(Place& place, short events, std::chrono::steady_clock::time_point now);
    void end(Place& place, bool sent);

    const Target& target_;
    std::vector<std::string> requests_;
    std::vector<Place> places_;
    Tally tally_;
};

}  // namespace attack
