// Connections that send a request a byte at a time, from many addresses, so that each holds the server as long as
// it lets them, while honest players go on playing.
#include "attack/attacks.h"
#include "attack/trickles.h"

namespace attack {
namespace {

using Clock = std::chrono::steady_clock;

// The ones that crowd into one address, beyond what a household or a café would open.
constexpr int kCrowd = 100;
constexpr int kCrowdAddress = -1;  // 127.0.0.2, which the others leave alone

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
