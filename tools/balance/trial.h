#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/date_time.h"
#include "stage/model/stage_type.h"
#include "units/model/formation.h"
#include "units/model/hero_rules.h"

// What each mercenary, trap, rune and hero skill is worth where a saved run stands: the run's own stage (or floor)
// is played again and again for a while, once as the run left it and once with one piece swapped in or out (or a few
// together, as a player would field them: traps beside the run's own, a skill rune with its skill, two runes), each
// time on a copy of the data folder, which stays as it was. Prints a line a trial.
struct Trials {
    std::filesystem::path data;
    Instant now;  // the saved run's time
    std::uint64_t seed = 1;
    double minutes = 20;  // of play, each trial
    // The run's chapter, or the boss tower or the labyrinth, whose floor is played again and again instead.
    STAGE_TYPE place = STAGE_TYPE::NORMAL_1;
    // The stage or floor that the best choices below are played at; the run's own when 0.
    std::int64_t at = 0;
    // Which groups of trials to play (mercenaries, traps, runes, skills, builds); all when empty.
    std::set<std::string, std::less<>> only;
};

void play_trials(const Trials& trials);

// Where a trial shows a difference: the run's stage, or further on while it is cleared with time to spare and a
// stage further on is still cleared at all; stages go on past the end of the last chapter.
std::int64_t stage_to_try(const Trials& trials, std::int64_t stage, bool last_chapter);

// The hero skills, among those that a hero of that level has opened, under which the saved run's own stage goes
// best, found as a player would: a slot at a time, from those slotted now, each choice played for the trials'
// minutes on a copy of the data folder.
std::array<HERO_SKILL, kHeroSkillSlotCount> best_skills(const Trials& trials, std::int64_t level,
                                                        std::array<HERO_SKILL, kHeroSkillSlotCount> skills);

// The road traps, one of each of the open kinds, under which the saved run's own stage goes best with the run's
// chapter formation: one kind more at a time, the best, while one more helps and fits; each set is played for the
// trials' minutes on a copy of the data folder.
std::vector<int> best_traps(const Trials& trials, const Formation& formation, const std::vector<int>& open);
