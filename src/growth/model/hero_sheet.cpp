/*
 * Holds the rule for spending stat points and builds the texts that explain stats, gear, buffs and
 * skills. Spending works directly on SaveModel: spent_points hands out a reference to the saved
 * counter, which spend_stat_point first checks and then raises. The text functions change nothing;
 * they put table values into sentences picked by stat or skill.
 */
#include "growth/model/hero_sheet.h"

#include <cmath>

#include "engine/core/text.h"
#include "frame/model/save_data.h"
#include "units/model/unit_tables.h"

namespace {

// By HeroStat. The numbers in braces are rows of HeroStatVal.
constexpr std::array kStatHelpForms = {
    "힘 : 무기 공격력 <color=#FEDB51>{0}</color>% 증가",
    "민첩 : 치명타 대미지 <color=#FEDB51>{1}</color>% 증가",
    "건강 : 갑옷 방어력 <color=#FEDB51>{2}</color>%, 투구 체력 <color=#FEDB51>{3}</color>% 증가",
    "지능 : 스킬 대미지 <color=#FEDB51>{4}</color>% 증가",
};

// By HERO_SKILL. Only the braces are filled from the table; other figures in a sentence are fixed
// text and have to be edited here by hand. A sentence without braces simply ignores the percentage
// it is given.
constexpr std::array<const char*, kHeroSkillCount> kSkillForms = {
    "적에게 공격력의 {}% 만큼 피해를 주는 강력한 화살 공격을 합니다.",
    "주변의 적에게 공격력의 {}% 만큼 피해를 주는 폭탄 화살을 날립니다.",
    "무작위 적에게 공격력의 {}% 만큼 피해를 주는 화살을 7회 날립니다.",
    "신비한 힘이 담긴 화살을 쏴 공격력의 {}% 만큼 피해를 입히고, 10% 확률로 최대체력의 5% 만큼 회복합니다.",
    "자신의 공격속도가 7초동안 -0.35 증가합니다.",
    "치명타 대미지와 스킬 대미지가 {}% 증가합니다.",
    "주변의 적에게 공격력의 {}% 만큼 피해를 주는 강력한 관통 화살을 날립니다.",
    "하늘에서 공격력의 {}% 만큼 피해를 주는 미사일을 투하합니다.",
    "기본공격이 적중하면 40% 확률로 공격력의 {}% 만큼 추가 피해를 입힙니다.",
    "기본공격이 공격력의 {}% 만큼 피해를 주는 장난스런 화살로 변경됩니다. 장난스런 화살은 70% 확률로 주변의 적에게 "
    "튕겨지며, 최대 4회 만큼 튕깁니다.",
    "7초동안 공격력이 50% 감소하지만 공격속도가 최대치가 됩니다.",
    "기본공격이 적중하면 30% 확률로 감전을 일으켜 적 현재체력의 10% 만큼 추가 피해를 입히고 0.2초동안 기절시킵니다.",
};

float added_percent(float factor) {
    return (factor - 1) * 100;
}

}  // namespace

std::int64_t& spent_points(HeroStat stat) {
    // The order must match HeroStat, because the stat's index picks the field. NumOf is out of
    // range and makes at() throw.
    constexpr std::array kFields = {&SaveModel::s_Hero_STAT_Con_VALUE, &SaveModel::s_Hero_STAT_Dex_VALUE,
                                    &SaveModel::s_Hero_STAT_Hel_VALUE, &SaveModel::s_Hero_STAT_Int_VALUE};
    return *kFields.at(index_of(stat));
}

int equipment_points(HeroStat stat, const HeroEquipItemAddStatClass& equipment) {
    return std::array{equipment.m_Con, equipment.m_Dex, equipment.m_Hel, equipment.m_Int}.at(index_of(stat));
}

bool spend_stat_point(HeroStat stat) {
    // At level 10 a stat with 10 spent points is refused even if points are left, and nothing is
    // changed. Otherwise one point moves from the unspent to the spent, so their sum stays the
    // same.
    if (SaveModel::s_Hero_StatPoint_VALUE <= 0 || spent_points(stat) >= SaveModel::s_Hero_Lv_VALUE) return false;
    ++spent_points(stat);
    --SaveModel::s_Hero_StatPoint_VALUE;
    return true;
}

std::string stat_help_text(const Table& stat_values, HeroStat stat) {
    const auto rate = [&](int row) { return row_of(stat_values, row).text(0); };
    // All five rates are passed for each stat and the form picks its own by number. A stat's index
    // is not its row: Hel uses rows 2 and 3, Int row 4.
    return fmt::format(fmt::runtime(kStatHelpForms.at(index_of(stat))), rate(0), rate(1), rate(2), rate(3), rate(4));
}

std::string gear_percent_text(float factor) {
    // Scaling by 100 around the rounding keeps two decimals: a factor of 1.12344 adds 12.344
    // percent and is shown as 12.34.
    return fmt::format("{}", std::nearbyint(static_cast<double>(added_percent(factor)) * 100) / 100);
}

std::string buff_percent_text(float factor) {
    return std::to_string(to_long(added_percent(factor)));
}

SkillTexts hero_skill_texts(const Table& skills, HERO_SKILL skill, std::int64_t hero_level, std::int64_t level_bonus) {
    const CustomDic& row = row_of(skills, skill);
    // The bonus counts in both the shown level and the description's percentage: level 30 with a
    // bonus of 5 reads "(Lv. 35[+5])".
    const std::int64_t level = hero_level + level_bonus;
    const std::string& cooldown = row.text(SkillCol::ChargeHits);
    // Compared as text, so the cell must be exactly "0" for a skill without a rate. The rate shown
    // is the growth per level, while the description has the percentage at the current level.
    const bool scales = row.text(SkillCol::BasePercent) != "0";
    return {
        .name = row.text(SkillCol::Name),
        .level = level_bonus > 0 ? fmt::format("(Lv. {}[+{}])", level, level_bonus) : fmt::format("(Lv. {})", level),
        .rate = scales ? fmt::format("{} %", row.int32(SkillCol::PercentPerLevel)) : " - %",
        .cooldown = cooldown == "0" ? " - " : cooldown,
        .description = fmt::format(fmt::runtime(kSkillForms.at(index_of(skill))), skill_percent(row, level))};
}
