/*
 * Drives the symbol, collection, relic, hero and mercenary screens of a running game with scripts
 * of taps, then checks what is shown, held in memory and saved. The SymbolScreen fixture fills the
 * bags before the screen opens; its tests mix scripted taps with direct calls on the same live
 * objects, so that something can change while a dialog is still open. The levels are then read
 * back through load_symbol_bags. The GrowthScreens tests share no such set-up and act on the
 * singletons themselves. An included play script comes first, because the later lines build on the
 * state it leaves.
 */
#include <gmock/gmock.h>

#include "engine/core/text.h"
#include "equipment/hero_equip.h"
#include "frame/data.h"
#include "frame/move_scene.h"
#include "growth/collection_book.h"
#include "growth/hero_screen.h"
#include "growth/relic_screen.h"
#include "growth/symbol_screen.h"
#include "stage/hero_logic.h"
#include "support/game_test.h"
#include "units/mercenary.h"

namespace {

using testing::ElementsAre;

class SymbolScreen : public GameTest {
protected:
    // A rich player, with the screen open. The first bags hold symbols of these levels.
    void open_with(const std::vector<std::vector<int>>& bags) {
        // The currencies are set after the include, so the amounts hold whatever the included
        // script leaves behind.
        play("include lib/graduate.play\nset s_Gold_VALUE 9000000\nset s_Emerald_VALUE 50000\nset s_Ruby_VALUE 1000");
        for (int owner = 0; owner < std::ssize(bags); ++owner) {
            for (const int level : bags[owner]) {
                // The position in the outer list is the owner's index and its CHAR_NAME at once.
                // Symbols are appended, so the test's slot numbers hold only if the included
                // script leaves these bags empty.
                bag(owner).push_back({.m_Type = CharItemType::Symbol,
                                      .m_Char = static_cast<CHAR_NAME>(owner),
                                      .m_Upgarde = level,
                                      .m_SubOptionList = {SubOption::AtsUp, SubOption::CriDamgUp}});
            }
        }
        // The pushes above change the live lists alone, so they are saved before the screen opens.
        symbols().SaveBagData();
        play("tap symbol");
    }

    static Scr_CharEquip& symbols() { return *Scr_CharEquip::S; }
    static SymbolBag& bag(int owner = 0) { return symbols().m_AllCharBagList.at(owner); }

    // Gives the levels in slot order, read through load_symbol_bags and not from m_AllCharBagList,
    // so a change that was never saved shows up as a difference.
    static std::vector<int> stored_levels(int owner = 0) {
        const SymbolBags stored = load_symbol_bags(symbols());
        std::vector<int> levels;
        for (const Symbol& symbol : stored.at(owner)) levels.push_back(symbol.m_Upgarde);
        return levels;
    }

