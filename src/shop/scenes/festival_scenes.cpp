// The harvest festival's two screens: its missions and its shop.

#include <fmt/format.h>

#include "frame/scenes/asset_bar_view.h"
#include "shop/festival_screen.h"
#include "shop/festival_shop.h"
#include "shop/refusals.h"
#include "shop/scenes/shop_parts.h"

namespace {

using namespace theme;

// Indexed by mission number, in step with festival::kMissionRewards. Too many titles would not
// compile, but too few would leave null pointers at the end, so a new mission needs its title
// here.
constexpr std::array<const char*, festival::kMissionCount> kMissionTitles = {
    "적 처치하기",
    "영웅 장비 · 용병 심볼 판매하기",
    "보스 · 미궁 · 재료 던전 입장하기",
    "영웅 장비 · 용병 심볼 강화 시도하기",
    "보드게임 · 운명의 주사위 · 룰렛 즐기기",
    "추석 임무 보상 모두 받기",
};

// What a mission's row shows as its reward. The mission for claiming the others pays a random
// piece of gear, so it gets a general picture with the rarity and one star. It is told apart
// before the reward table is read.
PrizeLook promised_reward(int mission) {
    if (mission != festival::kAllClaimed) return PrizeLook::of(festival::kMissionRewards[mission]);
    return {.picture = "shop/random_gear", .frame = festival::kItemRarity, .stars = 1};
}

void build_festival(Scene& scene) {
    auto& missions = scene.add<Scr_ChuSeok>();
    const auto screen = shop_parts::screen(scene, Scene_Name::Scene_ChuSeok, "추석 이벤트", "menu/festival");
    shop_parts::set_backdrop(screen, "bg/festival");

    const auto side = screen.body.column().width(340);
    side.figure("cast/hero", "p6").grow();
    const auto notice = side.card().gap(6).pad(kPadding);
    notice.heading("풍성한 한가위!");
    notice.paragraph("임무 다섯 개의 보상을 모두 받으면 신념 등급 장비를 드립니다.", 18);
    notice.paragraph("적 50마리를 처치할 때마다 받는 송편은 송편상점에서 쓸 수 있습니다.", 18);
    missions.m_TestBt = side.danger_button("test", "테스트").on_tap(missions, &Scr_ChuSeok::TestButton);

    const auto list = shop_parts::glass_panel(screen.body).pad(12).gap(6).grow();
    // One number ties a row together: it picks the title and the reward, names the button, is the
    // argument of GetReward and is the row's place in m_ChuSeokPanelList. The rewards are fixed,
    // so they are drawn once, here.
    for (int mission = 0; mission < festival::kMissionCount; ++mission) {
        const GoalView view = shop_parts::goal_row(list, fmt::format("claim{}", mission), kMissionTitles[mission]);
        promised_reward(mission).draw_in(*view.reward);
        view.claim->tapped.connect(missions, &Scr_ChuSeok::GetReward, mission);
        missions.m_ChuSeokPanelList.push_back(view);
    }

    const auto reward = shop_parts::fanfare(screen.root, "result", "임무 보상");
    missions.m_RewardPopUp = reward.with_one_prize();
    // One handler closes both pop-ups of this scene; the root passed along tells it which.
    reward.ok.on_tap(missions, &Scr_ChuSeok::UnActivePopUp, reward.root);
    const auto alert = shop_parts::alert(screen.root, refusal::kBagFull);
    missions.m_AlertPopUp = alert.root;
    alert.ok.on_tap(missions, &Scr_ChuSeok::UnActivePopUp, alert.root);
}

void build_festival_shop(Scene& scene) {
    auto& shop = scene.add<Scr_ChuSeokShop>();
    const auto screen = shop_parts::screen(scene, Scene_Name::Scene_ChuSeokShop, "송편상점", "menu/festival_shop");
    // Sets the asset bar to rice cakes, the currency in which this shop's buttons show their
    // prices.
    screen.assets.m_MultiType = UI_Assets::Type::RiceCake;
    shop_parts::set_backdrop(screen, "bg/festival");

    const auto stall = screen.body.column().grow();
    const auto grid = stall.grid(4, Vec2(kAuto), 12).justify(Align::Stretch).grow();
    stall.label("적 50마리를 처치할 때마다 송편을 하나씩 얻습니다.");
    for (int product = 0; product < FestivalStall::kProducts; ++product) {
        const auto card = shop_parts::glass_panel(grid).pad(kGap).gap(6);
        // The lucky bag is a product without fixed goods, so its look is written out here and
        // kGoods is not read for it. The look's fields are given by position: picture, name,
        // amount.
        const bool lucky_bag = product == FestivalStall::kLuckyBag;
        const PrizeLook goods =
            lucky_bag ? PrizeLook{"ui/gift", "복주머니", "1"} : PrizeLook::of(FestivalStall::kGoods[product]);
        card.label(fmt::format("{} {}개", goods.name, goods.amount), 22);
        shop_parts::showcase(card, goods.picture);
        const auto limit = card.row().centered();
        // For the lucky bag this line names what may be inside, and the label beside it says that
        // there is no limit. For other products it is a caption, and the label stays blank until
        // the shop writes the number left.
        limit.note(lucky_bag ? "골드 · 철광석 · 룬의 파편" : "남은 수량");
        const auto left = limit.label(lucky_bag ? "무제한" : "");
        const auto buy = card.price_button(fmt::format("buy{}", product), "reward/ricecake", {}, kOtherButton);
        // The product number is both the argument of BuyItem and the place in m_ShopPanelList, so
        // the panels have to be added in this order.
        shop.m_ShopPanelList.push_back({left, buy.on_tap(shop, &Scr_ChuSeokShop::BuyItem, product)});
    }

    const auto bought = shop_parts::fanfare(screen.root, "result", "구매 결과");
    shop.m_GetPopUp = bought.with_one_prize();
    bought.ok.on_tap(shop, &Scr_ChuSeokShop::UnActivePopUp, bought.root);
}

const SceneEntry kFestivalEntry{"Scene_ChuSeok", build_festival};
const SceneEntry kShopEntry{"Scene_ChuSeokShop", build_festival_shop};

}  // namespace
