#pragma once

#include <optional>

#include "shop/model/payout.h"

// Five funds, obtained in order, each of which pays diamonds at five hero levels. Funds count from 0 here.
struct GrowthFunds {
    static constexpr int kFunds = 5;
    static constexpr int kRewards = 5;

    Table m_GrowFundInfoList;

    void ReadTables();
    bool any_claimable() const;

    // The fund that still has rewards to pay.
    static std::optional<int> running();
    // The next fund, once its predecessor has paid everything.
    static std::optional<int> on_offer();

    int price(int fund) const;
    int level(int fund, int reward) const;
    Payout payout(int fund, int reward) const;

    void obtain(int fund) const;
    bool claimable(int reward) const;
    // False, and no change, unless the reward is claimable.
    bool claim(int reward) const;
};
