#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "headless/headless_game.h"

// One line of a playtest script. docs/playtest.md has the language.
struct Command {
    struct Word {
        std::string text;
        bool quoted = false;
    };

    std::string place;  // file, line number and line, for messages
    std::vector<Word> words;

    const std::string& verb() const { return words.front().text; }
};

// With its includes, which are found from `folder`, put in their places.
std::vector<Command> parse_script(std::string_view text, const std::string& name, const std::filesystem::path& folder);

// Any command but `restart`, which is for whoever owns the game. A failure throws, with the line and what was on
// screen.
void run_command(HeadlessGame& game, const Command& command);

// Random taps, holds and drags on whatever is reachable, but for the buttons named quit and log_out.
void run_monkey(HeadlessGame& game, int inputs);

// Taps the ways out (close, back, cancel, no, ok and their kin) until the main screen can be reached; throws if it
// cannot be.
void return_home(HeadlessGame& game);
