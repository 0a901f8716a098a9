/*
 * Computes each mission's goal from counters in the save model and targets mostly read from
 * tables, and pays claims against them. Daily, weekly and chapter claims follow the same path:
 * check the goal, grant the reward, then change the counters so that the same progress cannot pay
 * twice. Daily and weekly claims also advance a tally row, which has a reward of its own.
 */
#include "shop/model/missions.h"

#include <fmt/format.h>

#include "frame/model/save_data.h"

namespace {

using enum REWARD_NAME;

enum class QuestCol { Target, RewardCode };

constexpr std::array kPaidKinds = {GOLD, DIAMOND, IRON, HERO_COIN, RUNE_PIECE, CHAR_COIN, LUCKY_COIN, POTION};

constexpr int kLabyrinthRow = 2;
constexpr int kBossRow = 3;
constexpr int kTallyRow = 4;  // counts the claims of the other rows
constexpr int kStagesPerClaim = 5;
constexpr int kStagesPerMilestone = 600;

// The dungeon rows count clears that have not been claimed yet, and pay for one at a time.
bool is_dungeon(int row) {
    return row == kLabyrinthRow || row == kBossRow;
}

int next_dungeon_step(int row) {
    return row == kBossRow ? SaveModel::s_BossStep : SaveModel::s_LabyrinthStep;
}

}  // namespace

void MissionBook::ReadTables() {
    m_QuestDayInfoList = Scr_CsvReader::Read(CSVLIST::QuestDayInfo);
    m_QuestWeekInfoList = Scr_CsvReader::Read(CSVLIST::QuestWeekInfo);
    m_QuestChapterInfoList = Scr_CsvReader::Read(CSVLIST::QuestChapterReward);
}

bool MissionBook::any_claimable() const {
    for (int row = 0; row < kRows; ++row) {
        if (daily_goal(row).claimable() || weekly_goal(row).claimable()) return true;
    }
    for (int chapter = 0; chapter < kChapterCount; ++chapter) {
        for (int row = 0; row < kChapterRows; ++row) {
            if (chapter_goal(chapter, row).claimable()) return true;
        }
    }
    return false;
}

std::string MissionBook::daily_title(int row) const {
    if (!is_dungeon(row)) return row_of(m_QuestDayInfoList, row).m_Key;
    // Names the oldest clear not yet claimed. With step 8 next and 3 clears waiting, these are
    // stages 5, 6 and 7, and the title says 5; with none waiting it names stage 8, the one to
    // play.
    return fmt::format("{} {}단계 클리어", row == kBossRow ? "보스던전" : "미궁던전",
                       next_dungeon_step(row) - SaveModel::s_Mission_Normal_Val[row]);
}

std::string MissionBook::daily_count_text(int row) const {
    // Shows the highest stage cleared, which is one below the next step, and not the number of
    // waiting claims.
    return is_dungeon(row) ? fmt::format("{} 단계", next_dungeon_step(row) - 1) : daily_goal(row).text();
}

Goal MissionBook::daily_goal(int row) const {
    const int count = SaveModel::s_Mission_Normal_Val.at(row);
    const int target = is_dungeon(row) ? 1 : row_of(m_QuestDayInfoList, row).int32(QuestCol::Target);
    // Left uncapped, unlike the other goals, because the surplus remains after a claim and may pay
    // again.
    return {count, target, count >= target ? ClaimState::Claimable : ClaimState::InProgress};
}

Payout MissionBook::daily_reward(int row) const {
    return payout_in(row_of(m_QuestDayInfoList, row), QuestCol::RewardCode);
}

bool MissionBook::claim_daily(int row) const {
    const Goal goal = daily_goal(row);
    if (!goal.claimable()) return false;
    grant_if_among(kPaidKinds, daily_reward(row));
    // Subtracts the target instead of clearing the counter: 70 against a target of 50 leaves 20.
    SaveModel::s_Mission_Normal_Val[row] -= static_cast<int>(goal.target);
    // The tally's own claim is not counted, or it would feed itself.
    if (row != kTallyRow) ++SaveModel::s_Mission_Normal_Val[kTallyRow];
    return true;
}

const std::string& MissionBook::weekly_title(int row) const {
    return row_of(m_QuestWeekInfoList, row).m_Key;
}

Goal MissionBook::weekly_goal(int row) const {
    // The tally row has no claimed state, since its claim starts a new week at once.
    const bool claimed = row != kTallyRow && SaveModel::s_Mission_Week_Val_Complete.at(row) != 0;
    const int target = row_of(m_QuestWeekInfoList, row).int32(QuestCol::Target);
    return Goal::capped(SaveModel::s_Mission_Week_Val.at(row), target, claimed);
}

Payout MissionBook::weekly_reward(int row) const {
    return payout_in(row_of(m_QuestWeekInfoList, row), QuestCol::RewardCode);
}

bool MissionBook::claim_weekly(int row) const {
    if (!weekly_goal(row).claimable()) return false;
    grant_if_among(kPaidKinds, weekly_reward(row));
    if (row == kTallyRow) {
        // Ends the week for every row, so progress and rewards left unclaimed in the other rows
        // are lost.
        SaveModel::s_Mission_Week_Val = {};
        SaveModel::s_Mission_Week_Val_Complete = {};
    } else {
        SaveModel::s_Mission_Week_Val[row] = 0;
        SaveModel::s_Mission_Week_Val_Complete[row] = 1;
        ++SaveModel::s_Mission_Week_Val[kTallyRow];
    }
    return true;
}

Goal MissionBook::chapter_goal(int chapter, int row) {
    const std::int64_t best = SaveModel::s_NormalBestStage_VALUE.at(chapter);
    // Each claim moves the target on by five stages. With a best stage of 23, the targets 5, 10,
    // 15 and 20 can be claimed one after another, and 25 then stays open.
    if (row == 0)
        return Goal::capped(best, (SaveModel::s_Mission_Chapter_Count[chapter] + 1LL) * kStagesPerClaim, false);
    // Milestones stand at 600 to 3000 stages. Row 0 has no flag, so row 1 uses flag 0.
    return Goal::capped(best, row * kStagesPerMilestone, SaveModel::s_Mission_Chapter_Clear[chapter].at(row - 1) != 0);
}

Payout MissionBook::chapter_reward(int chapter, int row) const {
    // The row number doubles as the column of the amount.
    return {row == 0 ? GOLD : DIAMOND, row_of(m_QuestChapterInfoList, chapter).int64(row)};
}

bool MissionBook::claim_chapter(int chapter, int row) const {
    if (!chapter_goal(chapter, row).claimable()) return false;
    grant(chapter_reward(chapter, row));
    ++(row == 0 ? SaveModel::s_Mission_Chapter_Count[chapter] : SaveModel::s_Mission_Chapter_Clear[chapter][row - 1]);
    return true;
}
