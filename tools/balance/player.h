#pragma once

#include <string_view>

#include "headless/headless_game.h"

// A sensible player who taps through the real screens: it never reads a rule, only what a player would see or
// know. Taps on what is not there are passed over, as a player would look for the next thing to do.
class Player {
public:
    explicit Player(HeadlessGame& game, bool trace = false) : game_(game), trace_(trace) {}

    // From an empty data folder through the tutorial, by the same input as a new player.
    void first_start();
    // From the title of a game that was played before.
    void start_again();

    // Closes whatever stands in the way: level-ups, guides, results and notices.
    void dismiss();
    // Closes every screen, back to the battle.
    void leave_screens();
    // Closes the dialogs over a screen, and leaves the screen open.
    void leave_dialogs();
    // One round of everything a player does between battles.
    void upkeep();

private:
    bool tap(std::string_view target);
    bool reachable(std::string_view target) const;
    void settle();
    void spend_stat_points();
    void look_after_gear();
    void fill_formations();
    void fill_formation();
    bool show_card(int card);
    void look_after_symbols();
    void upgrade_treasures();
    void move_on();
    void enter_a_dungeon();
    void claim_rewards();
    void spend_diamonds();

    HeadlessGame& game_;
    bool trace_;
    int next_stat_ = 0;
    Instant next_symbols_{};
};
