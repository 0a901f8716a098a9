#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "frame/model/reward.h"
#include "frame/model/scene_name.h"
#include "stage/model/stage_type.h"
#include "stage/model/trap_names.h"
#include "units/model/char_name.h"
#include "units/model/hero_skill.h"

// One stored value of the save model: its key in the store, its field and its default.
struct SaveField {
    template <class T>
    struct Slot {
        T* field;
        T fallback;
    };

    std::string key;
    std::variant<Slot<int>, Slot<std::int64_t>, Slot<float>, Slot<std::string>> slot;  // 64 bits are stored as text

    std::string text() const;
    // False, and no change, when the text is not a value of the field's type.
    bool set_text(std::string_view text) const;
};

// The player's lasting state, and the few values that every screen shares. A change lasts once it has been saved.
// A numbered family of keys is one array counted from 0: the key "s_Spoil_01" is s_Spoil[0].
// Ints are counts or flags (0 or 1); times are date texts of the server clock.
struct SaveModel {
    static constexpr int kMapKindCount = 4;

    // Currencies and consumables
    static inline std::int64_t s_Ruby_VALUE;  // diamonds
    static inline std::int64_t s_Gold_VALUE;
    static inline std::int64_t s_Emerald_VALUE;  // iron ore
    static inline std::int64_t m_RunePiece;
    static inline std::int64_t s_SpacialBoxPoint;
    static inline int s_LuckeyCoin;
    static inline int s_Stone;  // whetstones
    static inline int s_Potion_VALUE;
    static inline int s_VipMedal;
    static inline int s_MoveScroll;
    static inline int s_HeroItemRandomBoxTicket;
    static inline int s_CharItemRandomBoxTicket;
    static inline int s_RouletteTicket;
    static inline int s_RiceCake_VALUE;
    static inline int s_BlueMarbleTicket;

    // Hero
    static inline std::int64_t s_Hero_Lv_VALUE;
    static inline std::int64_t s_Hero_Exp_VALUE;
    static inline std::int64_t s_Hero_StatPoint_VALUE;
    static inline std::int64_t s_Hero_STAT_Con_VALUE;
    static inline std::int64_t s_Hero_STAT_Dex_VALUE;
    static inline std::int64_t s_Hero_STAT_Hel_VALUE;
    static inline std::int64_t s_Hero_STAT_Int_VALUE;
    static inline std::array<int, kHeroSkillSlotCount> s_HeroSkill_Slot_VALUE;  // a HERO_SKILL, -1 for an empty slot
    static inline int s_HeroSkin;                                               // a SKINTYPE
    static inline int s_HeroSkin_Buy1;
    static inline int s_HeroSkin_Buy2;
    static inline int s_IsHeroBooster;
    static inline int s_HeroBoosterCurrCount;
    static inline int s_IsPotionAuto;
    static inline int s_PotionAutoCheckVal;

    // Stages, dungeons and kill counters
    static inline int s_LastNormalStageType;
    static inline std::array<std::int64_t, kChapterCount> s_NormalStage_VALUE;
    static inline std::array<std::int64_t, kChapterCount> s_NormalBestStage_VALUE;
    static inline int s_BossStep;
    static inline int s_LabyrinthStep;
    static inline int s_MaterialDungeonNum;  // which of the three mines comes next
    static inline int s_BossReadyCount;
    static inline int s_LabyrinthReadyCount;
    static inline int s_MaterialReadyCount;
    static inline std::int64_t s_GiftEnemyKillCount;
    static inline int s_PotionEnemyKillCount;
    static inline int s_RiceCakeKillCount;
    static inline int s_SpeedUpStepVal;

    // Formations and roads, by map kind: 0 chapters, 1 boss, 2 material, 3 labyrinth
    static inline std::array<std::string, kMapKindCount> s_EditorGridInfo_VALUE;
    static inline std::array<std::array<std::string, 4>, kMapKindCount> s_EditorRoot_VALUE;  // [map kind][road A to D]

    // Mercenaries, traps and the skill trial
    static inline std::array<int, kMercenaryCount> s_CharUnLock;
    static inline std::array<int, 8> s_TrapUnLock;
    static inline std::array<int, kMercenaryCount> s_CharSkin;  // a SKINTYPE
    static inline std::array<int, kMercenaryCount> s_CharSkin_Buy1;
    static inline std::array<int, kMercenaryCount> s_CHarSkin_Buy2;
    static inline int s_CharSkillUnLock_2;
    static inline int s_SkillTestVal;
    static inline int s_SkillTestTicket;

