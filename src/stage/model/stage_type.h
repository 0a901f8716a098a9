/*
 * Lists the stage types with chapters before dungeons, so a single comparison tells the two groups
 * apart.
 */
#pragma once

enum class STAGE_TYPE { NORMAL_1, NORMAL_2, NORMAL_3, NORMAL_4, NORMAL_5, BOSS, MATERIAL, LABYRINTH, NumOf };

inline constexpr int kChapterCount = 5;

constexpr bool is_chapter(STAGE_TYPE type) {
    return type <= STAGE_TYPE::NORMAL_5;
}

// Of the material dungeon.
enum class Difficulty { Easy, Normal, Hard, NumOf };
