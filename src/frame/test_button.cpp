/*
 * Drives a panel of the test version that puts the game into a chosen state. The player picks a
 * case from a dropdown and types a number; ActiveTestCase() then looks the case up in a table and
 * passes the number to its function. Those functions write straight into the saved values and then
 * refresh or save the components that depend on them.
 */
#include "engine/core/text.h"
#include "equipment/hero_equip.h"
#include "equipment/rune.h"
#include "frame/data.h"
#include "frame/developer.h"
#include "frame/move_scene.h"
#include "growth/collection_book.h"
#include "growth/relic_screen.h"
#include "growth/symbol_screen.h"
#include "online/server_manager.h"
#include "units/hero.h"

namespace {

// Must stay the position of the treasure entry in kCases.
constexpr int kTreasureCase = 2;

void set_stage(int stage) {
    if (is_chapter(Scr_Data::us_WhatStageType)) {
        Scr_Data::s_NormalStage_VALUE.at(index_of(Scr_Data::us_WhatStageType)) = stage;
        // The best stage is put one below the chosen one: 50 gives a best of 49. Stage types that
        // are not chapters skip both values and just change the scene.
        Scr_Data::s_NormalBestStage_VALUE.at(index_of(Scr_Data::us_WhatStageType)) = std::int64_t{stage} - 1;
    }
    change_scene(Scr_Data::us_MoveSceneName);
}

// The choice after the last treasure means all of them.
void set_treasure_grade(int grade, int choice) {
    auto& grades = Scr_Data::s_Treasure_Grade_VALUE;
    for (int i = 0; i < std::ssize(grades); ++i) {
        // With three treasures, choice 1 sets the second alone and choice 3 sets all. Grades stay
        // within 1 to 10, so 15 becomes 10.
        if (choice == i || choice == std::ssize(grades)) grades[i] = std::clamp(grade, 1, 10);
    }
}

void set_level(int level) {
    Scr_Data::s_Hero_Lv_VALUE = level;
    // Two points for each level, all unspent: level 10 gives 20. The four stats go back to zero so
    // that points spent earlier do not count on top.
    Scr_Data::s_Hero_StatPoint_VALUE = 2 * Scr_Data::s_Hero_Lv_VALUE;
    Scr_Data::s_Hero_STAT_Con_VALUE = Scr_Data::s_Hero_STAT_Dex_VALUE = 0;
    Scr_Data::s_Hero_STAT_Hel_VALUE = Scr_Data::s_Hero_STAT_Int_VALUE = 0;
    Scr_Data::s_Hero_Exp_VALUE = 0;
    if (Scr_Hero::S) Scr_Hero::S->SetState();
}

// Gives the same amount of each currency and of each rune in the bag. The rune component must
// exist, since its bag is filled and saved here.
void set_currencies(int amount) {
    Scr_Data::s_Ruby_VALUE = Scr_Data::s_Emerald_VALUE = Scr_Data::s_Gold_VALUE = Scr_Data::m_RunePiece = amount;
    Scr_Data::s_Stone = amount;
    std::ranges::fill(Scr_Rune::S->m_RuneBagList, amount);
    Scr_Rune::S->MakeRuneUpdate();
    Scr_Rune::S->SaveRuneData();
    Scr_Data::s_AchievementsCount = Scr_Data::s_AchievementsIndex = 0;
}

void set_relics(int count) {
    Scr_Data::s_Spoil.fill(count);
    Scr_Treasure::S->TreasureUpdate();
}

void give_gear(int rarity) {
    constexpr int kStars = 5, kLevel = 20;
    // The number typed counts from 1 but the enum from 0: 3 becomes Rarity 2. Any number outside 1
    // to 5 gives nothing.
    if (rarity < 1 || rarity > 5) return;
    using enum HeroItemType;
    for (const HeroItemType type : {Weapon, Armor, Helmet, Glove, Boots}) {
        Scr_HeroEquip::S->CreateHeroEquiItem(type, static_cast<Rarity>(rarity - 1), kStars, kLevel);
    }
    Scr_HeroEquip::S->SaveHeroEquiItemBag();
}

// The number is ignored and is there only to fit the table, yet ActiveTestCase() still wants one
// typed.
void complete_collections(int) {
    for (auto* flags : {&Scr_HeroEquip::S->m_HeroCollectionList, &Scr_CharEquip::S->m_CharCollectionList}) {
        // Keeps each list's length and sets every flag in it.
        flags->assign(flags->size(), true);
    }
    Scr_HeroEquip::S->SaveCollection();
    Scr_CharEquip::S->SaveCollection();
    // The book works out its bonus from these flags, so it has to be rebuilt after they change.
    Scr_Dictionary::S->InitMenu_Collection();
}

struct TestCase {
    const char* name;
    void (*apply)(int number);
};

// The dropdown's value is used as the index here, so its options must come in the same order as
// case_names() gives them.
constexpr TestCase kCases[] = {
    {"스테이지", set_stage},
    {"변경 없음", nullptr},
    {"보물 등급", nullptr},  // needs the second dropdown too
    {"영웅 레벨", set_level},
    {"재화와 룬", set_currencies},
    {"보스 층", [](int floor) { Scr_Data::s_BossStep = floor; }},
    {"유물 개수", set_relics},
    {"장비 한 벌 (등급 1~5)", give_gear},
    {"훈장", [](int medals) { Scr_Data::s_VipMedal = medals; }},
    {"부스터 처치 수", [](int kills) { Scr_Data::s_HeroBoosterCurrCount = kills; }},
    {"도감 완성", complete_collections},
};

}  // namespace

std::vector<std::string> TestButton::case_names() {
    std::vector<std::string> names;
    for (const TestCase& test : kCases) names.emplace_back(test.name);
    return names;
}

void TestButton::OnStart() {
    set_shown(Scr_ServerManager::m_IsTestVersion);
}

void TestButton::ActiveTestPanel() {
    m_TestUIPanel_TestCaseList->set_value(0);
    m_TestUIPanel->show();
}

void TestButton::UnActiveTestPanel() {
    m_TestUIPanel_TestCaseList->set_value(0);
    m_TestUIPanel->hide();
}

void TestButton::DropDownValueChanged() {
    m_ExtraSetting_List->set_shown(m_TestUIPanel_TestCaseList->value() == kTreasureCase);
    m_ExtraSetting_List->set_options({"공격력 보물", "방어력 보물", "체력 보물", "모든 보물"});
}

void TestButton::ActiveTestCase() {
    const auto number = try_parse_int(m_TestUIPanel_InputField->text());
    // Text that is not a number leaves the panel open and changes nothing.
    if (!Scr_ServerManager::m_IsTestVersion || !number) return;
    const int chosen = m_TestUIPanel_TestCaseList->value();
    if (chosen == kTreasureCase) set_treasure_grade(*number, m_ExtraSetting_List->value());
    // Entries without a function do nothing here: the treasure case has just been handled with its
    // second value, and the other merely closes the panel.
    if (kCases[chosen].apply) kCases[chosen].apply(*number);
    UnActiveTestPanel();
}
