// The stored key and the default of every field of the save model.

#include <fmt/format.h>

#include "frame/model/save_data.h"

namespace {

using M = SaveModel;

// Indexed by map kind, in the order chapters, boss, material, labyrinth. The chapters have no
// suffix, so their formation is stored under the plain key "s_EditorGridInfo_VALUE" and that of
// the boss under "s_EditorGridInfo_VALUE_BOSS". Reordering this array would load one map's
// formation into another.
constexpr std::array kMapSuffixes = {"", "_BOSS", "_MATE", "_RAVY"};
// 4 rows of 8 cells, joined by "/" with none at the end. A cell begins with its row and column,
// then an editor key: "NO" for none, "CH" for a character. Only cell 2_1 is occupied, and all four
// map kinds start with this text.
constexpr const char* kFirstFormation =
    "0_0_NO_0/0_1_NO_0/0_2_NO_0/0_3_NO_0/0_4_NO_0/0_5_NO_0/0_6_NO_0/0_7_NO_0/"
    "1_0_NO_0/1_1_NO_0/1_2_NO_0/1_3_NO_0/1_4_NO_0/1_5_NO_0/1_6_NO_0/1_7_NO_0/"
    "2_0_NO_0/2_1_CH_0/2_2_NO_0/2_3_NO_0/2_4_NO_0/2_5_NO_0/2_6_NO_0/2_7_NO_0/"
    "3_0_NO_0/3_1_NO_0/3_2_NO_0/3_3_NO_0/3_4_NO_0/3_5_NO_0/3_6_NO_0/3_7_NO_0";
// Roads A to D of the three dungeon maps, each a list of row_column cells from column 7 down to
// column 0. Road C enters at 2_7, steps to 1_7 and then follows road B, so it has nine cells where
// A and B have eight. Road D has no path and holds the unknown-path code instead of cells.
constexpr std::array kDungeonRoads = {
    "0_7/0_6/0_5/0_4/0_3/0_2/0_1/0_0",
    "1_7/1_6/1_5/1_4/1_3/1_2/1_1/1_0",
    "2_7/1_7/1_6/1_5/1_4/1_3/1_2/1_1/1_0",
    M::us_UnknownPathCode,
};

// The keys are the names under which values already lie in the store, so a key must keep its
// spelling even if its field is renamed; under a new key the old value would not be found. The
// slots point at static members, which live as long as the program, so the list may be kept
// without owning them.
std::vector<SaveField> list_fields() {
    std::vector<SaveField> fields;
    // T is deduced from the field alone, because type_identity_t keeps the default out of the
    // deduction. So 10000 becomes 64 bits for s_Gold_VALUE and "0_0" becomes a std::string.
    // Without a default the field gets 0 or an empty text. A field whose type is not one of the
    // four slot types does not compile.
    const auto add = [&]<class T>(std::string key, T& field, std::type_identity_t<T> fallback = {}) {
        fields.push_back({std::move(key), SaveField::Slot<T>{&field, std::move(fallback)}});
    };
    // One key for each element, all with the same default. The pattern is a parameter, so fmt
    // cannot check it while compiling; a malformed one throws when the list is built.
    const auto add_numbered = [&](std::string_view pattern, auto& family, int fallback = 0) {
        // Keys count from 1 and the array from 0: "s_CharUnLock_{}" gives "s_CharUnLock_1" for
        // element 0. The array's size sets the number of keys, so elements added at the end leave
        // the existing keys as they were, while one inserted earlier shifts the meaning of those
        // after it.
        for (std::size_t i = 0; i < family.size(); ++i)
            add(fmt::format(fmt::runtime(pattern), i + 1), family[i], fallback);
    };

    add("s_Ruby_VALUE", M::s_Ruby_VALUE);
    add("s_Gold_VALUE", M::s_Gold_VALUE, 10000);
    add("s_Emerald_VALUE", M::s_Emerald_VALUE, 500);
    add("m_RunePiece", M::m_RunePiece);
    add("s_SpacialBoxPoint", M::s_SpacialBoxPoint);
    add("s_LuckeyCoin", M::s_LuckeyCoin);
    add("s_Stone", M::s_Stone);
    add("s_Potion_VALUE", M::s_Potion_VALUE, 100);
    add("s_VipMedal", M::s_VipMedal);
    add("s_MoveScroll", M::s_MoveScroll);
    add("s_HeroItemRandomBoxTicket", M::s_HeroItemRandomBoxTicket);
    add("s_CharItemRandomBoxTicket", M::s_CharItemRandomBoxTicket);
    add("s_RouletteTicket", M::s_RouletteTicket);
    add("s_RiceCake_VALUE", M::s_RiceCake_VALUE);
    add("s_BlueMarbleTicket", M::s_BlueMarbleTicket, 1);

    add("s_Hero_Lv_VALUE", M::s_Hero_Lv_VALUE, 1);
    add("s_Hero_Exp_VALUE", M::s_Hero_Exp_VALUE);
    add("s_Hero_StatPoint_VALUE", M::s_Hero_StatPoint_VALUE, 2);
    add("s_Hero_STAT_Con_VALUE", M::s_Hero_STAT_Con_VALUE);
    add("s_Hero_STAT_Dex_VALUE", M::s_Hero_STAT_Dex_VALUE);
    add("s_Hero_STAT_Hel_VALUE", M::s_Hero_STAT_Hel_VALUE);
    add("s_Hero_STAT_Int_VALUE", M::s_Hero_STAT_Int_VALUE);
    // Listed singly because the defaults differ: the first slot starts with skill 0, the other
    // three start empty with -1. A default of 0 for them would equip that skill in every slot.
    add("s_HeroSkill_Slot1_VALUE", M::s_HeroSkill_Slot_VALUE[0], 0);
    add("s_HeroSkill_Slot2_VALUE", M::s_HeroSkill_Slot_VALUE[1], -1);
    add("s_HeroSkill_Slot3_VALUE", M::s_HeroSkill_Slot_VALUE[2], -1);
    add("s_HeroSkill_Slot4_VALUE", M::s_HeroSkill_Slot_VALUE[3], -1);
    add("s_HeroSkin", M::s_HeroSkin);
    add("s_HeroSkin_Buy1", M::s_HeroSkin_Buy1);
    add("s_HeroSkin_Buy2", M::s_HeroSkin_Buy2);
    add("s_IsHeroBooster", M::s_IsHeroBooster);
    add("s_HeroBoosterCurrCount", M::s_HeroBoosterCurrCount);
    add("s_IsPotionAuto", M::s_IsPotionAuto);
    add("s_PotionAutoCheckVal", M::s_PotionAutoCheckVal, 3);

    add("s_LastNormalStageType", M::s_LastNormalStageType);
    // The current stage of a chapter starts at 1, but its best stage at 0.
    add_numbered("s_NormalStage_{}_VALUE", M::s_NormalStage_VALUE, 1);
    add_numbered("s_NormalBestStage_{}_VALUE", M::s_NormalBestStage_VALUE);
    add("s_BossStep", M::s_BossStep, 1);
    add("s_LabyrinthStep", M::s_LabyrinthStep, 1);
    // The key differs from the field's name here; looking it up by the field's name finds nothing.
    add("s_MaterialCount", M::s_MaterialDungeonNum);
    // Three tickets' worth of kills, 3 * 15000 = 45000, so a new player can enter at once. This is
    // below the five tickets that may be held. The material dungeon below starts with none.
    add("s_BossReadyCount", M::s_BossReadyCount, 3 * M::n_BossReadyMaxCount);
    add("s_LabyrinthReadyCount", M::s_LabyrinthReadyCount, 3 * M::n_LabyrinthReadyMaxCount);
    add("s_MaterialReadyCount", M::s_MaterialReadyCount);
    add("s_GiftEnemyKillCount", M::s_GiftEnemyKillCount);
    add("s_PotionEnemyKillCount", M::s_PotionEnemyKillCount);
    add("s_RiceCakeKillCount", M::s_RiceCakeKillCount);
    add("s_SpeedUpStepVal", M::s_SpeedUpStepVal, 1);

    // Five keys for each map kind, one formation and four roads, so 20 in all. Map 2 with road 1
    // gives "s_EditorRootB_VALUE_MATE", held in s_EditorRoot_VALUE[2][1].
    for (int map = 0; map < M::kMapKindCount; ++map) {
        add(fmt::format("s_EditorGridInfo_VALUE{}", kMapSuffixes[map]), M::s_EditorGridInfo_VALUE[map],
            kFirstFormation);
        // Chapter roads start as an empty text, while the dungeons start with the fixed roads
        // above. Code that reads a road must therefore expect an empty text as well as the
        // unknown-path code.
        for (int road = 0; road < 4; ++road) {
            add(fmt::format("s_EditorRoot{}_VALUE{}", "ABCD"[road], kMapSuffixes[map]),
                M::s_EditorRoot_VALUE[map][road], map == 0 ? "" : kDungeonRoads[road]);
        }
    }

    add_numbered("s_CharUnLock_{}", M::s_CharUnLock);
    add_numbered("s_TrapUnLock_{}", M::s_TrapUnLock);
    add_numbered("s_CharSkin_{}", M::s_CharSkin);
    add_numbered("s_CharSkin_Buy1_{}", M::s_CharSkin_Buy1);
    // The capital H belongs to the stored key, unlike in the two families above.
    add_numbered("s_CHarSkin_Buy2_{}", M::s_CHarSkin_Buy2);
    add("s_CharSkillUnLock_2", M::s_CharSkillUnLock_2);
    add("s_SkillTestVal", M::s_SkillTestVal);
    add("s_SkillTestTicket", M::s_SkillTestTicket, 5);

    add_numbered("s_Treasure{}_Grade_VALUE", M::s_Treasure_Grade_VALUE, 1);
    add_numbered("s_Treasure{}_Upgrade_VALUE", M::s_Treasure_Upgrade_VALUE);
    add_numbered("s_Treasure{}_Appraise_VALUE", M::s_Treasure_Appraise_VALUE);
    add_numbered("s_Treasure{}_Appraise_Percent", M::s_Treasure_Appraise_Percent);
    // Two digits, so elements 0 to 8 are "01" to "09" and element 9 is "10". A plain {} would
    // change the first nine keys.
    add_numbered("s_Spoil_{:02}", M::s_Spoil, 1);

    add("s_OptionVolume_BGM", M::s_OptionVolume_BGM, 1.0f);
    add("s_OptionVolume_EFM", M::s_OptionVolume_EFM, 1.0f);
    add("s_OptionMute_BGM", M::s_OptionMute_BGM);
    add("s_OptionMute_EFM", M::s_OptionMute_EFM);
    add("s_Option_ShowEnemyInfo_Check", M::s_Option_ShowEnemyInfo_Check);
    add("s_Option_ShowCharInfo_Check", M::s_Option_ShowCharInfo_Check);
    add("s_Option_ShowDamageFont_Check", M::s_Option_ShowDamageFont_Check, 1);
    // The default 0 leaves the chat box on, since this flag works the other way round.
    add("s_Option_ShowChatBox_Check", M::s_Option_ShowChatBox_Check);
    add("s_IsGameTutorial", M::s_IsGameTutorial);
    add("s_UserProfile", M::s_UserProfile, "0_0");
    add("s_IsAddSkip", M::s_IsAddSkip);

    add_numbered("s_Mission_Normal_Val{}", M::s_Mission_Normal_Val);
    add_numbered("s_Mission_Week_Val{}", M::s_Mission_Week_Val);
    add_numbered("s_Mission_Week_Val{}_Complete", M::s_Mission_Week_Val_Complete);
    // The 1 in this key is fixed, and only the chapter varies. The flags below continue the same
    // numbering from 2 to 6.
    add_numbered("s_Mission_Chapter{}_1_Count", M::s_Mission_Chapter_Count);
    // Two indexes vary here, which add_numbered cannot fill. Element [2][0] is
    // "s_Mission_Chapter3_2_Clear" and [2][4] is "s_Mission_Chapter3_6_Clear".
    for (int chapter = 0; chapter < kChapterCount; ++chapter) {
        for (int milestone = 0; milestone < 5; ++milestone) {
            add(fmt::format("s_Mission_Chapter{}_{}_Clear", chapter + 1, milestone + 2),
                M::s_Mission_Chapter_Clear[chapter][milestone]);
        }
    }
    add("s_AchievementsIndex", M::s_AchievementsIndex);
    add("s_AchievementsCount", M::s_AchievementsCount);

    add("s_LoginEvent_Day8", M::s_LoginEvent_Day8);
    add("s_LoginEvent_Day8_Index", M::s_LoginEvent_Day8_Index);
    add("s_LevelUpProductStep", M::s_LevelUpProductStep);
    add("s_LevelUpProductRewardCount", M::s_LevelUpProductRewardCount);
    add_numbered("s_LevelUpProductRecieveReward_{}", M::s_LevelUpProductRecieveReward);
    add("s_BlueMarblePoint", M::s_BlueMarblePoint);
    add("s_Event_BlueMarvelPrevTime", M::s_Event_BlueMarvelPrevTime);
    add("s_Event_DestinyPrevTime", M::s_Event_DestinyPrevTime);
    add_numbered("s_ChuSeokEventCount_{}", M::s_ChuSeokEventCount);
    add("s_ChuSeokEventSumCount", M::s_ChuSeokEventSumCount);
    add_numbered("s_ChuSeokShopCount_{}", M::s_ChuSeokShopCount);
    add("s_ShopAllinonePackBuyCount", M::s_ShopAllinonePackBuyCount);
    add("s_ShopChuSeokPackBuyCount", M::s_ShopChuSeokPackBuyCount);
    add("s_ShopPackCount_Reset", M::s_ShopPackCount_Reset);
    add("s_BuyVipMedalShopCount", M::s_BuyVipMedalShopCount);
    add("s_ShowVIPShop", M::s_ShowVIPShop);
    add("s_ShopBuy_StartPackage", M::s_ShopBuy_StartPackage);
    add_numbered("s_DonateVal_{}", M::s_DonateVal);
    add("s_Donate_PrevTime", M::s_Donate_PrevTime);

    // Empty by default, so in a new save there is no earlier time to count from until one is
    // written.
    add("s_AppPrevTimeCheck", M::s_AppPrevTimeCheck);
    add("s_RecieveMailIndexList", M::s_RecieveMailIndexList);

    add("s_BigData_ClickBtn_Hero", M::s_BigData_ClickBtn_Hero);
    add("s_BigData_ClickBtn_HeroSkillTab", M::s_BigData_ClickBtn_HeroSkillTab);
    add("s_BigData_ClickBtn_CharEquip", M::s_BigData_ClickBtn_CharEquip);
    add("s_BigData_ClickBtn_Char", M::s_BigData_ClickBtn_Char);
    add("s_BigData_ClickBtn_Dictionary", M::s_BigData_ClickBtn_Dictionary);
    add("s_BigData_ClickBtn_Trap", M::s_BigData_ClickBtn_Trap);
    add("s_BigData_ClickBtn_Editor", M::s_BigData_ClickBtn_Editor);
    add("s_BigData_ClickBtn_Boss", M::s_BigData_ClickBtn_Boss);
    add("s_BigData_ClickBtn_Ravy", M::s_BigData_ClickBtn_Ravy);
    add("s_BigData_ClickBtn_Mate", M::s_BigData_ClickBtn_Mate);
    add("s_BigData_ClickBtn_GameSpeed", M::s_BigData_ClickBtn_GameSpeed);
    add("s_BigData_ClickBtn_Vip", M::s_BigData_ClickBtn_Vip);
    add("s_BigData_HeroEquipItemUpgradeCount", M::s_BigData_HeroEquipItemUpgradeCount);
    add("s_BigData_HeorEquipItemMoveStatCount", M::s_BigData_HeorEquipItemMoveStatCount);
    add("s_BigData_CharEquipItemUpgradeCount", M::s_BigData_CharEquipItemUpgradeCount);
    add("s_BigData_CharEquipItemMoveStatCount", M::s_BigData_CharEquipItemMoveStatCount);
    add("s_BigData_MakeRuneCount", M::s_BigData_MakeRuneCount);
    add("s_BigData_CollectionCount", M::s_BigData_CollectionCount);
    add("s_BigData_GetSpoilCount", M::s_BigData_GetSpoilCount);
    add("s_BigData_Event_BlueMarvelCount", M::s_BigData_Event_BlueMarvelCount);
    add("s_BigData_Event_DestinyCount", M::s_BigData_Event_DestinyCount);
    add("s_BigData_Event_RolleteCount", M::s_BigData_Event_RolleteCount);
    add("s_BigData_Shop_Normal_HelthPotion", M::s_BigData_Shop_Normal_HelthPotion);
    add("s_BigData_Shop_Normal_Gold", M::s_BigData_Shop_Normal_Gold);
    add("s_BigData_Shop_Normal_Emerald", M::s_BigData_Shop_Normal_Emerald);
    add("s_BigData_Shop_Normal_Scroll", M::s_BigData_Shop_Normal_Scroll);
    add("s_BigData_Shop_Normal_LuckeyCoin", M::s_BigData_Shop_Normal_LuckeyCoin);
    add("s_BigData_Shop_Dia_DiaProduct", M::s_BigData_Shop_Dia_DiaProduct);
    add("s_BigData_Shop_Pack_PackProduct", M::s_BigData_Shop_Pack_PackProduct);
    add("s_BigData_Shop_Etc_EtcProduct", M::s_BigData_Shop_Etc_EtcProduct);
    add("s_BigData_Sshop_HeroItem", M::s_BigData_Sshop_HeroItem);
    add("s_BigData_Sshop_CharItem", M::s_BigData_Sshop_CharItem);
    add("s_BigData_UseMoveStage", M::s_BigData_UseMoveStage);
    add("s_BigData_IapCount", M::s_BigData_IapCount);
    add("s_BigData_IapVal", M::s_BigData_IapVal);
    add("s_BigData_BuySkinCount", M::s_BigData_BuySkinCount);
    add("s_BigDataRecoder", M::s_BigDataRecoder);
    return fields;
}

}  // namespace

// Built on the first call and kept, so every caller shares one list, and pointers to its entries
// stay valid while the program runs. Being local, it is complete even when another file's static
// initialiser asks for it.
const std::vector<SaveField>& SaveModel::Fields() {
    static const std::vector<SaveField> fields = list_fields();
    return fields;
}
