/*
 * Plans a stage from the saved progress and the balance tables, and moves that progress when a
 * stage ends. Planning only reads the save: the type leads to a saved chapter stage, floor or
 * mine, and the name, background, element, time and enemy count follow from it. The functions for
 * a stage's end write the same saved values, so a plan made after them can describe another stage
 * than the one just played.
 */
#include "stage/model/stages.h"

#include <fmt/format.h>

#include <cmath>

#include "frame/model/save_data.h"
#include "units/model/formation.h"

namespace {

constexpr std::int64_t kLastStageOfFirstScenery = 1500;
constexpr std::int64_t kLastStage = 3000;
constexpr std::int64_t kStagesLostByFailing = 200;
constexpr int kLabyrinthMission = 2, kBossMission = 3;

// The limits belong to the lower group: stage 900 still has 20 enemies and 901 has 30, while 2500
// has 45 and 2501 has 60.
int chapter_enemy_count(std::int64_t stage) {
    if (stage <= 900) return 20;
    if (stage <= 1500) return 30;
    return stage <= 2500 ? 45 : 60;
}

int scenery_of_floor(int floor) {
    if (floor <= 30) return 1;
    return floor <= 60 ? 2 : 3;
}

}  // namespace

std::string stage_background(STAGE_TYPE type, Difficulty difficulty) {
    static constexpr std::array kPlaces = {"harbour", "underwater", "sky", "mushroom", "volcano"};
    static constexpr std::array kDepths = {"easy", "normal", "hard"};
    switch (type) {
        case STAGE_TYPE::BOSS: return fmt::format("bg/boss_{}", scenery_of_floor(SaveModel::s_BossStep));
        case STAGE_TYPE::LABYRINTH: return fmt::format("bg/labyrinth_{}", scenery_of_floor(SaveModel::s_LabyrinthStep));
        case STAGE_TYPE::MATERIAL: return fmt::format("bg/mine_{}", kDepths.at(index_of(difficulty)));
        default:
            // The chapter's index picks the place, so kPlaces has to keep the order of the NORMAL
            // types.
            return fmt::format("bg/{}_{}", kPlaces.at(index_of(type)),
                               current_stage(type) <= kLastStageOfFirstScenery ? 1 : 2);
    }
}

StagePlan plan_stage(const StageTables& tables, STAGE_TYPE type) {
    const Difficulty difficulty = SaveModel::m_Material_Difficulty;
    const auto plan = [&](std::string name, float seconds, int enemy_count) {
        return StagePlan{std::move(name), stage_background(type, difficulty), tables.element(type, difficulty), seconds,
                         enemy_count};
    };
    switch (type) {
        case STAGE_TYPE::BOSS: return plan(fmt::format("보스 : {}", SaveModel::s_BossStep), 80, 1);
        case STAGE_TYPE::LABYRINTH: return plan(fmt::format("미궁 - {}", SaveModel::s_LabyrinthStep), 100, 50);
        case STAGE_TYPE::MATERIAL:
            return plan(fmt::format("{} - {}", mine_name(), difficulty_name(difficulty)), 100, 80);
        default: {
            const std::int64_t stage = current_stage(type);
            const std::string& chapter = SaveModel::m_ChapterNameList.at(index_of(type));
            return plan(fmt::format("{} : {}", chapter, stage), 90, chapter_enemy_count(stage));
        }
    }
}

std::string timer_text(float seconds_left) {
    return fmt::format("{:02} : {:02}", static_cast<int>(seconds_left) / 60,
                       static_cast<int>(std::ceil(std::fmod(seconds_left, 60.0f))));
}

const char* mine_name() {
    return std::array{"금광산", "룬광산", "철광산"}.at(SaveModel::s_MaterialDungeonNum);
}

const char* difficulty_name(Difficulty difficulty) {
    return std::array{"쉬움", "보통", "어려움"}.at(index_of(difficulty));
}

AfterClear clear_chapter_stage(STAGE_TYPE chapter) {
    std::int64_t& stage = SaveModel::s_NormalStage_VALUE.at(index_of(chapter));
    std::int64_t& best = SaveModel::s_NormalBestStage_VALUE.at(index_of(chapter));
    if (best < stage) {
        best = stage;
        // The last chapter is left out because the index after NORMAL_5 is BOSS, which is no
        // chapter.
        if (best == kLastStage && chapter != STAGE_TYPE::NORMAL_5) {
            SaveModel::us_WhatStageType = static_cast<STAGE_TYPE>(index_of(chapter) + 1);
            // Returning here leaves the stage at 3000. A later clear of it finds the best already
            // equal, skips this branch and goes on to 3001.
            return AfterClear::NextChapter;
        }
    }
    // The comparison sees the stage just cleared, before the increment: clearing 1500 stores 1501
    // and reports new scenery, which is where stage_background changes its picture.
    return stage++ == kLastStageOfFirstScenery ? AfterClear::NewScenery : AfterClear::NextStage;
}

void set_chapter_back(STAGE_TYPE chapter) {
    std::int64_t& stage = SaveModel::s_NormalStage_VALUE.at(index_of(chapter));
    // Stage 1000 falls to 800, and stage 150 stops at 1. The best stage is left as it is.
    stage = std::max<std::int64_t>(stage - kStagesLostByFailing, 1);
}

void clear_dungeon_stage(STAGE_TYPE dungeon) {
    SaveModel::m_EditorGridInfoMainVal = map_kind_of(dungeon);
    if (dungeon == STAGE_TYPE::MATERIAL) {
        // The mines take turns, 0, 1, 2 and then 0 again, which keeps the number a valid index for
        // mine_name and the mine tables.
        SaveModel::s_MaterialDungeonNum = (SaveModel::s_MaterialDungeonNum + 1) % kMineCount;
        return;
    }
    const bool boss = dungeon == STAGE_TYPE::BOSS;
    ++SaveModel::s_Mission_Normal_Val[boss ? kBossMission : kLabyrinthMission];
    int& floor = boss ? SaveModel::s_BossStep : SaveModel::s_LabyrinthStep;
    // At the top floor the step stays at 100, though the mission above still counts the clear.
    floor = std::min(floor + 1, kTopFloor);
}
