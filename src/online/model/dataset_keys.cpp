// Which stored keys travel in which dataset, in their order on the wire.
#include "online/model/datasets.h"

namespace {

// clang-format off
constexpr std::string_view kDataset1[] = {
    "s_Ruby_VALUE", "s_Emerald_VALUE", "s_Gold_VALUE", "s_EditorGridInfo_VALUE", "s_EditorGridInfo_VALUE_BOSS",
    "s_EditorGridInfo_VALUE_MATE", "s_EditorGridInfo_VALUE_RAVY", "s_EditorRootA_VALUE", "s_EditorRootB_VALUE",
    "s_EditorRootC_VALUE", "s_EditorRootD_VALUE", "s_EditorRootA_VALUE_BOSS", "s_EditorRootB_VALUE_BOSS",
    "s_EditorRootC_VALUE_BOSS", "s_EditorRootD_VALUE_BOSS", "s_EditorRootA_VALUE_MATE", "s_EditorRootB_VALUE_MATE",
    "s_EditorRootC_VALUE_MATE", "s_EditorRootD_VALUE_MATE", "s_EditorRootA_VALUE_RAVY", "s_EditorRootB_VALUE_RAVY",
    "s_EditorRootC_VALUE_RAVY", "s_EditorRootD_VALUE_RAVY", "s_Hero_Lv_VALUE", "s_Hero_Exp_VALUE",
    "s_Hero_StatPoint_VALUE", "s_Hero_STAT_Con_VALUE", "s_Hero_STAT_Dex_VALUE", "s_Hero_STAT_Hel_VALUE",
    "s_Hero_STAT_Int_VALUE", "m_RunePiece", "s_LastNormalStageType", "s_NormalStage_1_VALUE",
    "s_NormalBestStage_1_VALUE", "s_NormalStage_2_VALUE", "s_NormalBestStage_2_VALUE", "s_NormalStage_3_VALUE",
    "s_NormalBestStage_3_VALUE", "s_NormalStage_4_VALUE", "s_NormalBestStage_4_VALUE", "s_NormalStage_5_VALUE",
    "s_NormalBestStage_5_VALUE", "s_HeroSkill_Slot1_VALUE", "s_HeroSkill_Slot2_VALUE", "s_HeroSkill_Slot3_VALUE",
    "s_HeroSkill_Slot4_VALUE", "s_Treasure1_Grade_VALUE", "s_Treasure2_Grade_VALUE", "s_Treasure3_Grade_VALUE",
    "s_Treasure1_Upgrade_VALUE", "s_Treasure2_Upgrade_VALUE", "s_Treasure3_Upgrade_VALUE", "s_Treasure1_Appraise_VALUE",
    "s_Treasure2_Appraise_VALUE", "s_Treasure3_Appraise_VALUE", "s_Treasure1_Appraise_Percent",
    "s_Treasure2_Appraise_Percent", "s_Treasure3_Appraise_Percent", "s_CharSkillUnLock_2", "s_OptionVolume_BGM",
    "s_OptionVolume_EFM", "s_OptionMute_BGM", "s_OptionMute_EFM", "s_Option_ShowEnemyInfo_Check",
    "s_Option_ShowCharInfo_Check", "s_Option_ShowDamageFont_Check", "s_BossStep", "s_MaterialCount", "s_LabyrinthStep",
    "s_MaterialReadyCount", "s_BossReadyCount", "s_LabyrinthReadyCount", "s_Mission_Normal_Val1",
    "s_Mission_Normal_Val2", "s_Mission_Normal_Val3", "s_Mission_Normal_Val4", "s_Mission_Normal_Val5",
    "s_Mission_Week_Val1", "s_Mission_Week_Val2", "s_Mission_Week_Val3", "s_Mission_Week_Val4", "s_Mission_Week_Val5",
    "s_Mission_Week_Val1_Complete", "s_Mission_Week_Val2_Complete", "s_Mission_Week_Val3_Complete",
    "s_Mission_Week_Val4_Complete", "s_Spoil_01", "s_Spoil_02", "s_Spoil_03", "s_Spoil_04", "s_Spoil_05", "s_Spoil_06",
    "s_Spoil_07", "s_Spoil_08", "s_Spoil_09", "s_Spoil_10", "s_Spoil_11", "s_Spoil_12", "s_LoginEvent_Day8",
    "s_LoginEvent_Day8_Index", "s_AchievementsIndex", "s_AchievementsCount", "s_SpeedUpStepVal", "s_IsSpeedUpProduct",
    "s_LevelUpProductStep", "s_LevelUpProductRewardCount", "s_LevelUpProductRecieveReward_1",
    "s_LevelUpProductRecieveReward_2", "s_LevelUpProductRecieveReward_3", "s_LevelUpProductRecieveReward_4",
    "s_LevelUpProductRecieveReward_5", "s_BlueMarblePoint", "s_BlueMarbleTicket", "s_Potion_VALUE", "s_LuckeyCoin",
    "s_AppPrevTimeCheck", "s_RouletteTicket", "s_SpacialBoxPoint", "s_SkillTestTicket", "s_SkillTestVal",
    "s_CharItemRandomBoxTicket", "s_IsPotionAuto", "s_PotionAutoCheckVal", "s_HeroSkin", "s_HeroSkin_Buy1",
    "s_HeroSkin_Buy2", "s_CharSkin_1", "s_CharSkin_2", "s_CharSkin_3", "s_CharSkin_4", "s_CharSkin_5", "s_CharSkin_6",
    "s_CharSkin_7", "s_CharSkin_8", "s_CharSkin_9", "s_CharSkin_10", "s_CharSkin_11", "s_CharSkin_12",
    "s_CharSkin_Buy1_1", "s_CHarSkin_Buy2_1", "s_CharSkin_Buy1_2", "s_CHarSkin_Buy2_2", "s_CharSkin_Buy1_3",
    "s_CHarSkin_Buy2_3", "s_CharSkin_Buy1_4", "s_CHarSkin_Buy2_4", "s_CharSkin_Buy1_5", "s_CHarSkin_Buy2_5",
    "s_CharSkin_Buy1_6", "s_CHarSkin_Buy2_6", "s_CharSkin_Buy1_7", "s_CHarSkin_Buy2_7", "s_CharSkin_Buy1_8",
    "s_CHarSkin_Buy2_8", "s_CharSkin_Buy1_9", "s_CHarSkin_Buy2_9", "s_CharSkin_Buy1_10", "s_CHarSkin_Buy2_10",
    "s_CharSkin_Buy1_11", "s_CHarSkin_Buy2_11", "s_CharSkin_Buy1_12", "s_CHarSkin_Buy2_12",
    "s_Event_BlueMarvelPrevTime", "s_Event_DestinyPrevTime", "s_HeroItemRandomBoxTicket", "s_MoveScroll", "s_IsAddSkip",
    "s_VipMedal", "s_IsHeroBooster", "s_HeroBoosterCurrCount", "s_IsGameTutorial", "p_RuneBagList_HKEY",
    "p_AllCharBagList_HKEY", "p_HeroItemBagList_HKEY", "p_CharCollectionList_HKEY", "p_HeroCollectionList_HKEY",
    "s_CharUnLock_1", "s_CharUnLock_2", "s_CharUnLock_3", "s_CharUnLock_4", "s_CharUnLock_5", "s_CharUnLock_6",
    "s_CharUnLock_7", "s_CharUnLock_8", "s_CharUnLock_9", "s_CharUnLock_10", "s_CharUnLock_11", "s_CharUnLock_12",
    "s_TrapUnLock_1", "s_TrapUnLock_2", "s_TrapUnLock_3", "s_TrapUnLock_4", "s_TrapUnLock_5", "s_TrapUnLock_6",
    "s_TrapUnLock_7", "s_UserProfile", "s_Option_ShowChatBox_Check", "s_ShopBuy_StartPackage",
    "s_BigData_ClickBtn_Hero", "s_BigData_ClickBtn_CharEquip", "s_BigData_ClickBtn_HeroSkillTab",
    "s_BigData_HeroEquipItemUpgradeCount", "s_BigData_MakeRuneCount", "s_BigData_CollectionCount",
    "s_BigData_HeorEquipItemMoveStatCount", "s_BigData_ClickBtn_Dictionary", "s_BigData_ClickBtn_Char",
    "s_BigData_CharEquipItemUpgradeCount", "s_BigData_CharEquipItemMoveStatCount", "s_BigData_Event_BlueMarvelCount",
    "s_BigData_Event_DestinyCount", "s_BigData_Event_RolleteCount", "s_BigData_Shop_Normal_HelthPotion",
    "s_BigData_Shop_Normal_Gold", "s_BigData_Shop_Normal_Emerald", "s_BigData_Shop_Normal_Scroll",
    "s_BigData_Shop_Normal_LuckeyCoin", "s_BigData_Shop_Dia_DiaProduct", "s_BigData_Shop_Pack_PackProduct",
    "s_BigData_Shop_Etc_EtcProduct", "s_BigData_Sshop_HeroItem", "s_BigData_Sshop_CharItem", "s_BigData_GetSpoilCount",
    "s_BigData_ClickBtn_Trap", "s_BigData_ClickBtn_Editor", "s_BigData_ClickBtn_Boss", "s_BigData_ClickBtn_Ravy",
    "s_BigData_ClickBtn_Mate", "s_BigData_UseMoveStage", "s_BigData_ClickBtn_GameSpeed", "s_BigData_ClickBtn_Vip",
    "s_BigData_IapCount", "s_BigData_IapVal", "s_BigData_BuySkinCount", "s_RecieveMailIndexList", "s_BigDataRecoder",
};

// These 31 keys are six for each of five chapters, and one counter. A key's type is not written
// here: datasets.cpp takes it from the key's own cloud default or else from its save field. A key
// that has neither is treated as a stored list and travels as text, so a misspelt key would
// compile and go up as an empty list. Spellings must therefore match the store's exactly, odd ones
// included.
constexpr std::string_view kDataset2[] = {
    "s_Mission_Chapter1_1_Count", "s_Mission_Chapter1_2_Clear", "s_Mission_Chapter1_3_Clear",
    "s_Mission_Chapter1_4_Clear", "s_Mission_Chapter1_5_Clear", "s_Mission_Chapter1_6_Clear",
    "s_Mission_Chapter2_1_Count", "s_Mission_Chapter2_2_Clear", "s_Mission_Chapter2_3_Clear",
    "s_Mission_Chapter2_4_Clear", "s_Mission_Chapter2_5_Clear", "s_Mission_Chapter2_6_Clear",
    "s_Mission_Chapter3_1_Count", "s_Mission_Chapter3_2_Clear", "s_Mission_Chapter3_3_Clear",
    "s_Mission_Chapter3_4_Clear", "s_Mission_Chapter3_5_Clear", "s_Mission_Chapter3_6_Clear",
    "s_Mission_Chapter4_1_Count", "s_Mission_Chapter4_2_Clear", "s_Mission_Chapter4_3_Clear",
    "s_Mission_Chapter4_4_Clear", "s_Mission_Chapter4_5_Clear", "s_Mission_Chapter4_6_Clear",
    "s_Mission_Chapter5_1_Count", "s_Mission_Chapter5_2_Clear", "s_Mission_Chapter5_3_Clear",
    "s_Mission_Chapter5_4_Clear", "s_Mission_Chapter5_5_Clear", "s_Mission_Chapter5_6_Clear", "s_GiftEnemyKillCount",
};

// Even a short dataset like this one is a save event of its own, with two attributes here. A key
// should stand in one dataset only: in two it would be uploaded twice, and on loading, the reply
// applied last would decide its value.
constexpr std::string_view kDataset3[] = {
    "s_ShopAllinonePackBuyCount", "s_BuyVipMedalShopCount",
};

// The names do not tell the dataset: the last two of these 18 keys have another prefix than their
// neighbours. Moving a key to another dataset changes the event that it is saved under, while
// copies already saved still hold it under the former one.
constexpr std::string_view kDataset4[] = {
    "s_ShopChuSeokPackBuyCount", "s_ChuSeokEventCount_1", "s_ChuSeokEventCount_2", "s_ChuSeokEventCount_3",
    "s_ChuSeokEventCount_4", "s_ChuSeokEventCount_5", "s_ChuSeokEventSumCount", "s_RiceCake_VALUE",
    "s_RiceCakeKillCount", "s_ChuSeokShopCount_1", "s_ChuSeokShopCount_2", "s_ChuSeokShopCount_3",
    "s_ChuSeokShopCount_4", "s_ChuSeokShopCount_5", "s_ChuSeokShopCount_6", "s_ChuSeokShopCount_7",
    "s_ShopPackCount_Reset", "s_ShowVIPShop",
};

// The s_TrapUnLock keys are split: 1 to 7 are in kDataset1 and 8 is here. Code that needs the
// whole series from the cloud must have loaded both datasets.
constexpr std::string_view kDataset5[] = {
    "s_Stone", "s_TrapUnLock_8", "s_PotionEnemyKillCount",
};

// The order within a dataset is the order in which upload_events adds the attributes. Loading goes
// by the name of each attribute, so it does not depend on that order. A stored list must not be
// added here or in datasets 2 to 5: stored_list_keys looks through DATASET1 alone, and elsewhere
// the device's list would be overwritten without a copy being kept.
constexpr std::string_view kDataset6[] = {
    "s_DonateVal_1", "s_DonateVal_2", "s_DonateVal_3", "s_DonateVal_4", "s_DonateVal_5", "s_Donate_PrevTime",
};
// clang-format on

}  // namespace

// The span points at constant arrays and the views in it at literals, so a caller may hold on to
// both for the whole run, as attributes_of does with the keys.
std::span<const std::string_view> dataset_keys(DATASET dataset) {
    // The rows follow the order of DATASET, with PLAYER's single key first as a span of length
    // one. A new dataset needs its enumerator before NumOf and its row here at the same position.
    // A missing row would still compile, leaving an empty span at the end, and that dataset would
    // upload no attributes. A row too many does not compile.
    static constexpr std::array<std::span<const std::string_view>, count_of<DATASET>> kKeys = {
        {{&kDeviceKey, 1}, kDataset1, kDataset2, kDataset3, kDataset4, kDataset5, kDataset6}};
    // at() checks the range, so NumOf or a stray value throws here instead of reading past the
    // table.
    return kKeys.at(index_of(dataset));
}
