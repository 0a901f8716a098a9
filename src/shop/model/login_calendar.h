#pragma once

#include "engine/core/date_time.h"
#include "shop/model/payout.h"

// The login reward: one for each date on which the player comes for it, in a cycle of eight.
struct LoginCalendar {
    static constexpr int kDays = 8;

    Table m_Day8Info_List;

    void ReadTables();
    static bool due(DateTime now);

    Payout reward(int day) const;
    // Pays the next day, due or not, and tells which it was (from 0). The last day also renews the donations.
    int pay(DateTime now) const;
};
