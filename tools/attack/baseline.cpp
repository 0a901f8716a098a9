#include "attack/attacks.h"

namespace attack {

Outcome run_baseline(Target& target, bool short_form) {
    Outcome outcome;
    const double idle = target.megabytes();
    Honest honest(target);
    std::this_thread::sleep_for(short_form ? 2s : 10s);
    honest.judge(outcome);
    outcome.figure("server MB idle", fmt::format("{:.1f}", idle));
    outcome.figure("server MB after", fmt::format("{:.1f}", target.megabytes()));
    return outcome;
}

}  // namespace attack
