/*
 * Applies the rules of the three treasures directly to their fields in the save model. Gold raises
 * a treasure's level until the levels run out, and then the same call promotes it to the next
 * grade and starts the levels again. Appraisal runs beside this as a count of finished steps plus
 * points towards the next one.
 */
#include "growth/model/treasures.h"

#include "engine/core/text.h"
#include "equipment/model/forge.h"
#include "frame/model/save_data.h"

namespace {

struct Kind {
    const char* word;
    const char* noun;
    const char* stat;
    const char* gear_stat;
};

constexpr std::array<Kind, kTreasureCount> kKinds = {{
    {"weapon", "검", "공격력", "무기 공격력"},
    {"armor", "갑옷", "방어력", "갑옷 방어력"},
    {"helmet", "투구", "체력", "투구 체력"},
}};

constexpr std::array<const char*, kTreasureGradeCount> kGradeWords = {"나무", "청동", "강철", "비취",   "황금",
                                                                      "서리", "화염", "달빛", "용왕의", "천상의"};

}  // namespace

// The public members are references into the save model, so a change to them is a change to the
// save. The grades table is held by reference too and must outlive the object.
Treasure::Treasure(const Table& grades, int index)
    : grade(SaveModel::s_Treasure_Grade_VALUE.at(index)),
      level(SaveModel::s_Treasure_Upgrade_VALUE.at(index)),
      appraisals(SaveModel::s_Treasure_Appraise_VALUE.at(index)),
      progress(SaveModel::s_Treasure_Appraise_Percent.at(index)),
      grades_(grades),
      index_(index) {}

std::string Treasure::name() const {
    return fmt::format("{} {}", kGradeWords.at(grade - 1), kKinds[index_].noun);
}

std::string Treasure::picture() const {
    return fmt::format("treasure/{}_{}", kKinds[index_].word, grade);
}

const char* Treasure::stat_name() const {
    return kKinds[index_].stat;
}

bool Treasure::at_maximum() const {
    return needs_promotion() && grade >= std::ssize(grades_);
}

int Treasure::next_cost() const {
    return row_of(grades_, grade - 1).int32(needs_promotion() ? TreasureCol::PromotionGold : TreasureCol::UpgradeGold);
}

bool Treasure::advance() {
    // Payment is the last test, so nothing is charged at the maximum. At level 99 the call buys
    // level 100; the next one buys the next grade at level 0.
    if (at_maximum() || !ForgePrice{.gold = next_cost()}.pay()) return false;
    if (needs_promotion()) {
        ++grade;
        level = 0;
    } else {
        ++level;
    }
    return true;
}

bool Treasure::fully_appraised() const {
    return appraisals >= std::ssize(grades_);
}

// The number of finished steps is also the row of the next one, so call this only while
// fully_appraised() is false.
int Treasure::appraisal_cost() const {
    return row_of(grades_, appraisals).int32(TreasureCol::AppraisalPieces);
}

bool Treasure::add_progress(int points) {
    progress += points;
    if (progress < kAppraisalPoints) return false;
    ++appraisals;
    progress = 0;
    return true;
}

int appraisal_points(int roll) {
    // Rolls 1 to 4 give 3 points, 5 to 24 give 2, and 25 to 100 give 1.
    return roll <= 4 ? 3 : roll <= 24 ? 2 : 1;
}

std::string appraisal_effect_text(const Table& grades, int step) {
    // Steps go round the treasures in turn: step 4 leaves remainder 1, the armour.
    return fmt::format("{} {}% 증가", kKinds[step % kTreasureCount].gear_stat,
                       row_of(grades, step).int32(TreasureCol::AppraisalPercent));
}
