#pragma once

#include <optional>
#include <string>

#include "equipment/model/item_types.h"
#include "stage/model/tables.h"

// What kills are worth, in the battle and away from it. A test build counts faster.

// Each counts one kill, and tells whether that earned its reward, which the first two also pay.
bool count_towards_rice_cake();
bool count_towards_potion(STAGE_TYPE type);

struct Gift {
    std::int64_t kills;
    HeroItemType type;
    Rarity rarity;
};

std::optional<Gift> count_towards_gift(bool test_build);

void count_towards_festival(bool test_build);
// The kill missions, the achievement and the dungeon tickets.
void count_towards_goals(int vip_step, bool test_build);

// The first four are the rows of DropInfo.
enum class DropKind { HeroItem, Symbol, RunePieces, Stone, Nothing };

struct Drop {
    DropKind kind = DropKind::Nothing;
    bool gold = false;

    bool operator==(const Drop&) const = default;
};

inline constexpr int kDropScale = 10000;

// `roll` is below kDropScale.
Drop drop_at(const Table& weights, STAGE_TYPE chapter, int roll);

std::int64_t gold_per_kill(const StageTables& tables, STAGE_TYPE type, std::int64_t bonus);
std::int64_t rune_pieces_per_drop(const StageTables& tables, STAGE_TYPE type, std::int64_t bonus);
std::int64_t experience_per_kill(const StageTables& tables, STAGE_TYPE type);

struct OfflineEarnings {
    int minutes = 0;
    std::int64_t gold = 0;
    std::int64_t rune_pieces = 0;
    std::int64_t iron = 0;
    std::int64_t experience = 0;
    std::int64_t kills = 0;

    // A line for each field.
    std::string text() const;
};

OfflineEarnings offline_earnings(const StageTables& tables, STAGE_TYPE type, int minutes, std::int64_t gold_bonus,
                                 std::int64_t rune_bonus);
