#pragma once

#include "shop/model/payout.h"

// The daily, weekly and chapter missions. No calendar resets them: a daily counter loses only what a claim
// spends, and a week ends when its last mission is claimed.
struct MissionBook {
    static constexpr int kRows = 5;         // daily, and weekly
    static constexpr int kChapterRows = 6;  // the repeating mission, then five milestones

    Table m_QuestDayInfoList;
    Table m_QuestWeekInfoList;
    Table m_QuestChapterInfoList;

    void ReadTables();
    bool any_claimable() const;

    std::string daily_title(int row) const;
    std::string daily_count_text(int row) const;
    Goal daily_goal(int row) const;
    Payout daily_reward(int row) const;

    const std::string& weekly_title(int row) const;
    Goal weekly_goal(int row) const;
    Payout weekly_reward(int row) const;

    static Goal chapter_goal(int chapter, int row);
    Payout chapter_reward(int chapter, int row) const;

    // False, and no change, unless the goal is claimable.
    bool claim_daily(int row) const;
    bool claim_weekly(int row) const;
    bool claim_chapter(int chapter, int row) const;
};
