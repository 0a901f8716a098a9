#pragma once

#include <array>

#include "frame/model/table.h"
#include "stage/model/element.h"
#include "stage/model/stage_type.h"

// The four tables of enemy kinds. The key is the name; the mines' has the element besides.
enum class KindCol { Word, SkillText, SkillA, SkillB, SkillC, SkillEvery, Range, Element };
// MonsterTypeInfo, by ENEMY_TYPE.
enum class PaceCol { Speed, Interval };
// A chapter's stats. The key is the last stage of the row's band.
enum class BandCol { HitPoints, HitPointsPerStage, FirstStage, Attack, Defence, Experience, Evasion };
// BossInfo and MazeInfo, a row to a floor, begin alike.
enum class FloorCol { Attack, HitPoints, Defence, Evasion };
enum class BossCol { Kind = 4, Relic, RelicCount, Element };
enum class MazeCol { FirstKind = 4, FirstCount, RewardWord = 14, RewardAmount, Element };
// A mine's table, by difficulty.
enum class MineCol { Kind, Attack = 2, HitPoints, Defence, Evasion = 6, RewardAmount };

inline constexpr int kMineCount = 3;
inline constexpr int kTopFloor = 100;

// The battle's balance tables.
struct StageTables {
    Table ChapterPropInfoList;
    Table MonsterTypeInfoList;
    Table StageMonsterInfoList, BossMonsterInfoList, MaterialMonsterInfoList, LabyrinthMonsterInfoList;
    std::array<Table, kChapterCount> StageMonsterSpawnList, StageMonsterStatList;
    Table BossMonsterStatList, LabyrinthMonsterStatList;
    std::array<Table, kMineCount> MaterialMonsterStatList;
    Table MonsterGoldDropInfoList, MonsterRuneDropInfoList, MonsterDropRateInfoList;
    Table RewardOffValList;
    Table RelicInfoList;  // for the names of the bosses' rewards

    void ReadTables();

    const Table& kinds(STAGE_TYPE type) const;
    // Of the floor, or the mine, that comes next.
    const CustomDic& boss_floor() const;
    const CustomDic& labyrinth_floor() const;
    const CustomDic& mine(Difficulty difficulty) const;

    GAME_PROP element(STAGE_TYPE type, Difficulty difficulty = Difficulty::Easy) const;
};

// The first row whose key is at least `stage`, if there is one.
const CustomDic* band_reaching(const Table& bands, std::int64_t stage);
// The same, or else the last row.
const CustomDic& band_of(const Table& bands, std::int64_t stage);

// The stage that a chapter stands at; 0 for a dungeon.
std::int64_t current_stage(STAGE_TYPE type);
