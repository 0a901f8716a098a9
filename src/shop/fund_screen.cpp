/*
 * Offers growth funds one after another and pays their rewards. GrowthFunds::on_offer() drives the
 * screen: with a value, that fund can be bought and its rewards are a preview; when empty, the
 * last fund obtained is either running or paid out in full. GrowthFundUpdate redraws everything
 * from that state, so it has to follow each change to it.
 */
#include "shop/fund_screen.h"

#include <fmt/format.h>

#include "frame/data.h"
#include "frame/sound.h"
#include "kit/theme.h"
#include "shop/goal_view.h"
#include "shop/prize_view.h"

namespace {

constexpr ClaimCaptions kCaptions = {
    {{"수령하기", colors::kWhite}, {"수령하기", colors::kWhite}, {"수령완료", colors::kYellow}}};
constexpr ButtonCaption kNotOwned = {"구매시 사용가능", colors::kWhite};
constexpr ButtonCaption kInForce = {"상품 적용 중", colors::kGreen};
constexpr ButtonCaption kAllPaid = {"달성 완료", colors::kYellow};

}  // namespace

void Scr_GrowthFund::OnStart() {
    funds_.ReadTables();
    GrowthFundUpdate();
}

void Scr_GrowthFund::BuyGrowthFund() {
    if (const auto fund = GrowthFunds::on_offer()) return BuyGrowFundIAP(*fund);
    // The refusal sound is kept for when there are funds still to come; after the last one a tap
    // is silent.
    if (Scr_Data::s_LevelUpProductStep < GrowthFunds::kFunds) Scr_Sound::PlayEfm(EFM::Falt);
}

void Scr_GrowthFund::BuyGrowFundIAP(int fund) {
    funds_.obtain(fund);
    Scr_Sound::PlayEfm(EFM::GradeUp);
    Scr_Sound::PlayEfm(EFM::GoodSound);
    GrowthFundUpdate();
    Scr_Data::ServerSave();
}

void Scr_GrowthFund::RecieveGrowthFundReward(int reward) {
    if (!funds_.claim(reward)) return Scr_Sound::PlayEfm(EFM::Falt);
    // Read after the claim, so a claim that ends the fund gets GoodSound and an earlier one
    // FineSound.
    Scr_Sound::PlayEfm(GrowthFunds::running() ? EFM::FineSound : EFM::GoodSound);
    pulse(m_LevelUpProductGridList.at(reward).m_Reward->object());
    GrowthFundUpdate();
}

void Scr_GrowthFund::GrowthFundUpdate() {
    const auto offer = GrowthFunds::on_offer();
    // With nothing on offer and a step of 2, the screen shows fund index 1, titled as stage 2.
    const int fund = offer.value_or(Scr_Data::s_LevelUpProductStep - 1);
    std::int64_t total = 0;
    for (int reward = 0; reward < std::ssize(m_LevelUpProductGridList); ++reward) {
        const LevelUpProductGrid& row = m_LevelUpProductGridList[reward];
        const Payout payout = funds_.payout(fund, reward);
        // An empty offer does not equal 0, so this applies only while the first fund is on offer.
        // Skipped rows keep their present look and stay out of the total.
        if (offer == 0 && payout.kind != REWARD_NAME::DIAMOND) continue;
        total += payout.amount;
        row.m_Reward->amount->set_text(std::to_string(payout.amount));
        row.m_RewardDisText->set_text(fmt::format("{} 레벨 달성", funds_.level(fund, reward)));

        ClaimState state = funds_.claimable(reward) ? ClaimState::Claimable : ClaimState::InProgress;
        // The claimed flags are ignored while a fund is on offer, since its rewards are only a
        // preview.
        if (!offer && Scr_Data::s_LevelUpProductRecieveReward[reward] == 1) state = ClaimState::Claimed;
        draw_claim_button(*row.m_RewardRecieveBtn, state, kCaptions);
        if (offer) kNotOwned.write_on(*row.m_RewardRecieveBtn);
    }
    m_FundNameText->set_text(fmt::format("성장펀드 {}단계", fund + 1));
    m_FundTotal->set_amount(total);
    DrawBuyButton();
}

void Scr_GrowthFund::DrawBuyButton() {
    Button& buy = *m_LevelUpProductIapBtn;
    const auto offer = GrowthFunds::on_offer();
    buy.shape = offer ? theme::kMainButton : theme::kWellShape;
    if (offer) return ButtonCaption{fmt::format("{} 원", funds_.price(*offer)), colors::kWhite}.write_on(buy);
    (GrowthFunds::running() ? kInForce : kAllPaid).write_on(buy);
}
