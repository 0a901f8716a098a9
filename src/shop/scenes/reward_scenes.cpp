// The screens that pay for coming back and for growing: the login reward, the growth fund and the donation.

#include <fmt/format.h>

#include "shop/donation_screen.h"
#include "shop/fund_screen.h"
#include "shop/login_screen.h"
#include "shop/model/mini_games.h"
#include "shop/scenes/shop_parts.h"

namespace {

using namespace theme;

// Lays out one card per day and then the popup for the received gift. Names, pictures and amounts
// stay blank here and are reached through the component's list.
void build_login_reward(Scene& scene) {
    auto& login = scene.add<Scr_LoginEvent8>();
    const auto screen = shop_parts::screen(scene, Scene_Name::Scene_LoginEvent8, "출석 보상", "menu/login_reward");
    const auto panel = screen.body.panel().grow();
    // The text names day 8 outright, so it has to change together with LoginCalendar::kDays.
    panel.label("하루에 한 번, 들를 때마다 선물을 드립니다. 8일차를 받으면 처음부터 다시 시작합니다.");
    const auto grid = panel.grid(4, Vec2(kAuto), 12).justify(Align::Stretch).grow();
    // Days count from 1 as the player sees them, while the list counts from 0: the card of day 1
    // is entry 0, that of day 8 entry 7.
    for (int day = 1; day <= LoginCalendar::kDays; ++day) {
        const auto card = grid.raised().gap(4);
        if (day == LoginCalendar::kDays) card->shape.edge = kGold;
        card.heading(fmt::format("{}일차", day));
        const auto picture = shop_parts::showcase(card, {});
        const auto name = card.label();
        const auto amount = card.label({}, kLargeText);
        // Created after the card's other children so that the half-transparent sheet lies over
        // them. The stamp is its child, so showing or hiding the mark takes both along.
        const auto mark = card.box({kDim.with_alpha(0.5f), kRaisedShape.radius}).cover();
        const auto stamp = mark.box({kWell, 14, kGood, 3}).across().gap(6).at(kit::kCenter, {0, -12}).pad(14, 8);
        stamp.icon("ui/check", 44);
        stamp.label("출석 완료", kLargeText).color(kGood);
        // Turns the whole stamp; the check and the caption tilt with it as its children.
        stamp.object().rotation = 8;
        login.m_LoginEvent8GridList.push_back({name, picture, amount, mark});
    }

    const auto reward = shop_parts::fanfare(screen.root, "result", {});
    login.m_RewardPopUpDayText = reward.title;
    // Each call of with_one_prize adds another slot to the stage, so it is called once and the
    // result kept.
    login.m_LoginRewardOKPopUp = reward.with_one_prize();
    reward.ok.on_tap(login, &Scr_LoginEvent8::CloseLoginRewardPopUp);
}

// A panel of fixed width makes the offer, and the list beside it takes the remaining room. The
// fund's name, total, levels and captions are left empty here and stored in the component.
void build_growth_fund(Scene& scene) {
    auto& fund = scene.add<Scr_GrowthFund>();
    const auto screen = shop_parts::screen(scene, Scene_Name::Scene_GrowthFund, "성장펀드", "menu/growth_fund");

    const auto offer = screen.body.panel().gap(12).width(420);
    fund.m_FundNameText = offer.label({}, kTitleText).color(kGold);
    shop_parts::showcase(offer, "menu/growth_fund", kExperience).pad(36);
    const auto total = offer.row().centered();
    total.label("보상 합계", 22);
    fund.m_FundTotal = total.price_tag("reward/diamond");
    offer.card().pad(kPadding).paragraph(
        "영웅의 레벨이 오를 때마다 다이아를 받습니다.\n이미 지난 레벨의 보상도 받을 수 있습니다.", 18);
    fund.m_LevelUpProductIapBtn = offer.main_button("buy", {}).height(72).on_tap(fund, &Scr_GrowthFund::BuyGrowthFund);

    const auto list = screen.body.panel().pad(12).grow();
    // Rewards count from 0 in the code and from 1 on the screen: the first row shows "1", while
    // its button is "claim0" and passes 0. The list position is that same number, so the rows must
    // stay in this order.
    for (int reward = 0; reward < GrowthFunds::kRewards; ++reward) {
        const auto row = list.raised().across().gap(kPadding).pad(kPadding, 4).grow();
        row.box(kPillShape).layered().pad(0).size(52, 52).heading(std::to_string(reward + 1));
        const auto diamonds = shop_parts::prize_slot(row, kSlot, {.picture = "reward/diamond"});
        const auto level = row.label({}, kLargeText).left().grow();
        const auto claim = row.button(fmt::format("claim{}", reward), {}).width(210);
        claim.on_tap(fund, &Scr_GrowthFund::RecieveGrowthFundReward, reward);
        fund.m_LevelUpProductGridList.push_back({diamonds, level, claim});
    }
}

// Box 0 is the one the player donates to by video, and the others are gift boxes that fill up by
// count. kTitles needs an entry for each of the kBoxes boxes, since it is indexed without a check.
void build_donation(Scene& scene) {
    constexpr std::array kTitles = {"기부함", "작은 정성", "따뜻한 손길", "넉넉한 마음", "나눔의 영웅"};
    auto& donate = scene.add<Scr_Donate>();
    const auto screen = shop_parts::screen(scene, Scene_Name::Scene_Donate, "기부", "menu/donation");
    const auto own = screen.body.panel().gap(12).width(340);
    const auto right = screen.body.panel().pad(12).grow();
    const auto gifts = right.row().grow();
    // Day 8 is written out here too and depends on LoginCalendar::kDays.
    right.note("기부할 때마다 모든 선물 상자가 한 칸씩 찹니다. 출석 보상 8일차를 받으면 처음부터 다시 시작합니다.");

    for (int box = 0; box < donation::kBoxes; ++box) {
        // Box 0 is built straight into the left panel; each later box gets a raised card of its
        // own in the row on the right.
        const auto card = box == 0 ? own : gifts.raised().gap(12).grow();
        GoalView view{.title = card.heading(kTitles[box])};
        // Picture names count from 1, so box 0 shows "shop/donation_1".
        shop_parts::showcase(card, fmt::format("shop/donation_{}", box + 1));
        // Only the chosen text is formatted: box 0 is paced by minutes, and its entry in the count
        // list isn't read here.
        card.label(box == 0 ? fmt::format("{}분마다 기부하고 답례를 받으세요.", SaveModel::s_DonateDelayMinute)
                            : fmt::format("{}회 기부", donation::m_DonateBoxMaxCountList[box]));
        const auto contents = card.row(6).centered();
        // The gifts are drawn at once, as they are known when the scene is built. Each pass
        // overwrites view.reward, which ends up at the last gift's slot.
        for (const Payout& gift : donation::gifts(box))
            view.reward = shop_parts::prize_slot(contents, kSlot, PrizeLook::of(gift));
        view.progress = card.gauge(kGoodButton.lip);
        // Box 0 goes through ViewAd and passes no index. Donate is connected from box 1 upwards,
        // so it gets no 0 from these buttons.
        view.claim = box == 0 ? shop_parts::video_button(card, "donate", {}).on_tap(donate, &Scr_Donate::ViewAd)
                              : card.button(fmt::format("claim{}", box), {}).on_tap(donate, &Scr_Donate::Donate, box);
        donate.m_DonateBoxList.push_back(view);
    }
}

const SceneEntry kLoginEntry{"Scene_LoginEvent8", build_login_reward};
const SceneEntry kFundEntry{"Scene_GrowthFund", build_growth_fund};
const SceneEntry kDonationEntry{"Scene_Donate", build_donation};

}  // namespace
