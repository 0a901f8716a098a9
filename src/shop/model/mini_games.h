#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "equipment/model/item_types.h"
#include "frame/model/save_data.h"
#include "shop/model/cooldown.h"
#include "shop/model/payout.h"

// The four events that are played for a video.

// The values of SaveModel::m_IsAdsRewardCheck.
enum class VideoEvent { Roulette, BoardGame, Destiny, Donation };

// A square of the board, a slice of the wheel or a prize of the destiny dice.
Payout event_prize(const Table& prizes, int row);

inline constexpr int kDieFaces = 6;
int roll_die();

namespace board_game {

inline const Cooldown kCooldown{SaveModel::s_Event_BlueMarvelPrevTime, std::chrono::minutes(480)};

void count_throw(DateTime now);
void pay(const Payout& square);

}  // namespace board_game

namespace roulette {

inline constexpr int m_GoRouletteTickeCount = 5;

bool ready();
void count_spin();
// The kind of a slice that pays one of the stat runes.
std::optional<Rune> stat_rune_of(REWARD_NAME kind);

// The wheel slows down by the frame and not by the second, so a spin always takes 339 to 408 frames.
struct Spin {
    float force;  // degrees a second
    float since_tick = 0;

    static Spin push();
    bool turning() const;
    // One frame's loss of force. True when the flapper ticks.
    bool slow_down();
};

}  // namespace roulette

namespace destiny {

inline constexpr int kSlots = 6;
inline constexpr int kPrizeRows = 9;
inline const Cooldown kCooldown{SaveModel::s_Event_DestinyPrevTime, std::chrono::minutes(360)};

struct Combination {
    int face;
    int dice;  // at least so many must show the face
};
// By prize row, best first.
inline constexpr std::array<Combination, kPrizeRows> kCombinations = {
    {{1, 4}, {2, 4}, {3, 4}, {4, 3}, {5, 3}, {6, 3}, {1, 2}, {2, 2}, {3, 2}}};

// The best prize row that the faces earn.
std::optional<int> prize_row(std::span<const int> faces);
// Four of a kind also pay the row of their pair.
std::vector<int> paid_rows(int prize_row);

void count_play(DateTime now);
void pay(const Payout& prize);
std::string prize_label(const Payout& prize);  // "[골드 50000]"
std::string prize_message(const Payout& prize);

}  // namespace destiny

namespace donation {

// Box 0 is the donation itself; every donation fills the other four by a step.
inline constexpr int kBoxes = 5;
inline constexpr std::array<int, kBoxes> m_DonateBoxMaxCountList = {30, 5, 10, 20, 30};
inline const Cooldown kCooldown{SaveModel::s_Donate_PrevTime, std::chrono::minutes(SaveModel::s_DonateDelayMinute)};

Goal goal(int box);
std::vector<Payout> gifts(int box);
bool finished();

// Both are false, and change nothing, when there is nothing to give.
bool donate(DateTime now);
bool claim(int box);

}  // namespace donation
