/*
 * Parses the trial's table values and turns progress into stat bonuses. The values are read once
 * by `from`; `bonus_at` then just compares progress with the step constants.
 */
#pragma once

#include "equipment/model/hero_bonus.h"
#include "frame/model/table.h"

// The rows of HardshipInfo, each with one value.
enum class HardshipRow { WeaponAttackPercent, Accuracy, Gold, RunePieces };

inline constexpr int kTrialSteps = 11;  // the last unlocks the mercenaries' second skills
inline constexpr int kTrialAttackStep = 7;
inline constexpr int kTrialAccuracyStep = 8;
inline constexpr int kTrialTickets = 5;
inline constexpr int kTrialHeroLevel = 40;

// HardshipInfo, parsed.
struct TrialTerms {
    std::int64_t weapon_attack_percent = 0;
    std::int64_t accuracy = 0;
    std::int64_t gold = 0;
    std::int64_t rune_pieces = 0;

    static TrialTerms from(const Table& hardship_info) {
        using enum HardshipRow;
        const auto value = [&](HardshipRow row) { return row_of(hardship_info, row).int64(0); };
        return {value(WeaponAttackPercent), value(Accuracy), value(Gold), value(RunePieces)};
    }

    // A bonus stays once its step is reached: progress 6 gives neither, 7 the attack percentage
    // alone, 8 and above both. Gold and rune pieces are not part of the result.
    HeroEquipItemAddStatClass bonus_at(int progress) const {
        return {.m_WeaponAtkPercentUp = progress >= kTrialAttackStep ? weapon_attack_percent : 0,
                .m_AccUp = progress >= kTrialAccuracyStep ? accuracy : 0};
    }
};
