#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "frame/model/reward.h"
#include "frame/model/table.h"

// An amount of one kind of reward.
struct Payout {
    REWARD_NAME kind = REWARD_NAME::GOLD;
    std::int64_t amount = 0;

    // Both throw for a kind that a table has made up.
    const std::string& name() const;
    const std::string& picture() const;

    bool operator==(const Payout&) const = default;
};

// Tables hold a reward as a code, which is the kind plus 1, and an amount in the next column.
Payout payout_in(const CustomDic& row, TableIndex code_column);

// Adds to the kind's counter in the save model. Runes have none: they go into the rune bag.
void grant(const Payout& payout);
// Every screen that pays from a table has its own list of kinds. Any other kind uses up the claim for nothing.
void grant_if_among(std::span<const REWARD_NAME> kinds, const Payout& payout);

// Counts a product that has a price in won for the statistics. The game takes no payments.
void count_priced_product(int won);

enum class ClaimState { InProgress, Claimable, Claimed };

// How far a counter has come towards its target.
struct Goal {
    std::int64_t count = 0;
    std::int64_t target = 0;
    ClaimState state = ClaimState::InProgress;

    // Shows a full count from the moment that the target is reached, whatever the counter does afterwards.
    static Goal capped(std::int64_t count, std::int64_t target, bool claimed);

    bool claimable() const { return state == ClaimState::Claimable; }
    float fraction() const;
    std::string text() const;  // "12 / 50"
};
