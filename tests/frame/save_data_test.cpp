/*
 * Checks how SaveModel's static fields travel to the store and back: keys, defaults, limits and
 * mail rewards. The fields are shared by the whole process, so every test relies on the FreshSave
 * fixture for a known start.
 */
#include "frame/model/save_data.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/store/store.h"
#include "support/fresh_save.h"

using M = SaveModel;

using SaveData = FreshSave;

TEST_F(SaveData, EveryKeyHasAFieldOfItsOwnThatSurvivesASave) {
    std::array<int, 4> keys_per_form{};
    // Each field gets a number of its own, counting up from 100. If two keys shared a field, the
    // later number would replace the earlier and the comparison after loading would name the key.
    int n = 100;
    for (const SaveField& field : M::Fields()) {
        ++keys_per_form[field.slot.index()];
        ASSERT_TRUE(field.set_text(std::to_string(n++)));
    }
    // Counts of keys by the type of their field, 290 in all. A key added or removed has to be
    // entered here too.
    EXPECT_EQ(keys_per_form, (std::array{236, 24, 2, 28}));

    M::SaveData();
    // Cleared in between, so that the values compared below can only come from the store.
    M::Reset();
    M::LoadData();
    n = 100;
    for (const SaveField& field : M::Fields()) EXPECT_EQ(field.text(), std::to_string(n++)) << field.key;
    // The loop above would not notice two fields with swapped keys, so some are checked by name.
    // Numbers in keys start higher than the indexes: chapter 5 is row 4, and its mission 2 is
    // column 0.
    EXPECT_EQ(store().get_int("s_MaterialCount"), M::s_MaterialDungeonNum);
    EXPECT_EQ(store().get_int("s_Spoil_01"), M::s_Spoil[0]);
    EXPECT_EQ(store().get_int("s_Mission_Chapter5_2_Clear"), M::s_Mission_Chapter_Clear[4][0]);
    EXPECT_EQ(store().get_text("s_EditorRootC_VALUE_MATE"), M::s_EditorRoot_VALUE[2][2]);
}

TEST_F(SaveData, LoadGoesOnPastABadNumber) {
    store().set_text("s_Gold_VALUE", "12x");
    store().set_text("s_Hero_Lv_VALUE", "-5");
    store().set_int("s_LastNormalStageType", 3);
    // Neither the default nor the stored text, so the 10000 below shows that a bad number restores
    // the default and does not leave the old value.
    M::s_Gold_VALUE = 7;
    M::LoadData();
    EXPECT_EQ(M::s_Gold_VALUE, 10000);
    EXPECT_EQ(M::s_Hero_Lv_VALUE, -5);
    // Stored stage types count from 0, so 3 is NORMAL_4.
    EXPECT_EQ(M::us_WhatStageType, STAGE_TYPE::NORMAL_4);
    EXPECT_EQ(M::s_BossReadyCount, 45000);
}

TEST_F(SaveData, PackageCountersAreResetOnce) {
    store().set_int("s_ShopAllinonePackBuyCount", 2);
    // The first load clears the old count of 2 and must remember having done so, or the purchase
    // counted next would be lost as well.
    M::LoadData();
    EXPECT_EQ(M::s_ShopAllinonePackBuyCount, 0);
    M::s_ShopAllinonePackBuyCount = 1;
    M::SaveData();
    M::LoadData();
    EXPECT_EQ(M::s_ShopAllinonePackBuyCount, 1);
}

TEST_F(SaveData, GoldIsCappedWhenSaved) {
    M::s_Gold_VALUE = 1'500'000'000;
    M::SaveData();
    EXPECT_EQ(store().get_text("s_Gold_VALUE"), "999999999");
    // The cap also applies to the field in memory, so play goes on with the amount that was
    // stored.
    EXPECT_EQ(M::s_Gold_VALUE, 999'999'999);
}

TEST_F(SaveData, MailCreditsOnlyRewardsAndNeverWraps) {
    M::RecieveRewardMail("s_Gold_VALUE", 500);
    // Not a reward, so the mail must leave the lesson's progress alone.
    M::RecieveRewardMail("s_IsGameTutorial", 5);
    // More than an int can hold: the sum stops at the top of the field's own type, as the 64-bit
    // emeralds do at theirs.
    M::RecieveRewardMail("s_Potion_VALUE", 3'000'000'000);
    M::RecieveRewardMail("s_Emerald_VALUE", INT64_MAX);
    EXPECT_EQ(M::s_Gold_VALUE, 10500);
    EXPECT_EQ(M::s_IsGameTutorial, 0);
    EXPECT_EQ(M::s_Potion_VALUE, INT_MAX);
    EXPECT_EQ(M::s_Emerald_VALUE, INT64_MAX);
}

TEST_F(SaveData, DamageTexts) {
    // Three significant digits are kept: 12,345 is 1.2345만 and becomes 1.23만. The unit is chosen
    // before rounding, so 99,999,999 becomes 10000만 and not 1억. Below 10,000 only -1 and 0 have a
    // text.
    const std::map<std::int64_t, std::string> texts = {{-2, ""},
                                                       {-1, "block"},
                                                       {0, "miss"},
                                                       {9'999, ""},
                                                       {10'000, "1만"},
                                                       {12'345, "1.23만"},
                                                       {125'600, "12.6만"},
                                                       {1'234'567, "123만"},
                                                       {99'999'999, "10000만"},
                                                       {250'000'000, "2.5억"},
                                                       {3'000'000'000'000, "3조"}};
    for (const auto& [value, text] : texts) EXPECT_EQ(M::GetDamageFontText(value), text) << value;
}
