/*
 * These functions run the tickets, entry and rewards of the three dungeons. Tickets are views onto
 * counters in the save model, so buying, earning and entering write straight to the save. A reward
 * is first described from the table row of the next floor or mine, and reaches the save only when
 * pay is called on it.
 */
#include "stage/model/dungeons.h"

#include "engine/core/text.h"
#include "frame/model/save_data.h"

namespace {

constexpr int kFestivalDungeonMission = 2;
constexpr int kWeeklyMineMission = 2;

constexpr std::array<REWARD_NAME, kMineCount> kMineYields = {REWARD_NAME::GOLD, REWARD_NAME::RUNE_PIECE,
                                                             REWARD_NAME::IRON};

// What the dungeons pay, by the word that MazeInfo has for it.
struct Purse {
    REWARD_NAME kind;
    std::string_view word;
    // The save fields differ in width, so pay visits the pointer and casts the amount to the
    // field's own type.
    std::variant<int*, std::int64_t*> field;
};

constexpr std::array<Purse, 8> kPurses = {{
    {REWARD_NAME::POTION, "물약", &SaveModel::s_Potion_VALUE},
    {REWARD_NAME::HERO_COIN, "장비 뽑기권", &SaveModel::s_HeroItemRandomBoxTicket},
    {REWARD_NAME::GOLD, "골드", &SaveModel::s_Gold_VALUE},
    {REWARD_NAME::IRON, "철광석", &SaveModel::s_Emerald_VALUE},
    {REWARD_NAME::CHAR_COIN, "전용장비 뽑기권", &SaveModel::s_CharItemRandomBoxTicket},
    {REWARD_NAME::LUCKY_COIN, "행운코인", &SaveModel::s_LuckeyCoin},
    {REWARD_NAME::DIAMOND, "다이아", &SaveModel::s_Ruby_VALUE},
    {REWARD_NAME::RUNE_PIECE, {}, &SaveModel::m_RunePiece},
}};

DungeonReward labyrinth_reward(const CustomDic& floor) {
    DungeonReward reward{.amount = floor.int64(MazeCol::RewardAmount), .name = floor.text(MazeCol::RewardWord)};
    // A word that matches no purse leaves the kind unset, and pay then adds nothing; the name and
    // amount can still be shown.
    const auto purse = std::ranges::find(kPurses, reward.name, &Purse::word);
    if (purse != kPurses.end() && !reward.name.empty()) reward.kind = purse->kind;
    return reward;
}

}  // namespace

Scene_Name lobby_of(STAGE_TYPE dungeon) {
    if (dungeon == STAGE_TYPE::BOSS) return Scene_Name::Scene_Boss;
    return dungeon == STAGE_TYPE::MATERIAL ? Scene_Name::Scene_Material : Scene_Name::Scene_Labyrinth;
}

void Tickets::add_kills(int count) const {
    // The check for full protects bought tickets. At 100 kills each and 3 at most, 290 kills plus
    // 50 stop at 300, while 400 stay 400 where the minimum alone would cut them.
    if (!full()) kills = std::min(kills + count, kills_each * most);
}

bool Tickets::buy() const {
    if (SaveModel::s_Ruby_VALUE < kTicketPrice) return false;
    SaveModel::s_Ruby_VALUE -= kTicketPrice;
    // A ticket is bought as a ticket's worth of kills, so progress towards the next one is kept:
    // 130 kills at 100 each become 230, which is two tickets and 30 kills. The limit on earned
    // tickets does not apply.
    kills += kills_each;
    return true;
}

Tickets tickets_of(STAGE_TYPE dungeon) {
    using Save = SaveModel;
    switch (dungeon) {
        case STAGE_TYPE::BOSS: return {Save::s_BossReadyCount, Save::n_BossReadyMaxCount, Save::n_BossTicketMaxCount};
        case STAGE_TYPE::MATERIAL:
            return {Save::s_MaterialReadyCount, Save::n_MaterialReadyMaxCount, Save::n_MaterialTicketMaxCount};
        default: return {Save::s_LabyrinthReadyCount, Save::n_LabyrinthReadyMaxCount, Save::n_LabyrinthTicketMaxCount};
    }
}

bool enter_dungeon(STAGE_TYPE dungeon, Difficulty difficulty, bool test_build) {
    const bool mine = dungeon == STAGE_TYPE::MATERIAL;
    const Tickets tickets = tickets_of(dungeon);
    // All refusals happen before the first write to the save. A test build may enter the mine
    // without a ticket, and then no kills are taken, so the counter cannot go below zero.
    if (tickets.held() > 0) {
        tickets.kills -= tickets.kills_each;
    } else if (!(mine && test_build)) {
        return false;
    }
    SaveModel::AddChuSeokProgress(kFestivalDungeonMission);
    if (mine) {
        SaveModel::m_Material_Difficulty = difficulty;
        // Once the weekly mission is marked complete, its count stands still.
        if (!SaveModel::s_Mission_Week_Val_Complete[kWeeklyMineMission]) {
            ++SaveModel::s_Mission_Week_Val[kWeeklyMineMission];
        }
    }
    SaveModel::us_WhatStageType = dungeon;
    return true;
}

void DungeonReward::pay() const {
    // A relic number outside the save's list throws here, before anything is paid.
    if (relic) SaveModel::s_Spoil.at(*relic) += static_cast<int>(amount);
    for (const Purse& purse : kPurses) {
        // An unset kind equals no purse's kind, so a relic reward passes through this loop without
        // effect.
        if (purse.kind == kind) std::visit([&]<class T>(T* field) { *field += static_cast<T>(amount); }, purse.field);
    }
}

DungeonReward dungeon_reward(const StageTables& tables, STAGE_TYPE dungeon, Difficulty difficulty) {
    if (dungeon == STAGE_TYPE::LABYRINTH) return labyrinth_reward(tables.labyrinth_floor());
    if (dungeon == STAGE_TYPE::BOSS) {
        const CustomDic& floor = tables.boss_floor();
        const int relic = floor.int32(BossCol::Relic);
        return {.relic = relic,
                .amount = floor.int64(BossCol::RelicCount),
                .name = row_of(tables.RelicInfoList, relic).m_Key};
    }
    const REWARD_NAME yield = kMineYields.at(SaveModel::s_MaterialDungeonNum);
    return {.kind = yield,
            .amount = tables.mine(difficulty).int64(MineCol::RewardAmount),
            .name = SaveModel::m_RewardNameList[index_of(yield)]};
}

// The text is consumed from left to right. "Hits A times for B" with the numbers 3 and 50 first
// gives "Hits 3" and the rest " times for B", then "Hits 3 times for 50". The letters must
// therefore appear in the order A, B, C.
std::string enemy_skill_text(const CustomDic& kind) {
    std::string done, rest = kind.text(KindCol::SkillText);
    for (const auto& [letter, column] :
         {std::pair{'A', KindCol::SkillA}, {'B', KindCol::SkillB}, {'C', KindCol::SkillC}}) {
        const std::string& number = kind.text(column);
        // The first "0" ends the filling, so later columns are not read even if they hold a
        // number, and the remaining text is appended unchanged.
        if (number == "0") break;
        const std::vector<std::string> pieces = split(rest, letter);
        done += pieces[0] + number;
        // A number other than "0" needs its letter in the remaining text: without a second piece,
        // at() throws.
        rest = pieces.at(1);
    }
    return done + rest;
}
