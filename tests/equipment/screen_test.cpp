/*
 * Plays the equipment screen through scripted taps and checks what reaches the store. Most tests
 * begin with open_with, which sets the currencies, replaces the bag, saves it and opens the
 * screen; changes to rate and price tables follow it and come before the taps that use them.
 * Results are mostly read through stored_bag(), which decodes the saved copy, so a change made
 * only in memory fails. Where chance decides, a test fixes the odds, repeats the attempt or
 * accepts a range of outcomes.
 */
#include <gmock/gmock.h>

#include "engine/store/store.h"
#include "equipment/hero_equip.h"
#include "equipment/rune.h"
#include "frame/data.h"
#include "frame/model/stored_list.h"
#include "support/game_test.h"

namespace {

using enum HeroItemType;
using Rarity::Tear1, Rarity::Tear2, Rarity::Tear3, Rarity::Tear4, Rarity::Tear5;
using testing::ElementsAre;

// Fields not named here keep their defaults, so a test that needs a worn item sets m_IsEquip
// afterwards.
HeroItem item(HeroItemType type, Rarity rarity = Tear1, int star = 1, int level = 0,
              std::vector<RuneMountClass> runes = {}) {
    return {.m_Type = type, .m_Tear = rarity, .m_Star = star, .m_Upgarde = level, .m_RuneList = std::move(runes)};
}

class EquipmentScreen : public GameTest {
protected:
    // A rich player, with the screen open on this bag.
    void open_with(Bag items) {
        // Later checks count from these amounts: inheritance leaves 4000 of the 5000 rubies, and
        // removing a rune leaves 3000.
        play("include lib/graduate.play\nset s_Gold_VALUE 90000000\nset s_Emerald_VALUE 50000\nset s_Ruby_VALUE 5000");
        bag() = std::move(items);
        // Fifty of each rune, so engraving one that costs five must leave 45.
        std::ranges::fill(Scr_Rune::S->m_RuneBagList, 50);
        // Saved before the first tap, so that the stored bag and the one in memory start out
        // equal.
        equip().SaveHeroEquiItemBag();
        equip().OpenScene();
    }

    // S is looked up at each call, so these helpers still reach the current screen after a
    // restart.
    static Scr_HeroEquip& equip() { return *Scr_HeroEquip::S; }
    static Bag& bag() { return equip().m_HeroItemBagList; }
    // value() throws when the bag cannot be read, which fails the test instead of comparing an
    // empty bag.
    static Bag stored_bag() { return load_bag(equip()).value(); }
    static std::string badge(int position) { return equip().m_HeroBagGridList.at(position).slot->badge_text->text(); }

