#pragma once

#include <array>
#include <set>
#include <string_view>
#include <vector>

#include "headless/headless_game.h"
#include "units/model/hero_rules.h"

// A sensible player who taps through the real screens: it never reads a rule, only what a player would see or
// know. Taps on what is not there are passed over, as a player would look for the next thing to do.
class Player {
public:
    explicit Player(HeadlessGame& game, bool trace = false) : game_(&game), trace_(trace) {}
    // Goes on in another game of the same data folder, remembering what it knew.
    void play_on(HeadlessGame& game) { game_ = &game; }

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
    // Fields the best mercenaries and the chosen traps on all four maps.
    void fill_formations();
    // The road traps that the formations field from now on, one of each kind.
    void field_traps(std::vector<int> kinds) { traps_ = std::move(kinds); }
    // Puts these skills into their slots on the hero screen.
    void slot_skills(const std::array<HERO_SKILL, kHeroSkillSlotCount>& skills);

private:
    bool tap(std::string_view target);
    bool reachable(std::string_view target) const;
    void settle();
    void spend_stat_points();
    void open_boxes();
    void look_after_gear();
    // The position in the bag of the piece of this kind that enhancing is for, or -1.
    int gear_to_enhance(int kind);
    void craft_an_accessory();
    void give_to_the_collection();
    void take_the_trial();
    void look_after_runes();
    void engrave_worn_gear();
    void fill_formation(int map);
    bool show_card(int card, std::string_view palette);
    void look_after_symbols();
    void upgrade_treasures();
    void move_on();
    void enter_a_dungeon();
    void buy_a_ticket(int tower);
    void claim_rewards();
    void play_the_events();
    void spend_diamonds();

    HeadlessGame* game_;
    bool trace_;
    int next_stat_ = 0;
    Instant next_symbols_{};
    Instant next_runes_{};
    Instant next_events_{};
    // What the collection book has already refused, by the book's own index.
    std::set<int> collected_;
    // The floor that each tower stood at when a ticket was last bought for it: another waits for a floor won.
    std::array<int, 2> floor_at_purchase_ = {-1, -1};
    std::vector<int> traps_ = {0};
};
