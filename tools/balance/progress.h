#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// One look at the player's state, as the progress file holds it.
struct Sample {
    double hours = 0;  // played, since the first start
    int chapter = 0;   // from 1
    std::int64_t stage = 0, best = 0;
    std::int64_t level = 0, attack = 0;
    std::int64_t gold = 0, diamonds = 0, ore = 0, rune_pieces = 0;
    int boss_floor = 0, labyrinth_floor = 0;
    int mercenaries = 0, traps = 0, gear = 0;
    int failures = 0;
    int mines_entered = 0, mines_won = 0;  // counted by the run, as failures are
    // Beside attack, what the hero's damage rests on: a fall in either can undo a wall that attack alone hides.
    double skill_damage = 0, interval = 0;  // a fraction, and seconds between normal attacks

    // Stages cleared through all the chapters, the one measure of how far a player has come.
    std::int64_t progress() const;

    static Sample now(double hours, int failures);
};

std::string progress_header();
std::string progress_line(const Sample& sample);
// The samples of a progress file; none when it does not exist.
std::vector<Sample> read_progress(const std::filesystem::path& file);

// A picture of runs side by side: progress and level against hours played.
void write_plot(const std::filesystem::path& picture, const std::vector<std::vector<Sample>>& runs,
                const std::vector<std::string>& names);