    static void drop_for_first_mercenary() {
        // Repeats the drop until the first bag has grown by one. A drop that lands in another bag
        // stays there, so other bags may hold extra symbols afterwards.
        for (const std::size_t held = bag().size(); bag().size() == held;) symbols().CreateSymbol();
    }
};

TEST_F(SymbolScreen, AWornSymbolMovesToTheFrontAndArmsItsMercenaryAcrossARestart) {
    open_with({{1, 2, 3}});
    // Taken before anything is put on, so the check at the end measures the gain from the level 3
    // symbol alone.
    const std::int64_t bare = Scr_Char::stats_of(CHAR_NAME::Adel).m_Char_ATK;
    play(R"play(see "가방 (잉그리드)"
        tap bag/2
        see "잉그리드의 심볼"
        tap "장 착"
        tap bag/0
        see "장착 해제"
        tap info/book
        see "획득 방법"
        see "잉그리드의 심볼"
        restart
        include lib/start.play)play");
    // Slot 2 held level 3; wearing it turns 1, 2, 3 into 3, 1, 2, and the order outlives the
    // restart.
    EXPECT_THAT(stored_levels(), ElementsAre(3, 1, 2));
    EXPECT_EQ(Scr_Char::stats_of(CHAR_NAME::Adel).m_Char_ATK, bare + symbols().attack(CHAR_NAME::Adel, 3));
}

TEST_F(SymbolScreen, ASaleTakesOnlyTheChosenWhateverIsTappedOrDropsMeanwhile) {
    open_with({{1, 2, 3, 4}, {7, 8, 9}});
    toggle_worn(bag(1), 0);
    // Slot 1 (level 2) is locked, so its sale does not open. Slot 2 (level 3) opens the sale, and
    // the taps that follow, on the locked symbol, the other bag and a worn symbol, must neither
    // add to it nor leave the bag.
    play(R"play(tap bag/1
        tap "잠금"
        tap info/sell
        nosee "심볼 판매"
        tap bag/2
        tap info/sell
        tap bag/1
        tap 1/bag
        tap 1/worn
        see "가방 (잉그리드)")play");
    drop_for_first_mercenary();
    play("tap bag/0\ntap sale/sell\nwait 0.2\nsee \"판매 완료\"");
    // Levels 1 and 3 were chosen and are gone; 2 and 4 stay, and the symbol that dropped during
    // the sale follows at level 0.
    EXPECT_THAT(stored_levels(), ElementsAre(2, 4, 0));
    // The drop helper may have added symbols to this bag too, so only the presence of the first
    // three is required.
    EXPECT_THAT(stored_levels(1), testing::IsSupersetOf({7, 8, 9}));
    EXPECT_GT(Scr_Data::s_Emerald_VALUE, 50000);
    EXPECT_GT(Scr_Data::s_SpacialBoxPoint, 0);
}

TEST_F(SymbolScreen, AnInheritanceUsesUpTheMaterialAndNothingElse) {
    open_with({{1, 13, 12, 5}, {7}});
    toggle_worn(bag(), 0);
    // Slot 2 (level 12) inherits. The worn symbol and the other bag are tapped without effect,
    // level 13 brings up an alert, and slot 3 (level 5) is taken as the material.
    play(R"play(tap bag/2
        tap info/inherit
        tap 0/worn
        tap 1/bag
        tap bag/1
        wait 0.2
        see "확인바랍니다."
        tap alert/ok
        tap bag/3
        see "재료")play");
    // A sale asked for while the inheritance is open must sell nothing, and the drop after it must
    // not shift the chosen slots.
    symbols().SeletedItemSale();
    drop_for_first_mercenary();
    // The price is 1000 rubies: 999 is refused and leaves the dialog usable, and 1000 leaves
    // exactly 0.
    play(R"play(tap inheritance/inherit
        set s_Ruby_VALUE 999
        tap inherit_check/ok
        wait 0.2
        see "재화가 부족합니다"
        tap alert/ok
        set s_Ruby_VALUE 1000
        tap inherit_check/ok
        wait 0.5
        see "전승 완료"
        see "+ 12"
        tap inherited/ok
        expect s_Ruby_VALUE == 0)play");
    EXPECT_THAT(stored_levels(), ElementsAre(1, 13, 12, 0));
}

TEST_F(SymbolScreen, TheLastLuckyCoinCountsForItsOwnAttemptOnly) {
    open_with({{0}, {7}});
    Table& levels = symbols().m_CharSymbolUpgradePercentList;
    // Two levels get the same chance, so that after the success from 0 to 1 the panel shows 95%
    // again, now without the coin. With the coin, 95 + 5 makes the first attempt certain.
    levels[0].m_Key = levels[1].m_Key = "95";
    play(R"play(set s_LuckeyCoin 1
        tap bag/0
        tap info/upgrade
        wait 0.2
        tap lucky
        see "100% (+ 5)"
        tap go)play");
    // The bag is switched while the attempt still runs; the new level must be stored already, and
    // in the bag where the attempt began.
    symbols().ChangeBagTarget(1);
    EXPECT_THAT(stored_levels(), ElementsAre(1));
    play("wait 2.4\nsee \"95%\"\nexpect s_LuckeyCoin == 0");

    // With the coin, -5 + 5 is 0, so this attempt is bound to fail. The coin's bonus must then
    // vanish, and the third try, refused for lack of gold, must not raise the count above 2.
    levels[1].m_Key = "-5";
    play(R"play(set s_LuckeyCoin 1
        tap lucky
        tap go
        wait 2.4
        nosee "(+ 5)"
        set s_Gold_VALUE 0
        tap go
        wait 0.2
        see "재화가 부족합니다"
        expect s_BigData_CharEquipItemUpgradeCount == 2)play");
    EXPECT_EQ(bag()[0].m_Upgarde, 1);
    EXPECT_THAT(stored_levels(1), ElementsAre(7));
}

TEST_F(SymbolScreen, ThePanelFollowsASwitchOfBagsAndEachMercenaryRegistersOnce) {
    open_with({{1, 2}, {3}, {4}});
    const std::int64_t critical_rate = Scr_Logic::us_Hero_CRIRATE;
    const std::string_view collect = "tap info/collect\nwait 0.2\ntap collect_check/ok";
    // Slot 1 is selected, but the second bag holds a single symbol, so the panel has nothing to
    // show after the switch.
    play("tap bag/1\ntap 1/bag\nnosee \"의 심볼\"\ntap bag/0");
    play(collect);
    // Here slot 0 is selected and the third bag has a slot 0, so the panel shows that symbol at
    // once and the collection takes it.
    play("tap 0/bag\ntap bag/0\ntap 2/bag\nsee \"크리샤의 심볼\"");
    play(collect);
    play("tap 0/bag\ntap bag/0");
    play(collect);
    // Level 1 was given up above, so slot 0 now holds level 2. The mercenary is registered
    // already, and the symbol must stay in the bag.
    play("tap bag/0\ntap info/collect\nwait 0.2\nsee \"이미 수집된 아이템입니다\"");
    EXPECT_THAT(stored_levels(), ElementsAre(2));
    EXPECT_TRUE(load_symbol_collection().at(2));
    EXPECT_GT(Scr_Logic::us_Hero_CRIRATE, critical_rate);
}

TEST_F(SymbolScreen, ADropsMarkLastsUntilItsBagHasBeenSeen) {
    play("include lib/graduate.play");
    // The drop has to come before the screen opens, which is why open_with is not used here.
    drop_for_first_mercenary();
    EXPECT_TRUE(Scr_Data::m_CharGetItemRedDotList[0]);
    play("tap symbol");
    EXPECT_FALSE(Scr_Data::m_CharGetItemRedDotList[0]);
}

using GrowthScreens = GameTest;

TEST_F(GrowthScreens, ACompletedSetAndTheVipTiersReachTheBattle) {
    play("include lib/graduate.play");
    const float weapon_factor = Scr_Logic::us_Hero_Equip_ATK_Percent;
    const CustomDic& first_set = Scr_Dictionary::S->m_CollectionInfoList.at(0);
    // The set lists its pieces from 1, while the collection list counts from 0.
    for (const int number : set_numbers(first_set)) Scr_HeroEquip::S->m_HeroCollectionList.at(number - 1) = true;
    play("set s_VipMedal 100000\ntap content\nwait 0.2\ntap contents/book\ntap tabs/3\nnosee \"아직 완성한\"");
    const Scr_Dictionary& book = *Scr_Dictionary::S;
    EXPECT_TRUE(book.m_BuffTextList.at(0)->is_shown());
    EXPECT_EQ(book.m_BuffTextList.at(0)->text(), fmt::format("적 방어력 {}% 감소", first_set.text(1)));
    EXPECT_EQ(book.m_Sets.at(0).title->color, colors::kWhite);
    EXPECT_NE(book.m_Sets.at(1).title->color, colors::kWhite);
    EXPECT_EQ(Scr_Logic::us_EnemyDefPercentDown, first_set.int64(1));
    EXPECT_FLOAT_EQ(Scr_Logic::us_Hero_Equip_ATK_Percent, weapon_factor + 2.5f);
}

// Until its lesson the hero's screen opens on no tab; the lesson opens the stats, then the skills.
TEST_F(GrowthScreens, TheHeroScreenOpensOnTheTabOfItsLesson) {
    play("include lib/new_player.play");
    for (const auto& [step, tab] : {std::pair{0, Scene_Hero::kNoTab},
                                    {4, Scene_Hero::kNoTab},
                                    {5, Scene_Hero::kStats},
                                    {6, Scene_Hero::kSkills},
                                    {23, Scene_Hero::kStats}}) {
        // The step is set before the scene opens, because the tab is chosen on opening; the scene
        // is closed again so that the next step gets a new one.
        SaveModel::s_IsGameTutorial = step;
        scenes::open(name_of(Scene_Name::Scene_Hero));
        frames(3);
        const Scene_Hero& hero = *scenes::all().back()->root().find_all<Scene_Hero>().at(0);
        EXPECT_EQ(hero.m_Menu->selected(), tab) << "at step " << step;
        scenes::close(name_of(Scene_Name::Scene_Hero));
        frames(3);
    }
}

TEST_F(GrowthScreens, ARelicThatIsPaidForSurvivesAChangeOfSceneDuringItsWalk) {
    play("include lib/graduate.play\nset s_Ruby_VALUE 5000");
    // The walk is started and the scene changed at once, without a frame between them, so the
    // result has to arrive after the scene has gone.
    Scr_Treasure::S->start(Scr_Treasure::S->GoTreasure_1());
    change_scene(Scene_Name::Scene_Main);
    play("wait 5");
    EXPECT_EQ(relic_total(), kRelicCount + 1);
}

TEST_F(GrowthScreens, TheMercenaryScreenWorksInAGameThatStartedInTheEditor) {
    play("include lib/new_player.play\nset s_IsGameTutorial 3");
    // Step 3 is saved so that the restart resumes in the editor; moving to step 4 and emptying the
    // list then leaves the mercenary screen to manage without earlier entries.
    Scr_Data::ServerSave();
    play("restart\ninclude lib/start.play\nset s_IsGameTutorial 4");
    Scr_Logic::CharacterInfoList.clear();
    play(
        "wait 0.2\ntap mercenary_tab\ntap 1/info\nsee \"버일러\"\nsee \"(Lv. 1)\"\ntap Scene_Char/close\nnosee \"(Lv. "
        "1)\"");
}

}  // namespace
