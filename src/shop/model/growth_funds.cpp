/*
 * Keeps the growth funds as one running fund at a time. The saved step is the number of funds
 * obtained so far, and a claim count and a flag for each reward belong to the latest one.
 * running() and on_offer() derive from these which fund pays and which can be obtained, so at most
 * one of them has a value.
 */
#include "shop/model/growth_funds.h"

#include "frame/model/save_data.h"

namespace {

// A level and an amount follow for each reward.
enum class FundCol { Price, RewardCode, FirstLevel };

constexpr std::array kPaidKinds = {REWARD_NAME::DIAMOND};

// Levels and amounts alternate from column 2: reward 2 has its level in column 6 and its amount in
// column 7.
int level_column(int reward) {
    return index_of(FundCol::FirstLevel) + 2 * reward;
}

}  // namespace

void GrowthFunds::ReadTables() {
    m_GrowFundInfoList = Scr_CsvReader::Read(CSVLIST::GrowFundInfo);
}

bool GrowthFunds::any_claimable() const {
    for (int reward = 0; reward < kRewards; ++reward) {
        if (claimable(reward)) return true;
    }
    return false;
}

std::optional<int> GrowthFunds::running() {
    if (SaveModel::s_LevelUpProductStep == 0 || SaveModel::s_LevelUpProductRewardCount >= kRewards) return std::nullopt;
    return SaveModel::s_LevelUpProductStep - 1;
}

std::optional<int> GrowthFunds::on_offer() {
    if (running() || SaveModel::s_LevelUpProductStep >= kFunds) return std::nullopt;
    return SaveModel::s_LevelUpProductStep;
}

int GrowthFunds::price(int fund) const {
    return row_of(m_GrowFundInfoList, fund).int32(FundCol::Price);
}

int GrowthFunds::level(int fund, int reward) const {
    return row_of(m_GrowFundInfoList, fund).int32(level_column(reward));
}

Payout GrowthFunds::payout(int fund, int reward) const {
    const CustomDic& row = row_of(m_GrowFundInfoList, fund);
    return {static_cast<REWARD_NAME>(row.int32(FundCol::RewardCode) - 1), row.int32(level_column(reward) + 1)};
}

// Does not check that the fund is on offer; the caller does. The flags are shared by all funds, so
// without the reset the new fund would start with rewards already claimed.
void GrowthFunds::obtain(int fund) const {
    count_priced_product(price(fund));
    SaveModel::s_LevelUpProductStep = fund + 1;
    SaveModel::s_LevelUpProductRewardCount = 0;
    SaveModel::s_LevelUpProductRecieveReward = {};
}

bool GrowthFunds::claimable(int reward) const {
    const auto fund = running();
    return fund && SaveModel::s_LevelUpProductRecieveReward.at(reward) == 0 &&
           SaveModel::s_Hero_Lv_VALUE >= level(*fund, reward);
}

bool GrowthFunds::claim(int reward) const {
    if (!claimable(reward)) return false;
    // Must come before the count goes up: after the fifth claim running() is empty and there is no
    // fund to read the payout from.
    grant_if_among(kPaidKinds, payout(*running(), reward));
    SaveModel::s_LevelUpProductRecieveReward[reward] = 1;
    ++SaveModel::s_LevelUpProductRewardCount;
    return true;
}