    // Treasures and relics
    static inline std::array<int, 3> s_Treasure_Grade_VALUE;
    static inline std::array<int, 3> s_Treasure_Upgrade_VALUE;
    static inline std::array<int, 3> s_Treasure_Appraise_VALUE;
    static inline std::array<int, 3> s_Treasure_Appraise_Percent;
    static inline std::array<int, 12> s_Spoil;

    // Options, tutorial and profile
    static inline float s_OptionVolume_BGM;
    static inline float s_OptionVolume_EFM;
    static inline int s_OptionMute_BGM;
    static inline int s_OptionMute_EFM;
    static inline int s_Option_ShowEnemyInfo_Check;
    static inline int s_Option_ShowCharInfo_Check;
    static inline int s_Option_ShowDamageFont_Check;
    static inline int s_Option_ShowChatBox_Check;  // 1 switches the chat box OFF
    static inline int s_IsGameTutorial;            // the step: 0 at the first start, 23 when done
    static inline std::string s_UserProfile;       // tab and index of the portrait
    static inline int s_IsAddSkip;                 // ad removal owned

    // Missions and achievements
    static inline std::array<int, 5> s_Mission_Normal_Val;
    static inline std::array<int, 5> s_Mission_Week_Val;
    static inline std::array<int, 4> s_Mission_Week_Val_Complete;
    static inline std::array<int, kChapterCount> s_Mission_Chapter_Count;
    static inline std::array<std::array<int, 5>, kChapterCount> s_Mission_Chapter_Clear;  // [chapter][milestone 2 to 6]
    static inline int s_AchievementsIndex;
    static inline std::int64_t s_AchievementsCount;

    // Events, shops and the growth fund
    static inline std::string s_LoginEvent_Day8;
    static inline int s_LoginEvent_Day8_Index;
    static inline int s_LevelUpProductStep;
    static inline int s_LevelUpProductRewardCount;
    static inline std::array<int, 5> s_LevelUpProductRecieveReward;
    static inline int s_BlueMarblePoint;
    static inline std::string s_Event_BlueMarvelPrevTime;
    static inline std::string s_Event_DestinyPrevTime;
    static inline std::array<int, 5> s_ChuSeokEventCount;  // -1 once claimed
    static inline int s_ChuSeokEventSumCount;
    static inline std::array<int, 7> s_ChuSeokShopCount;
    static inline int s_ShopAllinonePackBuyCount;
    static inline int s_ShopChuSeokPackBuyCount;
    static inline int s_ShopPackCount_Reset;
    static inline int s_BuyVipMedalShopCount;
    static inline int s_ShowVIPShop;
    static inline int s_ShopBuy_StartPackage;
    static inline std::array<int, 5> s_DonateVal;
    static inline std::string s_Donate_PrevTime;

    // Clock and mail
    static inline std::string s_AppPrevTimeCheck;      // the base of offline earnings
    static inline std::string s_RecieveMailIndexList;  // joined by "/"

    // Usage statistics
    static inline int s_BigData_ClickBtn_Hero;
    static inline int s_BigData_ClickBtn_HeroSkillTab;
    static inline int s_BigData_ClickBtn_CharEquip;
    static inline int s_BigData_ClickBtn_Char;
    static inline int s_BigData_ClickBtn_Dictionary;
    static inline int s_BigData_ClickBtn_Trap;
    static inline int s_BigData_ClickBtn_Editor;
    static inline int s_BigData_ClickBtn_Boss;
    static inline int s_BigData_ClickBtn_Ravy;
    static inline int s_BigData_ClickBtn_Mate;
    static inline int s_BigData_ClickBtn_GameSpeed;
    static inline int s_BigData_ClickBtn_Vip;
    static inline int s_BigData_HeroEquipItemUpgradeCount;
    static inline int s_BigData_HeorEquipItemMoveStatCount;
    static inline int s_BigData_CharEquipItemUpgradeCount;
    static inline int s_BigData_CharEquipItemMoveStatCount;
    static inline int s_BigData_MakeRuneCount;
    static inline int s_BigData_CollectionCount;
    static inline int s_BigData_GetSpoilCount;
    static inline int s_BigData_Event_BlueMarvelCount;
    static inline int s_BigData_Event_DestinyCount;
    static inline int s_BigData_Event_RolleteCount;
    static inline int s_BigData_Shop_Normal_HelthPotion;
    static inline int s_BigData_Shop_Normal_Gold;
    static inline int s_BigData_Shop_Normal_Emerald;
    static inline int s_BigData_Shop_Normal_Scroll;
    static inline int s_BigData_Shop_Normal_LuckeyCoin;
    static inline int s_BigData_Shop_Dia_DiaProduct;
    static inline int s_BigData_Shop_Pack_PackProduct;
    static inline int s_BigData_Shop_Etc_EtcProduct;
    static inline int s_BigData_Sshop_HeroItem;
    static inline int s_BigData_Sshop_CharItem;
    static inline int s_BigData_UseMoveStage;
    static inline int s_BigData_IapCount;
    static inline int s_BigData_IapVal;
    static inline int s_BigData_BuySkinCount;
    static inline std::string s_BigDataRecoder;

