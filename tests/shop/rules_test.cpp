/*
 * Checks the shop's rules straight on the static save fields, without a scene or a server. The
 * fixture resets the save around each test and fixes the random seed, so a test states just the
 * fields it depends on. Prices, targets and rewards come from small tables in which one row is
 * repeated, which lets the expected totals be worked out by hand. Claims are mostly repeated until
 * they are refused, and the save is then compared with what those payments should leave.
 */
#include <gmock/gmock.h>

#include "engine/core/random.h"
#include "shop/model/achievements.h"
#include "shop/model/catalogue.h"
#include "shop/model/festival.h"
#include "shop/model/growth_funds.h"
#include "shop/model/login_calendar.h"
#include "shop/model/mini_games.h"
#include "shop/model/missions.h"
#include "shop/model/random_boxes.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using Save = SaveModel;

// The rows, repeated.
Table table(const std::string& rows, int times = 1) {
    std::string text = "header\n";
    for (int i = 0; i < times; ++i) text += rows + "\n";
    return Scr_CsvReader::Parse(text);
}

DateTime at(std::string_view text) {
    // A date that cannot be read throws here, so a mistyped one fails its test.
    return try_parse_date_time(text).value();
}

int times_until_refused(const std::function<bool()>& claim) {
    // The refused call is not counted: a result of 3 means four calls. The cap of 100 ends the
    // loop for a claim that never refuses.
    int times = 0;
    while (times < 100 && claim()) ++times;
    return times;
}

class ShopRules : public testing::Test {
protected:
    void SetUp() override {
        // The fields are static and would otherwise carry over from one test to the next.
        Save::Reset();
        seed_random(1);
    }
    void TearDown() override { Save::Reset(); }

    const MissionBook book{table("title,10,2,7", 5), table("title,2,2,7", 5), table("c,100,1,2,3,4,5", 5)};
};

TEST_F(ShopRules, GoodsPayTheAmountOfTheVipStepAndOnlySomeCountTheirSales) {
    using namespace catalogue;
    // The price is 100, and VIP step n pays n + 1: step 3 gives 4, step 0 gives 1, step 5 gives 6.
    // The 600 rubies below must equal 100 times the number of goods, since the balance has to end
    // at 0.
    const Table goods = table("goods,100,1,2,3,4,5,6", kGoods.size());
    Save::s_Ruby_VALUE = 600;
    const std::int64_t gold = Save::s_Gold_VALUE;
    const int potions = Save::s_Potion_VALUE;
    EXPECT_EQ(buy_goods(goods, 0, 3).amount, 4);
    EXPECT_EQ(buy_goods(goods, 1, 0).amount, 1);
    for (int row = 2; row < std::ssize(kGoods); ++row) buy_goods(goods, row, 5);
    EXPECT_EQ(Save::s_Ruby_VALUE, 0);
    EXPECT_EQ(Save::s_Gold_VALUE, gold + 4);
    EXPECT_EQ(Save::s_Potion_VALUE, potions + 1);
    EXPECT_EQ(Save::m_RunePiece, 6);
    for (int* counter : {&Save::s_BigData_Shop_Normal_HelthPotion, &Save::s_BigData_Shop_Normal_Emerald,
                         &Save::s_BigData_Shop_Normal_Scroll, &Save::s_BigData_Shop_Normal_LuckeyCoin})
        EXPECT_EQ(*counter, 1);
}

