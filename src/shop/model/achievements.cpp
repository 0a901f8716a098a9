/*
 * Runs the achievements on two saved numbers: the index of the current one and a single kill
 * counter for it. Those below the index are claimed, those above it locked.
 */
#include "shop/model/achievements.h"

#include "frame/model/save_data.h"

namespace {

using enum REWARD_NAME;

enum class AchievementCol { Kills, RewardCode };

constexpr std::array kPaidKinds = {GOLD, DIAMOND, IRON, HERO_COIN, RUNE_PIECE, CHAR_COIN, LUCKY_COIN};

}  // namespace

void AchievementChain::ReadTables() {
    m_AchievementInfoList = Scr_CsvReader::Read(CSVLIST::AchievementInfo);
}

bool AchievementChain::any_claimable() const {
    const int current = SaveModel::s_AchievementsIndex;
    // After the last claim the index equals kCount, 24, which is no achievement, so the range is
    // tested before goal() looks up a row.
    return current >= 0 && current < kCount && goal(current).claimable();
}

bool AchievementChain::locked(int index) {
    return index > SaveModel::s_AchievementsIndex;
}

bool AchievementChain::page_open(int page, int vip_step) {
    // Page 1 opens once the index has reached 8 and the VIP step is at least 1.
    return page == 0 || (!locked(page * kPerPage) && vip_step >= page);
}

Goal AchievementChain::goal(int index) const {
    const std::int64_t kills = row_of(m_AchievementInfoList, index).int64(AchievementCol::Kills);
    // The counter belongs to the current achievement, so a locked one shows 0.
    if (locked(index)) return {0, kills, ClaimState::InProgress};
    return Goal::capped(SaveModel::s_AchievementsCount, kills, index < SaveModel::s_AchievementsIndex);
}

Payout AchievementChain::reward(int index) const {
    return payout_in(row_of(m_AchievementInfoList, index), AchievementCol::RewardCode);
}

bool AchievementChain::claim(int index) const {
    if (!goal(index).claimable()) return false;
    grant_if_among(kPaidKinds, reward(index));
    ++SaveModel::s_AchievementsIndex;
    // The counter is shared, so the next achievement would otherwise start with these kills.
    SaveModel::s_AchievementsCount = 0;
    return true;
}
