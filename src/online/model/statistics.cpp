/*
 * Turns the usage counters and progress values of the save model into two reports. One is a list
 * of named events with attributes, and the other is a single line of text for the usage history.
 * Both read SaveModel's static fields directly when called and change nothing there, so each
 * result is a snapshot of that moment. Most counters reach the events through a lookup by field
 * name, while the history line names its fields in code and is read by position. The chapter
 * helpers serve both reports, so the two agree on what the current chapter and best stage are.
 */
#include "online/model/statistics.h"

#include <numeric>

#include "engine/core/enum_names.h"
#include "frame/model/save_data.h"

namespace {

using M = SaveModel;

constexpr int kLevelsPerHistoryLine = 5;

std::string current_chapter() {
    return std::string(name_of(M::us_WhatStageType));
}

// The best stage of the chapter being played. The test comes first because the stage type is used
// as an index into the best stages. While the player is in a stage type that is not a chapter,
// this gives 0, though current_chapter still gives that type's name.
std::int64_t current_best_stage() {
    return is_chapter(M::us_WhatStageType) ? M::s_NormalBestStage_VALUE.at(index_of(M::us_WhatStageType)) : 0;
}

// Each name is that of a usage counter, without its prefix.
StatisticEvent counters_event(std::string_view event, std::initializer_list<std::string_view> names) {
    // The hero's level leads every event built here, so that the counters can be read against
    // progress.
    StatisticEvent counters{event, {{"HeroLv", M::s_Hero_Lv_VALUE}}};
    for (const std::string_view name : names) {
        // The field is found at run time by its full name: "IapCount" looks up
        // "s_BigData_IapCount". A name must therefore match its field letter for letter, odd
        // spellings included, and the compiler does not check it. The result is used without a
        // test, so a name must belong to an existing field.
        const SaveField* field = M::FindField(fmt::format("s_BigData_{}", name));
        // The slot must be one of int, since std::get throws for any other kind. The name is kept
        // as a view and not copied, so it must outlive the event, as the literals in usage_events
        // do.
        counters.attributes.push_back({name, *std::get<SaveField::Slot<int>>(field->slot).field});
    }
    return counters;
}

}  // namespace

std::vector<StatisticEvent> usage_events() {
    const StatisticEvent::Attribute level{"HeroLv", M::s_Hero_Lv_VALUE};
    // The sum over all chapters goes out as Stage_Normal: bests of 30, 12 and 0 give 42. The
    // current chapter's own best is sent apart from it, as CurrStage.
    const auto& best = M::s_NormalBestStage_VALUE;
    // The grades are told apart by position alone: 0 is sent as attack, 1 as defence and 2 as
    // health.
    const auto& grades = M::s_Treasure_Grade_VALUE;
    return {
        {"STAGE",
         {level,
          {"Stage_Normal", std::reduce(best.begin(), best.end())},
          {"Stage_Boss", M::s_BossStep},
          {"Stage_Ravy", M::s_LabyrinthStep},
          {"UseMoveStage", M::s_BigData_UseMoveStage}}},
        {"TREASURE",
         {level, {"Treasure_AtkLv", grades[0]}, {"Treasure_DefLv", grades[1]}, {"Treasure_HelLv", grades[2]}}},
        counters_event("BUTTONCLICK_1", {"ClickBtn_Hero", "ClickBtn_HeroSkillTab", "ClickBtn_Char",
                                         "ClickBtn_CharEquip", "ClickBtn_Dictionary", "ClickBtn_Trap"}),
        counters_event("BUTTONCLICK_2", {"ClickBtn_Editor", "ClickBtn_Boss", "ClickBtn_Ravy", "ClickBtn_Mate",
                                         "ClickBtn_GameSpeed", "ClickBtn_Vip"}),
        counters_event("ITEM", {"HeroEquipItemUpgradeCount", "HeorEquipItemMoveStatCount", "CharEquipItemUpgradeCount",
                                "CharEquipItemMoveStatCount", "CollectionCount", "MakeRuneCount", "GetSpoilCount"}),
        counters_event("EVENT", {"Event_BlueMarvelCount", "Event_DestinyCount", "Event_RolleteCount"}),
        counters_event("IAP", {"IapCount", "IapVal"}),
        counters_event("SHOP_NORMAL", {"Shop_Normal_HelthPotion", "Shop_Normal_Gold", "Shop_Normal_Emerald",
                                       "Shop_Normal_Scroll", "Shop_Normal_LuckeyCoin"}),
        counters_event("SHOP_DIA", {"Shop_Dia_DiaProduct"}),
        counters_event("SHOP_PACK", {"Shop_Pack_PackProduct"}),
        counters_event("SHOP_PACK", {"Shop_Etc_EtcProduct"}),
        counters_event("SECRET_SHOP", {"Sshop_HeroItem", "Sshop_CharItem"}),
        {"GROWFUND", {level, {"GrowFundStep", M::s_LevelUpProductStep}}},
        counters_event("GROWFUND", {"BuySkinCount"}),
        {"ADDDATA_200921",
         {{"CurrChapter", current_chapter()},
          {"CurrStage", current_best_stage()},
          {"BuyVipMedalShopCount", M::s_BuyVipMedalShopCount},
          {"CurrDia", M::s_Ruby_VALUE}}},
    };
}