TEST_F(ShopRules, AStatResetGivesBackTwoPointsALevelAndTheEventPackCountsItsPrice) {
    using namespace catalogue;
    Save::s_Hero_Lv_VALUE = 37;
    Save::s_Hero_STAT_Dex_VALUE = 5;
    Save::s_Hero_STAT_Int_VALUE = 9;
    Save::s_Ruby_VALUE = 500;
    ASSERT_TRUE(hero_has_spent_stats());
    buy_service(table("ad,11000\nbooster,5500\nreset,500"), kStatReset);
    EXPECT_FALSE(hero_has_spent_stats());
    // Two points for each of 37 levels, whatever was spent: the 5 and 9 above add up to just 14.
    EXPECT_EQ(Save::s_Hero_StatPoint_VALUE, 74);
    EXPECT_EQ(Save::s_Ruby_VALUE, 0);
    EXPECT_EQ(Save::s_BigData_IapCount, 0);

    buy_event_pack(kAllInOnePack);
    buy_event_pack(kFestivalPack);
    EXPECT_EQ(Save::s_ShopAllinonePackBuyCount, 1);
    EXPECT_EQ(Save::s_ShopChuSeokPackBuyCount, 1);
    // The medals below match one for every 5,500 of price: 33,000 gives 6 and 55,000 gives 10.
    EXPECT_EQ(Save::s_BigData_IapVal, 33'000 + 55'000);
    EXPECT_EQ(Save::s_VipMedal, 6 + 10);
    EXPECT_EQ(Save::s_Ruby_VALUE, 6'000);
}

TEST_F(ShopRules, DailyClaimsKeepTheSurplusAndWeeklyOnesDropIt) {
    Save::s_Mission_Normal_Val = {35, 0, 2, 0, 5};
    Save::s_LabyrinthStep = 5;
    EXPECT_EQ(book.daily_title(2), "미궁던전 3단계 클리어");
    // With a target of 10, 35 pays three times and keeps 5. Row 4 has to come last: it starts at
    // 5, and the five claims on rows 0 and 2 bring it to 10.
    EXPECT_EQ(times_until_refused([&] { return book.claim_daily(0); }), 3);
    EXPECT_EQ(times_until_refused([&] { return book.claim_daily(2); }), 2);
    EXPECT_EQ(times_until_refused([&] { return book.claim_daily(4); }), 1);
    EXPECT_THAT(Save::s_Mission_Normal_Val, ElementsAre(5, 0, 0, 0, 0));
    EXPECT_FALSE(book.any_claimable());

    Save::s_Mission_Week_Val = {3, 2, 1, 2, 0};
    EXPECT_TRUE(book.claim_weekly(0));
    // New progress does not reopen a row already claimed this week. Claiming row 4, after two
    // other claims have met its target of 2, clears the progress and the claimed marks together,
    // including these 9.
    Save::s_Mission_Week_Val[0] += 9;
    EXPECT_FALSE(book.claim_weekly(0));
    EXPECT_TRUE(book.claim_weekly(1));
    EXPECT_TRUE(book.claim_weekly(4));
    EXPECT_THAT(Save::s_Mission_Week_Val, testing::Each(0));
    EXPECT_THAT(Save::s_Mission_Week_Val_Complete, testing::Each(0));
    // Six daily and three weekly claims, at 7 rubies each.
    EXPECT_EQ(Save::s_Ruby_VALUE, 9 * 7);
}

TEST_F(ShopRules, AChapterPaysEveryFiveStagesAndEachMilestoneOnce) {
    Save::s_NormalBestStage_VALUE = {0, 23, 0, 0, 1200};
    // Best stage 23 has passed 5, 10, 15 and 20, so the next target is 25.
    EXPECT_EQ(times_until_refused([&] { return book.claim_chapter(1, 0); }), 4);
    EXPECT_EQ(book.chapter_goal(1, 0).target, 25);
    for (const auto& [row, times] : {std::pair{1, 1}, {2, 1}, {3, 0}})
        EXPECT_EQ(times_until_refused([&] { return book.claim_chapter(4, row); }), times) << row;
    // These come from milestone rows 1 and 2; the four stage claims paid no rubies.
    EXPECT_EQ(Save::s_Ruby_VALUE, 1 + 2);
}

TEST_F(ShopRules, AchievementsGoInOrderAndACodeOfAnotherScreenPaysNothing) {
    const AchievementChain chain{table("a,10,16,5", AchievementChain::kCount)};
    const int potions = Save::s_Potion_VALUE;
    Save::s_AchievementsCount = 25;
    EXPECT_FALSE(chain.claim(1));
    EXPECT_TRUE(chain.claim(0));
    // 25 would cover the target of 10 twice, but the surplus does not make the next achievement
    // claimable.
    EXPECT_FALSE(chain.any_claimable());
    EXPECT_EQ(Save::s_Potion_VALUE, potions);

    Save::s_AchievementsIndex = 8;
    EXPECT_FALSE(chain.page_open(1, 0));
    EXPECT_TRUE(chain.page_open(1, 1));
    EXPECT_FALSE(chain.page_open(2, 5));
}

TEST_F(ShopRules, TheLoginRewardGoesByTheWholeDateAndItsLastDayRenewsTheDonations) {
    const DateTime now = at("2027-03-05 09:00:00");
    for (const auto& [paid, due] : {std::pair{"", true},
                                    {"2027-03-05 00:00:00", false},
                                    {"2027-03-04 23:59:59", true},
                                    {"2027-02-05 09:00:00", true},
                                    {"5/3/2027 오전 9:00:00", true}}) {
        // Midnight of the same day counts as paid, one second earlier does not, and neither does
        // the same day of another month. An empty or unreadable date leaves the reward due.
        Save::s_LoginEvent_Day8 = paid;
        EXPECT_EQ(LoginCalendar::due(now), due) << paid;
    }
    const LoginCalendar calendar{table("d,19,1", LoginCalendar::kDays)};
    Save::s_LoginEvent_Day8_Index = 7;
    Save::s_DonateVal = {9, -1, 9, 9, 9};
    EXPECT_EQ(calendar.pay(now), 7);
    EXPECT_THAT(Save::s_DonateVal, testing::Each(0));
    // The calendar starts over at day 0. The date is the same, yet the medals show a second
    // payment: pay does not ask due, so its caller must.
    EXPECT_EQ(calendar.pay(now), 0);
    EXPECT_EQ(Save::s_VipMedal, 2);
}

TEST_F(ShopRules, CooldownsRoundUpAndAnUnreadableTimeDoesNotBlockAnEvent) {
    const DateTime start = at("2027-03-05 09:00:00");
    const Cooldown& board = board_game::kCooldown;
    board.last_play = "05.03.2027 09:00";
    EXPECT_TRUE(board.ready(start));
    board.start(start + 700ms);
    // The start is stored in whole seconds, so the 700 ms are dropped and the 480 minutes run from
    // 09:00:00.
    EXPECT_EQ(board.last_play, "2027-03-05 09:00:00");
    EXPECT_EQ(board.minutes_text(start + 700ms), "8시간 0분 남음");
    EXPECT_EQ(board.minutes_text(start + 479min + 30s), "1분 남음");
    EXPECT_EQ(board.seconds_text(start + 480min - 500ms), "0분 1초 남음");
    // A clock set back before the start does not end the wait.
    EXPECT_FALSE(board.ready(start - 600min));
    EXPECT_FALSE(board.ready(start + 480min - 1ms));
    EXPECT_TRUE(board.ready(start + 480min));
}

TEST_F(ShopRules, TheDestinyDicePayTheFirstCombinationThatHolds) {
    // Faces, then the rows they pay. Four ones pay two rows at once; three pairs pay for 3, 2, 1
    // but not for 4, 5, 6.
    const std::pair<std::vector<int>, std::vector<int>> cases[] = {
        {{1, 1, 1, 1, 2, 3}, {0, 6}}, {{4, 4, 4, 1, 1, 2}, {3}}, {{3, 3, 2, 2, 1, 1}, {6}},
        {{3, 3, 3, 5, 5, 6}, {8}},    {{4, 4, 5, 5, 6, 6}, {}},  {{1, 2, 3, 4, 5, 6}, {}},
    };
    for (const auto& [faces, rows] : cases) {
        const auto prize = destiny::prize_row(faces);
        EXPECT_EQ(prize ? destiny::paid_rows(*prize) : std::vector<int>(), rows) << testing::PrintToString(faces);
    }
}

TEST_F(ShopRules, TheWheelTurnsFor339To408Frames) {
    for (auto [spin, frames] : {std::pair{roulette::Spin{300}, 339}, {roulette::Spin{600}, 408}}) {
        // Counts down from the expected length: a spin that stops early leaves a positive rest, a
        // longer one a negative.
        for (; spin.turning(); --frames) spin.slow_down();
        EXPECT_EQ(frames, 0);
    }
}

TEST_F(ShopRules, ADonationFillsOnlyTheBoxesThatAreStillOpen) {
    const auto& most = donation::m_DonateBoxMaxCountList;
    // One below full, already claimed (-1), full, and two empty. The second donation is refused
    // although box 3 is not full, as its refused claim shows.
    Save::s_DonateVal = {most[0] - 1, -1, most[2], 0, 0};
    EXPECT_EQ(times_until_refused([] { return donation::donate({}); }), 1);
    EXPECT_THAT(Save::s_DonateVal, ElementsAre(most[0], -1, most[2], 1, 1));
    EXPECT_EQ(times_until_refused([] { return donation::claim(2); }), 1);
    EXPECT_FALSE(donation::claim(3));
}

TEST_F(ShopRules, TheFundsFollowEachOtherOnlyOncePaidOut) {
    const GrowthFunds funds{table("f,100,2,10,1,20,1,30,1,40,1,50,1", GrowthFunds::kFunds)};
    Save::s_Hero_Lv_VALUE = 40;
    EXPECT_FALSE(funds.any_claimable());
    for (int fund = 0; fund < GrowthFunds::kFunds; ++fund) {
        ASSERT_EQ(funds.on_offer(), fund);
        funds.obtain(fund);
        Save::s_Hero_Lv_VALUE = 40;
        // At level 40 rewards 0 to 3 pay once each; the repeated 3 and reward 4, which needs level
        // 50, are refused.
        for (const int reward : {3, 3, 4, 0, 2, 1}) funds.claim(reward);
        EXPECT_EQ(funds.on_offer(), std::nullopt);
        Save::s_Hero_Lv_VALUE = 50;
        EXPECT_TRUE(funds.claim(4));
    }
    EXPECT_EQ(funds.on_offer(), std::nullopt);
    EXPECT_EQ(Save::s_Ruby_VALUE, 25);
}

TEST_F(ShopRules, TheFestivalCountsClaimsAndItsStallKeepsToLimitsAndPrices) {
    // Three entries of -1 are the claims counted as "3 / 5". The first skip completes the goals,
    // the second starts them afresh.
    Save::s_ChuSeokEventCount = {-1, -1, 4, 30, -1};
    festival::count_claims();
    EXPECT_EQ(festival::goal(festival::kAllClaimed).text(), "3 / 5");
    festival::skip_ahead();
    EXPECT_TRUE(festival::goal(festival::kDungeons).claimable());
    festival::skip_ahead();
    EXPECT_THAT(Save::s_ChuSeokEventCount, testing::Each(0));

    const FestivalStall stall{table("p,2,10", FestivalStall::kProducts)};
    Save::s_RiceCake_VALUE = 50;
    EXPECT_EQ(times_until_refused([&] { return stall.buy(6).has_value(); }), 2);
    // Product 6 stops at its limit of 2, having cost 20 of the 50. The lucky bag goes past that
    // limit and stops when the remaining 30 are spent.
    EXPECT_EQ(times_until_refused([&] { return stall.buy(FestivalStall::kLuckyBag).has_value(); }), 3);
    EXPECT_EQ(Save::s_RiceCake_VALUE, 0);
}

TEST_F(ShopRules, BoxesTakeTicketsOnlyWhenThereAreEnoughForTheWholeDraw) {
    Save::s_HeroItemRandomBoxTicket = 9;
    Save::s_Ruby_VALUE = 2000;
    random_boxes::kProducts[0].pay();
    // The 8 tickets left do not cover this draw, so none are taken and it costs 1,800 rubies
    // instead.
    random_boxes::kProducts[1].pay();
    EXPECT_EQ(Save::s_HeroItemRandomBoxTicket, 8);
    EXPECT_EQ(Save::s_Ruby_VALUE, 200);
    EXPECT_FALSE(random_boxes::kProducts[1].affordable());
    EXPECT_TRUE(random_boxes::kProducts[2].affordable());
}

}  // namespace
