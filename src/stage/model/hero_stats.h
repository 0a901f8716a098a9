#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "equipment/model/hero_bonus.h"
#include "frame/model/table.h"
#include "growth/model/relic_bonus.h"
#include "stage/model/buffs.h"

// The rows of HeroStatVal: what one stat point is worth.
enum class StatPointRow { ConAttack, DexCritical, HelDefence, HelHitPoints, IntSkill };

// The tables behind the hero's stats, parsed once: the stats are summed anew every frame.
struct HeroStatTables {
    struct TreasureGrade {
        std::array<std::int64_t, 3> base, per_level;  // attack, defence, hit points
        int appraisal_percent;
    };

    HeroStatTables() = default;
    HeroStatTables(const Table& start_ability, const Table& stat_values, const Table& treasure_grades);

    std::int64_t attack = 0, defence = 0, hit_points = 0, accuracy = 0, critical_rate = 0, critical_damage = 0;
    std::int64_t skill_damage = 0, evasion = 0, reduction = 0;
    float interval = 1, range = 0;
    std::array<float, 5> per_point{};  // by StatPointRow
    std::vector<TreasureGrade> treasures;
};

// What the three treasures add to attack, defence and hit points.
struct TreasureBonus {
    std::array<std::int64_t, 3> flat{};
    std::array<int, 3> percent{};
};

TreasureBonus treasure_bonus(const HeroStatTables& tables);

// Everything besides the save model that makes the hero stronger.
struct StatSources {
    HeroEquipItemAddStatClass equipment, vip, collection, trial, booster;
    SpoilAddStatus relics;
    std::int64_t symbol_gold = 0;  // of the mercenaries on the field
    std::span<const BUFF_CLASS> buffs;
    bool speed_skill_running = false;
    // The focus skill's percentage, while it is in its slot.
    std::int64_t focus_base = 0, focus_per_level = 0;
};

// total = buff_factor x (flat + gear_factor x gear)
struct MainStat {
    std::int64_t gear = 0;
    float gear_factor = 1;
    std::int64_t flat = 0;
    float buff_factor = 1;
    std::int64_t total = 0;
};

struct HeroStats {
    MainStat attack, defence, hit_points;
    std::int64_t critical_rate = 0, critical_damage = 0, accuracy = 0, evasion = 0, reduction = 0;
    float range = 0, interval = 0, skill_damage = 0;
    std::int64_t enemy_defence_cut = 0, enemy_defence_cut_percent = 0;
    std::int64_t rune_pieces = 0, experience_percent = 0, gold = 0;
};

HeroStats hero_stats(const HeroStatTables& tables, const TreasureBonus& treasures, const StatSources& sources);

// How a mercenary's stats follow from the hero's. The defaults are those of a kind without a row in SoldierInfo.
struct MercenaryRates {
    float attack = 1, interval = 1, range = 5, accuracy = 1, critical_damage = 1, skill_damage = 0.5f;
    std::int64_t critical_rate = 5;
};

MercenaryRates mercenary_rates(const CustomDic& soldier);
