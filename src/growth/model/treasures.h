#pragma once

#include <string>

#include "frame/model/table.h"

// TreasureUpGradeInfo; the row is the grade less 1 and, for the two appraisal cells, the step less 1.
// clang-format off
enum class TreasureCol {
    Attack, Defence, HitPoints, AttackStep, DefenceStep, HitPointStep, AppraisalPercent, UpgradeGold, AppraisalPieces,
    PromotionGold
};
// clang-format on

inline constexpr int kTreasureCount = 3;        // the weapon, the armour and the helmet
inline constexpr int kTreasureGradeCount = 10;  // that have a name and a picture
inline constexpr int kTreasureMaxLevel = 100;
inline constexpr int kAppraisalPoints = 100;  // that finish a step

// One of the three treasures: a view of its fields in the save model, and the rules that change them.
class Treasure {
public:
    Treasure(const Table& grades, int index);

    int& grade;
    int& level;
    int& appraisals;  // finished steps
    int& progress;    // of the step under way

    std::string name() const;
    std::string picture() const;
    const char* stat_name() const;

    bool needs_promotion() const { return level >= kTreasureMaxLevel; }
    bool at_maximum() const;
    // The gold for the next level, or for the promotion once the levels are used up.
    int next_cost() const;
    // Pays for that level or promotion and grants it; or does nothing.
    [[nodiscard]] bool advance();

    bool fully_appraised() const;
    bool grade_allows_appraisal() const { return appraisals < grade; }
    int appraisal_cost() const;
    // True if the points finish the step. What is over is lost.
    bool add_progress(int points);

private:
    const Table& grades_;
    int index_;
};

// `roll` is from 1 to 100.
int appraisal_points(int roll);
// What the step (from 0) gives, whichever treasure finishes it: "무기 공격력 5% 증가".
std::string appraisal_effect_text(const Table& grades, int step);
