#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/core/date_time.h"

// What each mercenary, trap and hero skill is worth where a saved run stands: the run's own stage is played again
// and again for a while, once as the run left it and once with one piece swapped in or out, each time on a copy
// of the data folder, which stays as it was. Prints a line a trial.
struct Trials {
    std::filesystem::path data;
    Instant now;  // the saved run's time
    std::uint64_t seed = 1;
    double minutes = 20;  // of play, each trial
};

void play_trials(const Trials& trials);