    // Both ends are tapped: choose(0, 8) taps nine items.
    void choose(int first, int last) {
        for (int position = first; position <= last; ++position) play(fmt::format("tap bag/{}", position));
    }
};

TEST_F(EquipmentScreen, AWonLevelIsStoredAtOnceAndASecondTapPaysNothing) {
    open_with({item(Weapon)});
    play("tap bag/0\ntap info/upgrade\nwait 0.2\ntap enhance/action");
    // Read with no wait after the tap: the level must be stored before the animation has run.
    EXPECT_EQ(stored_bag()[0].m_Upgarde, 1);
    // A command that cannot be carried out throws, so this shows that the button takes no second
    // tap while the first attempt plays.
    EXPECT_ANY_THROW(play("tap enhance/action"));
    play("wait 2.4\nsee \"+2\"\ntap enhance/close");
    // Exactly one attempt has been paid for, at the price in the first weapon row.
    EXPECT_EQ(Scr_Data::s_Emerald_VALUE, 50000 - equip().m_Weapon_List[0].int64(GearCol::EnhanceOre));
}

TEST_F(EquipmentScreen, TheTopLevelLeadsToPromotionAtThePriceShown) {
    open_with({item(Helmet, Tear3, 3, 19, {{Rune::Rune_3, 5}})});
    // Row 19 is the one for the helmet's level. The coin adds 5 to 96, which gives the 101 % seen
    // below and leaves no room for a failure.
    equip().m_ItemUpgradeRateList[19].m_ValList[2] = "96";
    // The only row has a single entry that is not zero, so the random promotion has one outcome to
    // expect.
    equip().m_RandomEvolutionRateInfoList = Scr_CsvReader::Parse("h\na,0,0,1");
    // Two different prices tell which one is charged: from 300 gold, paying 300 leaves 0, while
    // paying 100 would leave 200 and fail the last line of the script.
    equip().m_EquipmentGradeUpInfo_List[2].m_ValList = {"100", "300"};
    play(R"play(set s_LuckeyCoin 1
        tap bag/0
        tap info/upgrade
        tap lucky_coin
        see "101 % (+ 5)"
        tap enhance/action
        until "승 급" 3
        tap info/upgrade
        tap promotion/random
        set s_Gold_VALUE 0
        tap promotion/action
        see "재화가 부족합니다"
        tap alert/ok
        set s_Gold_VALUE 300
        tap promotion/action
        see "랜덤승급에 성공하였습니다."
        expect s_Gold_VALUE < 100)play");
    // Promotion adds a star and starts again at Tear1 and level 0, but the rune stays with its own
    // level.
    EXPECT_THAT(stored_bag(), ElementsAre(item(Helmet, Tear1, 4, 0, {{Rune::Rune_3, 5}})));
}

TEST_F(EquipmentScreen, TheLastLuckyCoinStillCounts) {
    open_with({item(Weapon, Tear1, 3, 0, {{Rune::Rune_1}, {Rune::Rune_2}, {Rune::Rune_3}})});
    // With 95 in every row, only the coin's 5 makes success certain.
    for (CustomDic& row : equip().m_RunesUpgradeInfo_List) row.m_ValList[13] = "95";
    play("tap bag/0\ntap info/rune_upgrade\nwait 0.2");
    // If the last coin gave no bonus, each round would still succeed 95 times in 100, and all
    // sixty together about one time in twenty (0.95 to the 60th is 0.046). Fewer rounds would miss
    // the fault more often.
    for (int attempt = 0; attempt < 60; ++attempt) {
        // The rune's level and the supply of runes are put back so that each round makes the same
        // attempt.
        bag()[0].m_RuneList[0].m_RuneUpgrade = 0;
        Scr_Rune::S->count(Rune::Rune_1) = 3;
        // The single coin is used up by the attempt, so the rate shown afterwards must fall back
        // to 95 %.
        play("set s_LuckeyCoin 1\ntap lucky_coin\nsee \"100 % (+5)\"\ntap rune_bench/action\nwait 0.3\nsee \"95 %\"");
        ASSERT_EQ(stored_bag()[0].m_RuneList[0].m_RuneUpgrade, 1);
    }
    EXPECT_EQ(Scr_Data::s_LuckeyCoin, 0);
}

TEST_F(EquipmentScreen, SynthesisTakesNothingThatWasChosenForSale) {
    Bag items(9, item(Weapon));
    // The one Tear5 item is told apart from the eight alike, and must outlast the synthesis.
    items[0].m_Tear = Tear5;
    open_with(items);
    play("tap sale");
    choose(0, 8);
    play("tap synthesis\ntap list/action");
    // Nine items were marked for sale when the list changed to synthesis. None of those marks may
    // carry over, or the action would use them up.
    EXPECT_EQ(bag(), items);

    // Eight taps, but the Tear5 item does not count, so seven are chosen and the action is
    // refused. Tapping bag/8 then makes eight.
    choose(0, 7);
    play("tap list/action\nwait 0.2\nsee \"1. 반드시 장비 8개를 합성하여야 합니다.\"\ntap alert/ok");
    // Only the last row has a weight, which fixes the result at Tear4.
    equip().m_ComposeWhatItemInfoList = Scr_CsvReader::Parse("h\na,0\nb,0\nc,0\nd,1");
    play("tap bag/8\ntap list/action\nwait 2\nsee \"합성 완료\"\ntap result/ok");
    // Eight of the nine are used up and one is made, which leaves two.
    EXPECT_THAT(stored_bag(), ElementsAre(items[0], testing::Field(&HeroItem::m_Tear, Tear4)));
}

TEST_F(EquipmentScreen, ADropUnderTheScreenDisturbsNoChoice) {
    open_with({item(Armor), item(Weapon, Tear1, 3, 7, {{Rune::Rune_4, 2}}), item(Weapon, Tear4), item(Boots)});
    play("tap sale\ntap bag/3\ntap bag/0");
    equip().CreateHeroEquipItem(STAGE_TYPE::NORMAL_1);
    // Badges number the choices in the order of the taps: position 3 was tapped first and position
    // 0 second. The drop must not renumber or move them.
    EXPECT_EQ(badge(3) + badge(0), "12");

    play("tap list/close\ntap bag/1\ntap info/inherit\ntap bag/2");
    equip().CreateHeroEquipItem(STAGE_TYPE::NORMAL_1);
    // The first item chosen is marked as the material and the second as the one that inherits.
    EXPECT_EQ(badge(1) + badge(2), "재료전승");

    // Nor can a sale begin now, which would shift the two.
    play("tap sale\ntap synthesis\nnosee \"판매 목록\"\nnosee \"합 성\"");
    play("tap inheritance/action\nwait 0.2\ntap inheritance_check/yes\nwait 0.5\nsee \"전승 완료\"");
    // The Tear4 weapon takes over the star, level and runes of the Tear1 weapon, which is gone.
    // The two wildcards stand for the drops, whose contents are random.
    EXPECT_THAT(stored_bag(), ElementsAre(item(Armor), item(Weapon, Tear4, 3, 7, {{Rune::Rune_4, 2}}), item(Boots),
                                          testing::_, testing::_));
    EXPECT_EQ(Scr_Data::s_Ruby_VALUE, 4000);
}

TEST_F(EquipmentScreen, TheCloudHasTheFlagOfADonatedItem) {
    // Two equal gloves: one is donated, and the other is left to ask whether its kind has been
    // collected.
    open_with({item(Glove, Tear2), item(Glove, Tear2)});
    play("tap bag/0\ntap info/donate\nwait 0.2\ntap donation/yes\nwait 1");
    game().quit();
    // Erased after the game has quit, so that nothing it saves can put the key back. The flag can
    // then come only from the cloud copy.
    store().erase(p_HeroCollectionList_HKEY);
    play("restart\ninclude lib/start.play");
    EXPECT_EQ(bag().size(), 1u);
    equip().OpenScene();
    play("tap bag/0\ntap info/donate\nwait 0.2\nsee \"이미 수집된 아이템입니다\"");
}

TEST_F(EquipmentScreen, RunesCountInBattleWhenTheScreenClosesOverThePanel) {
    HeroItem boots = item(Boots, Tear1, 3);
    boots.m_IsEquip = true;
    open_with({boots});
    // Engraving positions count from 0, so 6 is Rune_7. The screen is closed while the engraving
    // panel is still open.
    play("tap bag/0\ntap info/engrave\nwait 0.2\ntap engraving/6\ntap engraving/action\ntap Scene_HeroEquip/close");
    // The boots are the only worn item, so the whole bonus must be that of a new Rune_7.
    EXPECT_EQ(equip().m_CharEquipItemAddStatList.m_CriRateUp, equip().rune_value({Rune::Rune_7}));
    EXPECT_EQ(load_stored_list<int>(p_RuneBagList_HKEY).value()[6], 45);
}

TEST_F(EquipmentScreen, ChangeAndRemovalActOnTheRuneThatIsMarked) {
    open_with({item(Armor, Tear1, 3, 0, {{Rune::Rune_1, 1}, {Rune::Rune_2, 2}, {Rune::Rune_9, 3}}),
               item(Boots, Tear1, 3, 0, {{Rune::Rune_5}})});
    play(
        "set m_RunePiece 90000\ntap bag/0\ntap info/rune_change\nwait 0.2\ntap rune_options/2\ntap "
        "rune_options/action\n"
        "wait 0.2\ntap rune_check/yes");
    const RuneMountClass changed = stored_bag()[0].m_RuneList[2];
    // The change draws another rune from Rune_8 upwards, never the same one, and keeps the level
    // of 3.
    EXPECT_TRUE(changed.m_Rune >= Rune::Rune_8 && changed.m_Rune != Rune::Rune_9 && changed.m_RuneUpgrade == 3);

    // The next item has no third rune, which was the one marked last.
    play(
        "tap rune_options/close\ntap bag/1\ntap info/rune_change\nwait 0.2\ntap rune_options/remove\n"
        "tap rune_options/action\nwait 0.2\nexpect s_Ruby_VALUE == 5000\ntap rune_check/yes\nexpect s_Ruby_VALUE == "
        "3000");
    EXPECT_EQ(stored_bag()[1], item(Boots, Tear1, 3));
}

TEST_F(EquipmentScreen, AFullBagTakesNothingMore) {
    // One below the limit, so the first forging fills the bag to 80.
    open_with(Bag(79, item(Weapon)));
    play("set s_Stone 999\ntap smith\nwait 0.2\ntap smithy/action\nwait 0.5\nsee \"제작 완료\"\ntap result/ok");
    // Read after the forging that succeeded, so that only the refused one is measured.
    const int whetstones = Scr_Data::s_Stone;
    play("tap smithy/action\nwait 0.2\nsee \"인벤토리가 가득찬 상태입니다.\"");
    EXPECT_EQ(Scr_Data::s_Stone, whetstones);
    // Each way of adding an item has to respect the limit by itself, so all four are tried.
    EXPECT_FALSE(equip().CreateHeroEquipItem(STAGE_TYPE::NORMAL_1) || equip().CreateHeroEquipItem_RandomBox() ||
                 equip().CreateHeroEquipItem_SpacialRandomBox() || equip().CreateHeroEquiItem(Boots, Tear1, 1, 0));
    EXPECT_EQ(stored_bag().size(), 80u);
}

TEST_F(EquipmentScreen, RandomTapsLeaveTheBagSound) {
    Bag items;
    for (int i = 0; i < 35; ++i) {
        // The remainders mix three types with five rarities, stars 3 and 4, and levels 17 to 20,
        // so that random taps often meet upper limits.
        items.push_back(item(HeroItemType(i % 3), Rarity(i % 5), 3 + i % 2, 20 - i % 4));
        if (i % 2 == 0) items.back().m_RuneList = {{Rune::Rune_1, 19}, {Rune::Rune_5, 20}, {Rune::Rune_9, 19}};
    }
    open_with(items);
    play("set m_RunePiece 90000\nset s_Ruby_VALUE 90000\nset s_LuckeyCoin 3\nset s_Stone 50");
    for (int tap = 0; tap < 300; ++tap) {
        // A random tap may have closed the screen, and later taps would then miss it.
        if (!equip().m_Canvas->is_shown()) equip().OpenScene();
        if (tap % 25 == 0) equip().CreateHeroEquipItem(STAGE_TYPE::NORMAL_1);
        play("monkey 1");
        // Checked after each tap, so a failure names the first one that left memory and store
        // different.
        ASSERT_EQ(stored_bag(), bag()) << "after tap " << tap;
        ASSERT_GE(std::min({Scr_Data::s_LuckeyCoin, Scr_Data::s_Stone, std::ranges::min(Scr_Rune::S->m_RuneBagList)}),
                  0);
    }
}

TEST_F(EquipmentScreen, TheRuneBagIsStoredOnlyWhenItHasToBe) {
    play("include lib/graduate.play");
    EXPECT_FALSE(store().has(p_RuneBagList_HKEY)) << "an empty bag waits for the first rune";

    // Each trip to the formation editor loads the rune screen again.
    for (const auto& [stored, loaded] : {std::pair(12u, 13u), std::pair(14u, 14u)}) {
        // Twelve stored counts must be extended to 13, while a list of 14 must keep its length.
        store().set_text(p_RuneBagList_HKEY, encode_stored_list(std::vector<int>(stored, 4)));
        store().erase(unreadable_copy_key(p_RuneBagList_HKEY));
        play("tap formation\nuntil \"배치 완료\"\ntap editor/close\nwait 1");
        EXPECT_EQ(Scr_Rune::S->m_RuneBagList.size(), loaded);
        EXPECT_EQ(load_stored_list<int>(p_RuneBagList_HKEY).value().size(), loaded);
        // Extending the list must not move the counts already in it.
        EXPECT_EQ(Scr_Rune::S->count(Rune::Rune_12), 4);
    }
}

TEST_F(EquipmentScreen, TheSpaceKeyGivesNothingInARelease) {
    open_with({});
    play("key Space\nexpect s_Stone == 0\nnosee \"TEST\"");
}

TEST_F(EquipmentScreen, ATestBuildsItemsCanBeShownAndLoaded) {
    // Set before open_with, because the game reads its launch options when it starts.
    options.launch.app_version = "1.4";
    open_with({});
    play("key Space\nexpect s_Stone > 0");
    for (int i = 0; i < 40; ++i) play("tap test_item");
    // The builds are random. Forty of them make it likely that one has no gear row, and such an
    // item must also survive being stored and loaded.
    EXPECT_TRUE(std::ranges::any_of(stored_bag(), [](const HeroItem& made) { return !made.gear(); }));
}

TEST_F(EquipmentScreen, TheLessonGoesOnWhereARestartLeftIt) {
    open_with({item(Weapon)});
    const std::array controls = {"bag/0",         "info/equip",           "bag/0", "info/upgrade", "enhance/action",
                                 "enhance/close", "Scene_HeroEquip/close"};
    // Each pass stores one step, restarts and makes one tap, which must lead to exactly the next
    // step. The increment after the assignment makes step the number expected.
    for (int step = tutorial::PickWeapon; const char* control : controls) {
        Scr_Data::s_IsGameTutorial = step++;
        Scr_Data::ServerSave();
        play(fmt::format("restart\ninclude lib/start.play\ntap {}\nwait 2.5\nexpect s_IsGameTutorial == {}", control,
                         step));
    }
}

TEST_F(EquipmentScreen, TheLessonNeverAsksTheImpossible) {
    HeroItem worn = item(Weapon, Tear1, 1, 20);
    worn.m_IsEquip = true;
    open_with({});
    // Three dead ends: no item at all, a weapon already worn and at level 20, and one that can be
    // equipped but not enhanced for lack of gold. Closing the screen must end the lesson in each.
    const std::vector<std::pair<Bag, std::string>> cases = {
        {{}, ""},
        {{worn}, "tap bag/0"},
        {{item(Weapon, Tear1, 5)}, "set s_Gold_VALUE 0\ntap bag/0\ntap info/equip\ntap bag/0"}};
    for (const auto& [items, taps] : cases) {
        bag() = items;
        Scr_Data::s_IsGameTutorial = tutorial::PickWeapon;
        equip().OpenScene();
        play(taps + "\nwait 0.1\ntap Scene_HeroEquip/close\nexpect s_IsGameTutorial == 17");
    }
}

}  // namespace
