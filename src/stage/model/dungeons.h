#pragma once

#include <optional>
#include <string>

#include "frame/model/reward.h"
#include "frame/model/scene_name.h"
#include "stage/model/tables.h"

inline constexpr std::array kDungeons = {STAGE_TYPE::BOSS, STAGE_TYPE::MATERIAL, STAGE_TYPE::LABYRINTH};
inline constexpr int kTicketPrice = 500;  // diamonds
inline constexpr int kBossCount = 7;      // they repeat over the floors

Scene_Name lobby_of(STAGE_TYPE dungeon);

// Tickets are not stored as such: a dungeon gathers kills, and so many of them make a ticket.
struct Tickets {
    int& kills;
    int kills_each;
    int most;  // that kills can earn; bought ones go beyond

    int held() const { return kills / kills_each; }
    bool full() const { return held() >= most; }
    int kills_towards_next() const { return full() ? kills_each : kills % kills_each; }

    void add_kills(int count) const;
    // False, and no change, without the diamonds.
    bool buy() const;
};

Tickets tickets_of(STAGE_TYPE dungeon);

// Spends a ticket and makes the dungeon the stage type. False, and no change, without one.
bool enter_dungeon(STAGE_TYPE dungeon, Difficulty difficulty, bool test_build);

// Relics, or a kind of reward. With neither, it pays nothing.
struct DungeonReward {
    std::optional<int> relic;
    std::optional<REWARD_NAME> kind;
    std::int64_t amount = 0;
    std::string name;

    void pay() const;
};

// Of the floor, or the mine, that comes next.
DungeonReward dungeon_reward(const StageTables& tables, STAGE_TYPE dungeon, Difficulty difficulty);

// The description in an enemy kind's row, with its numbers put in for the letters A, B and C.
std::string enemy_skill_text(const CustomDic& kind);
