// Trickling connections from many addresses, each address up to its share, until the server holds as many
// connections as it may, while honest players go on playing and each of their requests needs a connection of its
// own.
#include "attack/attacks.h"
#include "attack/trickles.h"

namespace attack {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPerAddress = 64;

}  // namespace

Outcome run_full(Target& target, bool short_form) {
    // The short form fills a server that holds fewer.
    const int connections = short_form ? 1'000 : 10'000;
    if (short_form) target.restart({"--connections", std::to_string(connections)});
    const int addresses = (connections + kPerAddress - 1) / kPerAddress + 4;
    const auto length = short_form ? 8s : 30s;
    Outcome outcome;

    Honest honest(target);
    Trickles trickles(target, true);
    for (int i = 0; i < addresses * kPerAddress; ++i) trickles.open(attacker_address(i % addresses));
    for (const auto end = Clock::now() + length; Clock::now() < end;) {
        std::this_thread::sleep_for(1s);
        trickles.turn();
    }
    const int open = trickles.open_now();
    honest.judge(outcome);

    outcome.figure("trickling connections opened", std::to_string(trickles.opened()));
    outcome.figure("of them refused at once", std::to_string(trickles.refused()));
    outcome.figure("of them closed by the server later", std::to_string(trickles.closed()));
    outcome.figure("open at the end", std::to_string(open));
    return outcome;
}

}  // namespace attack
