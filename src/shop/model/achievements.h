#pragma once

#include "shop/model/payout.h"

// A chain of kill counts, claimed strictly in order: only the current achievement counts.
struct AchievementChain {
    static constexpr int kPages = 3;
    static constexpr int kPerPage = 8;
    static constexpr int kCount = kPages * kPerPage;

    Table m_AchievementInfoList;

    void ReadTables();
    bool any_claimable() const;

    static bool locked(int index);
    // A page asks for every achievement before it, and for the VIP step of its own number.
    static bool page_open(int page, int vip_step);

    Goal goal(int index) const;
    Payout reward(int index) const;
    // False, and no change, unless the goal is claimable. Surplus kills are dropped.
    bool claim(int index) const;
};
