/*
 * Holds the rules of the four events and books their results in the save model. Both dice games go
 * through count_dice_game(), which earns the tickets that a roulette spin uses up, and all three
 * count towards the festival's event mission. Counting a play and paying its prize are separate
 * calls there, whereas donate() and claim() check, pay and count in one go.
 */
#include "shop/model/mini_games.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/random.h"
#include "shop/model/festival.h"

using enum REWARD_NAME;

Payout event_prize(const Table& prizes, int row) {
    enum class PrizeCol { RewardCode };
    return payout_in(row_of(prizes, row), PrizeCol::RewardCode);
}

int roll_die() {
    return random_int(1, kDieFaces + 1);
}

namespace {

void count_dice_game(int& usage_counter, const Cooldown& cooldown, DateTime now) {
    ++usage_counter;
    ++SaveModel::s_RouletteTicket;
    SaveModel::AddChuSeokProgress(festival::kEventPlays);
    cooldown.start(now);
}

}  // namespace

namespace board_game {

void count_throw(DateTime now) {
    count_dice_game(SaveModel::s_BigData_Event_BlueMarvelCount, kCooldown, now);
}

void pay(const Payout& square) {
    grant_if_among(std::array{GOLD, DIAMOND, IRON, HERO_COIN, RUNE_PIECE, CHAR_COIN, SCROLL}, square);
}

}  // namespace board_game

namespace roulette {

bool ready() {
    return SaveModel::s_RouletteTicket >= m_GoRouletteTickeCount;
}

// Takes the tickets without a check, so ready() has to be asked first.
void count_spin() {
    ++SaveModel::s_BigData_Event_RolleteCount;
    SaveModel::s_RouletteTicket -= m_GoRouletteTickeCount;
    SaveModel::AddChuSeokProgress(festival::kEventPlays);
}

// Relies on the seven rune rewards being consecutive and in the same order as the first seven
// values of Rune.
std::optional<Rune> stat_rune_of(REWARD_NAME kind) {
    if (kind < RUNE_R1 || kind > RUNE_R7) return std::nullopt;
    return static_cast<Rune>(index_of(kind) - index_of(RUNE_R1));
}

Spin Spin::push() {
    return {random_float(300, 600)};
}

bool Spin::turning() const {
    return force >= 10;
}

// Force drops by 1 percent a frame, and since_tick adds up the loss until it reaches 10. From 300
// the first four frames add 2.97, 2.94, 2.91 and 2.88, so the fourth one ticks. The ticks grow
// rarer as the wheel slows.
bool Spin::slow_down() {
    constexpr float kDecay = 0.01f;
    constexpr float kLossPerTick = 10;
    force -= force * kDecay;
    since_tick += force * kDecay;
    if (since_tick < kLossPerTick) return false;
    since_tick = 0;
    return true;
}

}  // namespace roulette

namespace destiny {

namespace {

struct Wording {
    const char* label;
    const char* word;
};

// By REWARD_NAME. These are also the kinds that the dice pay.
constexpr std::array<Wording, 7> kWordings = {{
    {"골드", "골드"},
    {"다이아", "다이아"},
    {"철광석", "철광석"},
    {"장비뽑기권", "장비뽑기권"},
    {"룬의파편", "룬의파편"},
    {"전용장비뽑기권", "전용장비 뽑기권"},
    {"행운코인", "행운코인"},
}};

// Also guards the lookups in kWordings, which has entries for these kinds alone.
bool is_paid(const Payout& prize) {
    return prize.kind >= GOLD && prize.kind <= LUCKY_COIN;
}

}  // namespace

// The first match wins, so the order of kCombinations decides: four twos and two ones give row 1,
// not row 6.
std::optional<int> prize_row(std::span<const int> faces) {
    for (int row = 0; row < kPrizeRows; ++row) {
        if (std::ranges::count(faces, kCombinations[row].face) >= kCombinations[row].dice) return row;
    }
    return std::nullopt;
}

std::vector<int> paid_rows(int prize_row) {
    std::vector<int> rows;
    // Starts at the row won, so a pair cannot reach up to the four of a kind. Row 0 yields rows 0
    // and 6, while row 6 yields only itself.
    for (int row = prize_row; row < kPrizeRows; ++row) {
        if (kCombinations[row].face == kCombinations[prize_row].face) rows.push_back(row);
    }
    return rows;
}

void count_play(DateTime now) {
    count_dice_game(SaveModel::s_BigData_Event_DestinyCount, kCooldown, now);
}

void pay(const Payout& prize) {
    if (is_paid(prize)) grant(prize);
}

std::string prize_label(const Payout& prize) {
    return is_paid(prize) ? fmt::format("[{} {}]", kWordings[index_of(prize.kind)].label, prize.amount) : "";
}

std::string prize_message(const Payout& prize) {
    if (!is_paid(prize)) return "";
    return fmt::format("{} {}개를 획득하였습니다.", kWordings[index_of(prize.kind)].word, prize.amount);
}

}  // namespace destiny

namespace donation {

constexpr int kClaimed = -1;

Goal goal(int box) {
    const int count = SaveModel::s_DonateVal.at(box);
    return Goal::capped(count, m_DonateBoxMaxCountList[box], count == kClaimed);
}

std::vector<Payout> gifts(int box) {
    static const std::array<std::vector<Payout>, kBoxes> kGifts = {{
        {{GOLD, 50'000}},
        {{POTION, 100}},
        {{HERO_COIN, 3}},
        {{GOLD, 2'000'000}},
        {{VIPMEDAL, 3}, {DIAMOND, 1'500}},
    }};
    return kGifts.at(box);
}

bool finished() {
    return SaveModel::s_DonateVal[0] >= m_DonateBoxMaxCountList[0];
}

bool donate(DateTime now) {
    if (finished()) return false;
    kCooldown.start(now);
    std::ranges::for_each(gifts(0), grant);
    for (int box = 0; box < kBoxes; ++box) {
        // Full boxes stay as they are until claimed. Claimed ones must be skipped too, or the step
        // would lift -1 to 0 and the box would fill a second time.
        if (goal(box).state == ClaimState::InProgress) ++SaveModel::s_DonateVal[box];
    }
    return true;
}

bool claim(int box) {
    if (!goal(box).claimable()) return false;
    std::ranges::for_each(gifts(box), grant);
    SaveModel::s_DonateVal[box] = kClaimed;
    return true;
}

}  // namespace donation
