/*
 * Carries rewards from table rows to the counters of the save model and describes progress towards
 * a target. payout_in() decodes a table's reward, grant() adds it to the matching counter, and
 * grant_if_among() lets through only the kinds a caller lists. Goal::capped() settles state and
 * displayed count together, so that callers need not interpret raw counters.
 */
#include "shop/model/payout.h"

#include <fmt/format.h>

#include <algorithm>
#include <type_traits>

#include "frame/model/save_data.h"

namespace {

// Wraps around where a signed sum would overflow.
template <class Integer>
void add(Integer& counter, std::int64_t amount) {
    using Unsigned = std::make_unsigned_t<Integer>;
    // Unsigned arithmetic avoids the undefined behaviour of a signed overflow. A negative amount
    // still subtracts: 10 plus -3 gives 7.
    counter = static_cast<Integer>(static_cast<Unsigned>(counter) + static_cast<Unsigned>(amount));
}

}  // namespace

const std::string& Payout::name() const {
    return SaveModel::m_RewardNameList.at(index_of(kind));
}

const std::string& Payout::picture() const {
    return SaveModel::m_RewardSprList.at(index_of(kind));
}

Payout payout_in(const CustomDic& row, TableIndex code_column) {
    // Code 1 stands for the first kind, and the amount is read from the column right after the
    // code.
    return {static_cast<REWARD_NAME>(row.int32(code_column) - 1), row.int64(code_column.value + 1)};
}

void grant(const Payout& payout) {
    using enum REWARD_NAME;
    switch (payout.kind) {
        case GOLD: return add(SaveModel::s_Gold_VALUE, payout.amount);
        case DIAMOND: return add(SaveModel::s_Ruby_VALUE, payout.amount);
        case IRON: return add(SaveModel::s_Emerald_VALUE, payout.amount);
        case HERO_COIN: return add(SaveModel::s_HeroItemRandomBoxTicket, payout.amount);
        case RUNE_PIECE: return add(SaveModel::m_RunePiece, payout.amount);
        case CHAR_COIN: return add(SaveModel::s_CharItemRandomBoxTicket, payout.amount);
        case LUCKY_COIN: return add(SaveModel::s_LuckeyCoin, payout.amount);
        case POTION: return add(SaveModel::s_Potion_VALUE, payout.amount);
        case SCROLL: return add(SaveModel::s_MoveScroll, payout.amount);
        case SPECIAL_POINT: return add(SaveModel::s_SpacialBoxPoint, payout.amount);
        case VIPMEDAL: return add(SaveModel::s_VipMedal, payout.amount);
        case STONE: return add(SaveModel::s_Stone, payout.amount);
        // Kinds without a counter are dropped silently, so a caller that pays runes has to store
        // them itself.
        default: return;
    }
}

void grant_if_among(std::span<const REWARD_NAME> kinds, const Payout& payout) {
    if (std::ranges::count(kinds, payout.kind) > 0) grant(payout);
}

void count_priced_product(int won) {
    ++SaveModel::s_BigData_IapCount;
    add(SaveModel::s_BigData_IapVal, won);
}

Goal Goal::capped(std::int64_t count, std::int64_t target, bool claimed) {
    // Ignores the count, which after a claim may be a negative mark or already reset to 0.
    if (claimed) return {target, target, ClaimState::Claimed};
    if (count >= target) return {target, target, ClaimState::Claimable};
    return {count, target, ClaimState::InProgress};
}

float Goal::fraction() const {
    // Testing for a full count first also keeps a target of 0 with a count of 0 from being
    // divided.
    return count >= target ? 1.0f : static_cast<float>(count) / static_cast<float>(target);
}

std::string Goal::text() const {
    return fmt::format("{} / {}", count, target);
}