    // Shared, but not stored. Their first values are given in Reset().
    static inline STAGE_TYPE us_WhatStageType;
    static inline Scene_Name us_MoveSceneName;  // target of the next scene change
    static inline int m_EditorGridInfoMainVal;  // the map kind in use
    static inline Difficulty m_Material_Difficulty;
    static inline int
        m_IsAdsRewardCheck;  // who is paid for the next ad: 0 roulette, 1 board, 2 destiny, 3 donation, or -1
    static inline std::string m_ExceptionCheckMsg;  // of the notice screen
    static inline CHAR_NAME m_EditorSelectedCharInfoName;
    static inline TRAP1_NAME m_EditorSelectedTrapInfoName;
    static inline int m_DictionaryShortcuts_Type;  // the page at which the collection book opens next, or -1
    static inline std::string m_DictionaryShortcuts_Info;
    static inline bool m_IsHeroGetItem;  // an item has arrived since the equipment screen was last opened
    static inline std::array<bool, kMercenaryCount> m_CharGetItemRedDotList;  // likewise for symbols

    // Limits and codes
    static constexpr std::int64_t m_Max_Gold = 1'000'000'000;  // gold is saved below it
    static constexpr int m_GameTutorialMaxCount = 13;          // the tutorial step from which offline earnings are paid
    static constexpr int m_ShopPackResetNum = 3;  // raise it to let everybody buy the limited packages again
    static constexpr std::array<int, 6> s_ChuSeokEventMaxCount = {200000, 50, 20, 30, 25, 5};
    static constexpr int s_DonateDelayMinute = 10;
    static constexpr int n_BossReadyMaxCount = 15000;  // kills per ticket
    static constexpr int n_LabyrinthReadyMaxCount = 15000;
    static constexpr int n_MaterialReadyMaxCount = 10000;
    static constexpr int n_BossTicketMaxCount = 5;  // tickets held at most
    static constexpr int n_LabyrinthTicketMaxCount = 5;
    static constexpr int n_MaterialTicketMaxCount = 1;
    static constexpr const char* us_EditorKey_NoneType = "NO";
    static constexpr const char* us_EditorKey_CharType = "CH";
    static constexpr const char* us_EditorKey_ChTrap2Type = "CH2";
    static constexpr const char* us_EditorKey_Trap1Type = "TR1";
    static constexpr const char* us_EditorKey_Trap2Type = "TR2";
    static constexpr const char* us_UnknownPathCode = "UnknownPath";

    // Display names and picture names
    static const std::array<std::string, 27> m_RewardNameList;  // by REWARD_NAME
    static const std::array<std::string, 27> m_RewardSprList;
    static const std::array<std::string, kMercenaryCount> m_CharNameList;      // by CHAR_NAME
    static const std::array<std::string, 8> m_ChapterNameList;                 // by STAGE_TYPE
    static const std::array<std::string, kHeroSkillCount> m_HeroSkillSprList;  // by HERO_SKILL
    static const std::array<std::string, 4> m_GamePropSprList;                 // by GAME_PROP

    // Every stored field. Loading, saving and the cloud copy all go by this list.
    static const std::vector<SaveField>& Fields();
    static const SaveField* FindField(std::string_view key);

    // Gives every field, stored or not, the value that it has when the program starts.
    static void Reset();
    static void LoadData();
    static void SaveData();

    // `reward` is the key of one of the ten fields that a mail may credit; any other name changes nothing.
    static void RecieveRewardMail(std::string_view reward, std::int64_t count);
    // Counts towards a harvest-festival mission (from 0), unless it is claimed or has reached its target.
    static void AddChuSeokProgress(int mission, int amount = 1);

    static std::string GetThousandCommaText(std::int64_t value);
    // The short text of a floating number. Values from 1 to 9,999 have none.
    static std::string GetDamageFontText(std::int64_t value);
};
