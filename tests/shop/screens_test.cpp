/*
 * Opens shop, event and mission screens in a running game and presses their buttons as a player
 * would, then checks the saved numbers and what is drawn. Each test sets the saved values it
 * needs, opens a scene, and goes on by script lines or by direct calls on the screen's component.
 * The saved values are static and shared by all screens, so they are mostly set before the scene
 * opens. Popups and reveals run over time, so the waits between steps are part of what is tested.
 */
#include <ranges>

#include "engine/ui/canvas.h"
#include "equipment/hero_equip.h"
#include "frame/data.h"
#include "growth/symbol_screen.h"
#include "growth/vip_medals.h"
#include "shop/board_screen.h"
#include "shop/box_shop.h"
#include "shop/model/mini_games.h"
#include "shop/roulette_screen.h"
#include "stage/time_manager.h"
#include "support/game_test.h"

namespace {

class ShopScreens : public GameTest {
protected:
    void SetUp() override { play("include lib/graduate.play\nset s_IsAddSkip 1"); }

    void open(Scene_Name screen) {
        scenes::open(name_of(screen));
        // The frames let the new scene come up before a test looks for its components or taps its
        // buttons.
        frames(3);
    }
    template <class T>
    T& open(Scene_Name screen) {
        open(screen);
        // The scene opened last is at the back of the list. The lookup throws through at(0) if
        // that scene holds no T, and the reference is good only while the scene stays open.
        return *scenes::all().back()->root().find_all<T>().at(0);
    }
};

TEST_F(ShopScreens, ButtonsBehindABoxConfirmationDoNothing) {
    play("set s_Ruby_VALUE 200\nset s_SpacialBoxPoint 1000");
    auto& shop = open<Scr_SecretShop>(Scene_Name::Scene_SecretShop);
    // Three requests come in before the confirmation is answered, and only the first may count.
    // One purchase takes the 200 rubies and adds 6 points; the end value 1006 shows that the 1000
    // points were not spent on the third request.
    shop.BuyProduct(0);
    shop.BuyProduct(1);
    shop.GetSpacialRandomBox();
    play(R"(wait 0.3
            tap confirm/buy
            expect s_Ruby_VALUE == 0
            expect s_SpacialBoxPoint == 1006)");
}

TEST_F(ShopScreens, ASymbolWithoutRoomIsRefundedAsATicketAndEarnsNoPoints) {
    play("set s_Ruby_VALUE 1800");
    // Each bag is left with a single free cell, so a second symbol for the same bag finds no room
    // during the ten draws.
    for (SymbolBag& bag : Scr_CharEquip::S->m_AllCharBagList)
        bag.assign(p_ItemBagMaxSize - 1,
                   {.m_Type = CharItemType::Symbol, .m_Char = CHAR_NAME::Adel, .m_SubOptionList = {SubOption::AtkUp}});
    open(Scene_Name::Scene_SecretShop);
    play("tap buy3\nwait 0.3\ntap confirm/buy");
    const int refunds = Scr_Data::s_CharItemRandomBoxTicket;
    EXPECT_GT(refunds, 0);
    // Each of the ten draws that is kept earns 6 points and a refunded one earns none: 4 refunds
    // would leave 6 * 6 = 36 points.
    EXPECT_EQ(Scr_Data::s_SpacialBoxPoint, 6 * (10 - refunds));
}

TEST_F(ShopScreens, ARareRevealTakesItsTimeAndLeavesNothingOnTheNextDraw) {
    BoxReveal& reveal = *open<Scr_SecretShop>(Scene_Name::Scene_SecretShop).m_SecretShopBuyResultPopUp10;
    const BoxResult rare{PrizeLook::of_gear(HeroItemType::Boots, Rarity::Tear5, 1), "gear/boots_3"};
    const BoxResult common{PrizeLook::of_gear(HeroItemType::Glove, Rarity::Tear1, 1)};
    // The reference is held across every Open and Close below, so the test relies on the popup
    // reusing its cells.
    const Image& first = *reveal.m_CellList[0].slot->icon;

    reveal.Open({rare, rare});
    play("wait 1.3");
    // The disguise still shows at 1.3 seconds and the real picture at 1.5, which brackets the
    // moment of the change. Both cells are rare, hence two sounds.
    EXPECT_EQ(first.picture, rare.disguise);
    play("wait 0.2");
    EXPECT_EQ(first.picture, rare.look.picture);
    EXPECT_EQ(heard("GoodSound"), 2);

    reveal.Open({rare, rare});
    play("wait 0.6");
    // Closing 0.6 seconds in interrupts the reveal before its change of picture. Picture, colour,
    // position and highlight must all be back to normal for the next draw, and a cell without a
    // result must show no picture.
    reveal.Close();
    reveal.Open({common, std::nullopt});
    play("wait 2");
    EXPECT_EQ(first.picture, common.look.picture);
    EXPECT_EQ(first.color, colors::kWhite);
    EXPECT_EQ(first.object().position, Vec3(0));
    EXPECT_FALSE(reveal.m_CellList[0].highlight->is_shown());
    EXPECT_FALSE(reveal.m_CellList[1].slot->icon->picture);
}

TEST_F(ShopScreens, TheStarterPackageNeedsFiveFreeCells) {
    // The call returns true while the asked number of cells is still free, whatever its name
    // suggests, so the loop ends with fewer than five free.
    while (Scr_HeroEquip::S->IsHeroEquipBagMaximum(5))
        Scr_HeroEquip::S->CreateHeroEquiItem(HeroItemType::Boots, Rarity::Tear1, 1, 0);
    open(Scene_Name::Scene_Shop);
    play(R"(tap tabs/2
            tap buy0
            until "인벤토리 공간이 부족합니다." 1
            expect s_ShopBuy_StartPackage == 0
            expect s_VipMedal == 0)");
}

TEST_F(ShopScreens, TheMedalShopAsksForRoomBeforeMedalsAndSellsOnlyFromTheFirstVipStep) {
    // The first step is at 100 medals, so the 99 set below fall one short of it.
    Scr_VipMedalBuff::S->m_VipMedalBuffCheckList = {100, 200, 300, 400, 500};
    while (Scr_HeroEquip::S->IsHeroEquipBagMaximum(1))
        Scr_HeroEquip::S->CreateHeroEquiItem(HeroItemType::Boots, Rarity::Tear1, 1, 0);
    play("set s_VipMedal 99\nset s_ShowVIPShop 1");
    open(Scene_Name::Scene_Shop);
    // Room and medals are both lacking here, and the message about the bag shows which check comes
    // first.
    play(R"(tap tabs/5
            tap buy5
            until "인벤토리 공간이 부족합니다." 1
            tap alert/ok)");

    // One cell becomes free, so the same tap now gets past the bag and fails on the medals. At 100
    // medals the sale goes through and costs 20, leaving 80.
    Scr_HeroEquip::S->m_HeroItemBagList.pop_back();
    play(R"(tap buy5
            until "재화가 부족합니다" 1
            tap alert/ok
            set s_VipMedal 100
            wait 0.1
            tap buy5
            until "훈장이 소모되면" 1
            tap confirm/buy
            expect s_VipMedal == 80)");
    EXPECT_EQ(Scr_HeroEquip::S->m_HeroItemBagList.back().m_Tear, Rarity::Tear5);
}

TEST_F(ShopScreens, TheLoginRewardWaitsForTheClock) {
    // The flag is cleared before the scene opens, because the screen would otherwise be free to
    // give the reward as it comes up.
    Scr_TimeManager::m_IsServerTimeCheck = false;
    open(Scene_Name::Scene_LoginEvent8);
    EXPECT_EQ(Scr_Data::s_LoginEvent_Day8_Index, 0);
    EXPECT_EQ(Scr_Data::s_LoginEvent_Day8, "");
}

TEST_F(ShopScreens, HoldingAClaimButtonRepeatsItAndClicksOnRelease) {
    play("set s_NormalBestStage_1_VALUE 500");
    open(Scene_Name::Scene_Mission);
    // The four claims include the one made by letting go as well as those repeated during the
    // hold.
    play(R"(tap tabs/2
            hold claim0 0.75
            wait 0.5
            expect s_Mission_Chapter1_1_Count == 4)");
}

TEST_F(ShopScreens, ADieThatComesToRestWithoutASlowCollisionStillPaysAndTheWalkWrapsAround) {
    auto& board = open<Scr_BlueMarvel>(Scene_Name::Scene_BlueMarvel);
    // From the last square a throw of p must end on square p - 1: with 20 squares, a 3 thrown on
    // square 19 leads to square 2.
    Scr_Data::s_BlueMarblePoint = static_cast<int>(board.m_BlueMarverConList.size()) - 1;
    play("tap play");
    // Dropping the listeners once the throw has begun means that no collision is reported, so the
    // throw has to finish without one.
    board.m_Dice->object().get<RigidBody>().collided.clear();
    play("until \"획득!\" 20");
    EXPECT_EQ(Scr_Data::s_BlueMarblePoint, board.m_Dice->pip() - 1);
}

TEST_F(ShopScreens, TheBoardHasASquareForEveryRowAndTheWheelRoomForEveryRandomRune) {
    const auto& board = open<Scr_BlueMarvel>(Scene_Name::Scene_BlueMarvel);
    EXPECT_EQ(board.m_BlueMarverConList.size(), Scr_CsvReader::Read(CSVLIST::EventBluemarbleInfo).size());
    play("tap close");
    const auto& wheel = open<Scr_Roulette>(Scene_Name::Scene_Roulette);
    for (const CustomDic& slice : Scr_CsvReader::Read(CSVLIST::EventRouletteInfo)) {
        // The kind column of the table is one higher than index_of, hence the + 1. Column 1 is the
        // number of runes, each of which needs its own image in the popup.
        if (slice.int32(0) == index_of(REWARD_NAME::RUNE_RANDOM) + 1) {
            EXPECT_LE(slice.int32(1), std::ssize(wheel.m_RouletteResultPopUp_RewardImgList)) << slice.m_Key;
        }
    }
}

// In every shape of window, the piece leaves the amount of the square it stands on readable.
class BoardLayout : public ShopScreens, public testing::WithParamInterface<Vec2> {
protected:
    void SetUp() override {
        // The size must be set before the base SetUp, which already plays a script in the game.
        options.size = GetParam();
        ShopScreens::SetUp();
    }
};

// Where the widget is drawn, and for a text, where its letters are.
std::optional<Rect> drawn_at(const Widget& widget) {
    // Only what is really drawn has a placement, so a hidden widget gives nullopt rather than an
    // empty rectangle.
    for (const PlacedWidget& placed : Canvas::placements()) {
        if (placed.widget != &widget) continue;
        auto* text = dynamic_cast<Text*>(placed.widget);
        return text ? placed.transform(text->ink_rect()).cut_to(placed.clip) : placed.screen_rect();
    }
    return std::nullopt;
}

TEST_P(BoardLayout, ThePieceCoversNoAmount) {
    const int squares = static_cast<int>(Scr_CsvReader::Read(CSVLIST::EventBluemarbleInfo).size());
    for (int square = 0; square < squares; ++square) {
        // The board is opened anew for each square, so that the piece starts out standing there,
        // and closed at the end of the pass.
        Scr_Data::s_BlueMarblePoint = square;
        const auto& board = open<Scr_BlueMarvel>(Scene_Name::Scene_BlueMarvel);
        Text& amount = *board.m_BlueMarverConList.at(square).m_RewardCountText;
        const auto piece = drawn_at(*board.m_PlayerToken), letters = drawn_at(amount);
        // Without this check a piece or text that is not drawn would lead to reading an empty
        // optional.
        ASSERT_TRUE(piece && letters);
        EXPECT_FALSE(piece->overlaps(*letters)) << "square " << square << ", " << amount.plain_text();
        play("tap Scene_BlueMarvel/close");
    }
}

// The shapes are 16:9, 20:9 and 4:3.
INSTANTIATE_TEST_SUITE_P(Windows, BoardLayout, testing::Values(Vec2(1280, 720), Vec2(2400, 1080), Vec2(1600, 1200)));

TEST_F(ShopScreens, TheDieIsSeenOnlyWhileItIsThrown) {
    open(Scene_Name::Scene_BlueMarvel);
    // Any drawn image with the picture of one of the faces counts, so it does not matter which
    // face is up. The range excludes its end, hence kDieFaces + 1.
    const auto die_seen = [] {
        return std::ranges::any_of(Canvas::placements(), [](const PlacedWidget& placed) {
            const auto* image = dynamic_cast<const Image*>(placed.widget);
            return image && std::ranges::any_of(std::views::iota(1, kDieFaces + 1), [image](int face) {
                       return image->picture.name() == die_picture(face).name();
                   });
        });
    };
    EXPECT_FALSE(die_seen()) << "before the throw";
    play("tap play\nwait 1");
    EXPECT_TRUE(die_seen()) << "during the throw";
    play("until \"획득!\" 20\ntap result/ok\nwait 0.5");
    EXPECT_FALSE(die_seen()) << "after the throw";
}

TEST_F(ShopScreens, TheDestinyDiceCannotBeClosedBeforeTheyHavePaid) {
    open(Scene_Name::Scene_Destiny);
    // The close button is tapped straight after the throw, and the text with six hours left must
    // still be on the screen.
    play(R"(tap play
            tap close
            wait 0.2
            see "6시간 0분 남음")");
}

}  // namespace
