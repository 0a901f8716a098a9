#include "attack/attacks.h"

namespace attack {

Outcome run_baseline(Target& target, bool short_form) {
    Outcome outcome;
    const double idle = target.megabytes();
    Honest honest(target);
    std::this_thread::sleep_for(short_form ? 2s : 10s);
    const Latency latency = honest.stop();
    latency.add_to(outcome, "honest");
    outcome.figure("server MB idle", fmt::format("{:.1f}", idle));
    outcome.figure("server MB after", fmt::format("{:.1f}", target.megabytes()));
    outcome.require(latency.errors == 0, "an honest request failed");
    outcome.require(latency.p99 < 50, "honest players waited");
    return outcome;
}

}  // namespace attack