std::string usage_history_line() {
    // Level 10 gives a line, and level 12 gives an empty string. The first test is needed because
    // 0 % 5 is also 0, so level 0 would otherwise give a line.
    if (M::s_Hero_Lv_VALUE < 1 || M::s_Hero_Lv_VALUE % kLevelsPerHistoryLine != 0) return {};
    // The order is the format. The line carries no names, so moving, inserting or removing a
    // counter shifts the meaning of each value after it, also against lines written earlier. The
    // array takes one element type from its contents, so a counter of another type does not
    // compile here.
    const std::array counters = {M::s_BigData_ClickBtn_Hero,
                                 M::s_BigData_ClickBtn_CharEquip,
                                 M::s_BigData_ClickBtn_HeroSkillTab,
                                 M::s_BigData_HeroEquipItemUpgradeCount,
                                 M::s_BigData_MakeRuneCount,
                                 M::s_BigData_CollectionCount,
                                 M::s_BigData_HeorEquipItemMoveStatCount,
                                 M::s_BigData_ClickBtn_Dictionary,
                                 M::s_BigData_ClickBtn_Char,
                                 M::s_BigData_CharEquipItemUpgradeCount,
                                 M::s_BigData_CharEquipItemMoveStatCount,
                                 M::s_BigData_Event_BlueMarvelCount,
                                 M::s_BigData_Event_DestinyCount,
                                 M::s_BigData_Event_RolleteCount,
                                 M::s_BigData_Shop_Normal_HelthPotion,
                                 M::s_BigData_Shop_Normal_Gold,
                                 M::s_BigData_Shop_Normal_Emerald,
                                 M::s_BigData_Shop_Normal_Scroll,
                                 M::s_BigData_Shop_Normal_LuckeyCoin,
                                 M::s_BigData_Shop_Dia_DiaProduct,
                                 M::s_BigData_Shop_Pack_PackProduct,
                                 M::s_BigData_Shop_Etc_EtcProduct,
                                 M::s_BigData_Sshop_HeroItem,
                                 M::s_BigData_Sshop_CharItem,
                                 M::s_BigData_GetSpoilCount,
                                 M::s_BigData_ClickBtn_Trap,
                                 M::s_BigData_ClickBtn_Editor,
                                 M::s_BigData_ClickBtn_Boss,
                                 M::s_BigData_ClickBtn_Ravy,
                                 M::s_BigData_ClickBtn_Mate,
                                 M::s_BigData_UseMoveStage,
                                 M::s_BigData_ClickBtn_GameSpeed,
                                 M::s_BigData_ClickBtn_Vip,
                                 M::s_BigData_IapCount,
                                 M::s_BigData_IapVal,
                                 M::s_BigData_BuySkinCount};
    // The level stands before the arrow and 40 values after it: the 36 counters, then chapter,
    // best stage, medal purchases and rubies. At level 10 the line starts with "10=>". The chapter
    // is the one value here that is a name and not a number.
    return fmt::format("{}=>{}/{}/{}/{}/{}", M::s_Hero_Lv_VALUE, fmt::join(counters, "/"), current_chapter(),
                       current_best_stage(), M::s_BuyVipMedalShopCount, M::s_Ruby_VALUE);
}
