#pragma once

#include <string>

#include "stage/model/tables.h"

// What a stage is made of, and what its end does to the player's progress.

struct StagePlan {
    std::string name;
    std::string background;  // a picture
    GAME_PROP element = GAME_PROP::PAPER;
    float seconds = 0;
    int enemy_count = 0;
};

// Of the stage or floor that the type stands at.
StagePlan plan_stage(const StageTables& tables, STAGE_TYPE type);
std::string stage_background(STAGE_TYPE type, Difficulty difficulty);

std::string timer_text(float seconds_left);

// Of the mine that comes next.
const char* mine_name();
const char* difficulty_name(Difficulty difficulty);

enum class AfterClear { NextStage, NewScenery, NextChapter };

// Moves the chapter on; the first clear of its last stage moves the stage type on instead.
AfterClear clear_chapter_stage(STAGE_TYPE chapter);
void set_chapter_back(STAGE_TYPE chapter);
// Moves on to the next floor or mine, and notes the lobby to return to.
void clear_dungeon_stage(STAGE_TYPE dungeon);
