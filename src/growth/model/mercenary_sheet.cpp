/*
 * Gives the picture path and the texts for one skill slot of a mercenary. For slots 0 and 1 the
 * sentence comes from kWordings and the name and numbers from the mercenary's own table. Any later
 * slot gets fixed placeholder texts and an attack picture, without a look at the table.
 */
#include "growth/model/mercenary_sheet.h"

#include "engine/core/text.h"
#include "growth/model/pictures.h"
#include "units/model/unit_tables.h"

namespace {

constexpr int kSkillsPerMercenary = 2;
constexpr const char* kNoRate = "[스킬 계수 : - %]";
constexpr const char* kCharged = "쿨타임 : {}";
constexpr const char* kPassive = "쿨타임 : - ";

// In a description, {0} is the damage percentage and {1} the skill's name.
struct Wording {
    // The sentence also decides whether a rate is shown: mercenary_skill_texts searches it for
    // {0}.
    std::string_view description;
    // A passive skill replaces this with kPassive, which has no braces, so the table's value is
    // then left out.
    const char* cooldown = kCharged;
};

// Rows follow CHAR_NAME and columns the slot, so reordering either gives a mercenary the wrong
// sentence. These are plain arrays without a range check; the slot is tested before the lookup,
// the name is not.
constexpr Wording kWordings[kMercenaryCount][kSkillsPerMercenary] = {
    {{"공격력의 {0}% 만큼 피해를 주는 얼음비를 내립니다."},
     {"자신의 공격력이 4초 동안 40% 증가합니다.", "쿨타임 : {} "}},
    {{"일반공격이 대상과 주변의 적에게 공격력의 {0}% 만큼 피해를 입힙니다.", kPassive},
     {"자신의 공격속도가 3.5초 동안 -0.3 증가합니다."}},
    {{"범위내의 적에게 공격력의 {0}% 만큼 피해를 입힙니다."}, {"자신의 치명타 확률이 5초 동안 30% 증가합니다."}},
    {{"공격력의 {0}% 만큼 피해를 입히고 적을 멀리 날려버립니다."},
     {"모든 적에게 공격력의 {0}% 만큼 피해를 입히고 7초 동안 공격력을 30% 감소시킵니다."}},
    {{"공격력의 {0}% 만큼 피해를 주는 돌무더기를 떨어뜨립니다."},
     {"적을 향해 공격력의 {0}% 만큼 피해를 주는 불기둥을 일으킵니다."}},
    {{"공격력의 {0}% 만큼 피해를 입히고 최대체력의 5% 만큼 추가피해를 입힙니다."},
     {"적 다섯에게 공격력의 {0}% 만큼 피해를 입히고 최대체력의 2% 만큼 추가피해를 입힙니다."}},
    {{"용병들의 공격력을 5초 동안 30% 증가시킵니다."},
     {"적 다섯에게 공격력의 {0}% 만큼 피해를 입히고 5초 동안 방어력을 40% 감소시킵니다."}},
    {{"일반 공격이 공격력의 {0}% 만큼 피해를 입히고 5% 확률로 1초동안 기절시킵니다.", kPassive},
     {"일반 공격이 2번 공격하는 연속사격으로 변경됩니다.", kPassive}},
    {{"적 넷에게 공격력의 {0}% 만큼 피해를 주는 화살을 발사합니다."},
     {"자신의 공격속도가 3.5초 동안 -0.2 증가합니다."}},
    {{"공격력의 {0}% 만큼 피해를 주는 화염구를 던집니다."},
     {"적 일곱에게 공격력의 {0}% 만큼 피해를 입히고 5초 동안 방어력을 15% 감소시킵니다."}},
    {{"적 다섯에게 공격력의 {0}% 만큼 피해를 주는 마법구를 날립니다."},
     {"자신의 공격속도가 4초 동안 -0.2 증가합니다."}},
    {{"공격력의 {0}% 만큼 피해를 주는 폭발 공격을 합니다."},
     {"일반 공격이 4% 확률로 신의 힘을 빌려 적의 체력을 1로 만듭니다. 보스 몬스터는 {1} 효과를 받지 않습니다.",
      kPassive}},
};

}  // namespace

std::string mercenary_skill_picture(CHAR_NAME name, int slot) {
    // For Adel the slots 0, 1 and 2 give skill/adel_1, skill/adel_2 and skill/adel_attack.
    if (slot >= kSkillsPerMercenary) return fmt::format("skill/{}_attack", picture_word(name));
    return fmt::format("skill/{}_{}", picture_word(name), slot + 1);
}

SkillTexts mercenary_skill_texts(const Table& skills, CHAR_NAME name, int slot, std::int64_t hero_level) {
    const std::string level = fmt::format("(Lv. {})", hero_level);
    if (slot >= kSkillsPerMercenary) {
        return {"-", level, name == CHAR_NAME::Adel ? "[스킬 계수 : %]" : kNoRate, kPassive, "-"};
    }
    // The slot is also the row in the table. The table has to belong to the same mercenary as the
    // name, or the numbers would be put into another one's sentence.
    const CustomDic& row = row_of(skills, slot);
    const Wording& wording = kWordings[index_of(name)][slot];
    const bool scales = wording.description.find("{0}") != std::string_view::npos;
    // The rate line shows the growth per level as the table spells it, while {0} in the
    // description is the percentage worked out for the hero's level. Both arguments are passed to
    // every sentence, and those that lack {0} or {1} ignore them.
    return {.name = row.text(SkillCol::Name),
            .level = level,
            .rate = scales ? fmt::format("[스킬 계수 : {}%]", row.text(SkillCol::PercentPerLevel)) : kNoRate,
            .cooldown = fmt::format(fmt::runtime(wording.cooldown), row.text(SkillCol::ChargeHits)),
            .description = fmt::format(fmt::runtime(wording.description), skill_percent(row, hero_level),
                                       row.text(SkillCol::Name))};
}
