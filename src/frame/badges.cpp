/*
 * Makes the conditions that decide whether a red dot is lit. Each function returns a closure that
 * a badge calls again every frame, so the closures read the clock, the save and the mail list at
 * the time of the call. The reward conditions differ in that they carry their own tables, loaded
 * when the condition is made.
 */
#include "frame/badges.h"

#include "frame/data.h"
#include "online/server_manager.h"
#include "shop/model/achievements.h"
#include "shop/model/festival.h"
#include "shop/model/growth_funds.h"
#include "shop/model/login_calendar.h"
#include "shop/model/mini_games.h"
#include "shop/model/missions.h"
#include "stage/time_manager.h"

namespace {

// The filled object is captured by value, so it lives as long as the condition does. Captures are
// const here, so any_claimable() must be a const method.
template <class Rewards>
Badge::Condition any_claimable_of() {
    Rewards rewards;
    rewards.ReadTables();
    return [rewards] { return rewards.any_claimable(); };
}

// The cooldown is held by reference, so it must outlive the condition; a temporary passed here
// would dangle.
Badge::Condition when_ready(const Cooldown& cooldown) {
    return [&cooldown] { return cooldown.ready(Scr_TimeManager::m_ServerTime); };
}

}  // namespace

Badge::Condition Scr_BtnAchieve() {
    return any_claimable_of<AchievementChain>();
}

Badge::Condition Scr_BtnGrowFund() {
    return any_claimable_of<GrowthFunds>();
}

Badge::Condition Scr_BtnMission() {
    return any_claimable_of<MissionBook>();
}

Badge::Condition Scr_BtnChuSeokMission() {
    return festival::any_claimable;
}

Badge::Condition Scr_BtnBlueMarvel() {
    return when_ready(board_game::kCooldown);
}

Badge::Condition Scr_BtnDestiny() {
    return when_ready(destiny::kCooldown);
}

Badge::Condition Scr_BtnDonate() {
    return when_ready(donation::kCooldown);
}

Badge::Condition Scr_BtnLoginReward() {
    return [] { return LoginCalendar::due(Scr_TimeManager::m_ServerTime); };
}

Badge::Condition Scr_BtnRoulette() {
    return [] { return Scr_Data::s_RouletteTicket >= roulette::m_GoRouletteTickeCount; };
}

Badge::Condition Scr_BtnHero() {
    return [] { return Scr_Data::s_Hero_StatPoint_VALUE > 0; };
}

Badge::Condition Scr_BtnHeroEquip() {
    return [] { return Scr_Data::m_IsHeroGetItem; };
}

Badge::Condition Scr_BtnCharEquip() {
    // The list holds the flags themselves, so identity serves as the test: one set flag lights the
    // dot, and an empty list leaves it dark.
    return [] { return std::ranges::any_of(Scr_Data::m_CharGetItemRedDotList, std::identity()); };
}

Badge::Condition Scr_BtnMail() {
    return [] { return !Scr_ServerManager::S->m_MailList.empty(); };
}

Badge::Condition any_dot_of(std::vector<Ref<Object>> dots) {
    return [dots] { return std::ranges::any_of(dots, [](const Ref<Object>& dot) { return dot->is_shown(); }); };
}
