/*
 * Builds the texts that describe levels, options, runes, sets and star bonuses. Phrases are picked
 * by enum index, so a value added to or moved within an enum needs the same change in its array.
 * Numbers for options and runes come from the tables and the loadout functions, whereas the set
 * and star bonus texts have theirs written in. The parameters more_levels and more_stars describe
 * an item as it would be after an upgrade, without changing it.
 */
#include "equipment/model/item_texts.h"

#include "engine/core/text.h"
#include "equipment/model/loadout.h"

namespace {

// By HeroItemType, Accessories_MainOption, Accessories_SubOption and Rune.
constexpr std::array kMainStatForms = {"무기 공격력 {}", "갑옷 방어력 {}", "투구 체력 {}", "공격 속도 -{} 증가",
                                       "스킬 대미지 {} 증가"};
constexpr std::array kMainOptionLabels = {"힘", "민첩", "건강", "지능"};
// The percent sign belongs to the phrase, not to the value, so an option that changes between
// amount and percentage needs a new phrase too.
constexpr std::array kSubOptionForms = {"공격력 {} 증가",       "방어력 {} 증가",           "체력 {} 증가",
                                        "무기 공격력 {} 증가",  "갑옷 방어력 {} 증가",      "투구 체력 {} 증가",
                                        "무기 공격력 {}% 증가", "갑옷 방어력 {}% 증가",     "투구 체력 {}% 증가",
                                        "용병 공격력 {} 증가",  "용병 스킬 대미지 {} 증가", "모든 스킬레벨 {} 증가",
                                        "골드 획득량 {} 증가"};
constexpr std::array kRuneLabels = {"무기 공격력",     "갑옷 방어력",         "투구 체력",        "치명타 대미지",
                                    "회피율",          "대미지 감소",         "치명타 확률",      "플레임 샷 스킬 레벨",
                                    "난사 스킬 레벨",  "연쇄 폭발 스킬 레벨", "파워샷 스킬 레벨", "큐어샷 스킬 레벨",
                                    "드릴샷 스킬 레벨"};

// The bonuses themselves are in loadout.cpp.
constexpr std::array<SetTexts, count_of<Rarity>> kSets = {{
    {"근위병 세트", {"무기공격력 300증가", "공격력 1500증가", "치명타 대미지 100% 증가"}},
    {"무관 세트", {"무기공격력 500증가", "공격력 3000 증가", "용병 치명타 확률 10% 증가"}},
    {"집념 세트", {"무기공격력 1000증가", "공격력 5000 증가\n방어력 1000 증가", "스킬 대미지 50% 증가"}},
    {"신념 세트",
     {"무기공격력 3000증가", "공격력 30000 증가\n방어력 10000 증가\n체력 50000 증가",
      "무기 공격력 50% 증가\n추가골드 획득량 +2\n회피율 10% 증가\n대미지 감소 10% 증가"}},
    {"파멸 세트",
     {"무기공격력 8000증가", "무기 공격력 80% 증가\n갑옷 방어력 80% 증가\n투구 체력 80% 증가",
      "명중 +5\n경험치 획득량 50% 증가\n용병 공격속도 -0.15 증가\n치명타 확률 10% 증가"}},
}};
// Picked by a step that counts from 0, so step 1 is the 100% critical damage bonus and step 3 the
// last one.
constexpr std::array kStarBonuses = {"회피율 5% 증가\n대미지 감소 5% 증가", "치명타 대미지 100% 증가",
                                     "용병 치명타 확률 15% 증가\n용병 치명타 대미지 100% 증가", "공격 속도 -0.15 증가"};

std::string rune_value_text(const EquipmentTables& tables, const RuneMountClass& rune) {
    const CustomDic& row = tables.rune_row(rune.m_Rune);
    // Upgrade rows begin with level 1 in row 0, so level 0 has none and shows the table's own
    // text.
    if (rune.m_RuneUpgrade == 0) return row.text(RuneCol::BaseValue);
    if (rune.m_Rune != Rune::Rune_5 && rune.m_Rune != Rune::Rune_6) return std::to_string(tables.rune_value(rune));
    // These two runes are added up as real numbers to keep their decimals. Only one upgrade row is
    // read, so it must hold the whole gain up to that level: at level 3, a base of 1.5 and 0.6 in
    // row 2 show 2.1.
    return general_text(row.real(RuneCol::BaseValue) +
                        row_of(tables.m_RunesUpgradeInfo_List, rune.m_RuneUpgrade - 1).real(rune.m_Rune));
}

}  // namespace

// The prefix is dropped at the maximum: with "+ " and a maximum of 20, level 7 gives "+ 7" and
// level 20 gives "Max".
std::string level_text(int level, int max_level, std::string_view plus) {
    return level < max_level ? fmt::format("{}{}", plus, level) : "Max";
}

std::string main_option_text(const EquipmentTables& tables, const HeroItem& item, int more_levels, int more_stars) {
    if (item.gear()) {
        // The glove's value is an attack interval with decimals, so it has its own function and
        // number format. The others are printed by to_string.
        const std::string value = item.m_Type == HeroItemType::Glove
                                      ? general_text(GetSelectEquipInfoGlove(tables, item, more_levels, more_stars))
                                      : std::to_string(GetSelectEquipInfo(tables, item, more_levels, more_stars));
        // The phrase is chosen at run time, so fmt::runtime is needed to pass it as a format. The
        // index is not checked, which is why gear() must hold first: the array has phrases for the
        // five gear kinds only.
        return fmt::format(fmt::runtime(kMainStatForms[index_of(item.m_Type)]), value);
    }
    const Accessories_MainOption option = item.m_Accessories_MainOption;
    // An unset option has no label, and looking one up would throw.
    if (option == Accessories_MainOption::NumOf) return "";
    return fmt::format("{} {} 증가", kMainOptionLabels.at(index_of(option)),
                       tables.GetAccessoriesMainOptionVal(option, item.m_Upgarde + more_levels));
}

// Gives one line per option in the item's own order, and an empty list for an item without any.
std::vector<std::string> sub_option_texts(const EquipmentTables& tables, const HeroItem& item, int more_levels) {
    std::vector<std::string> lines;
    for (const Accessories_SubOption option : item.m_Accessories_SubOptionList) {
        lines.push_back(fmt::format(fmt::runtime(kSubOptionForms.at(index_of(option))),
                                    tables.GetAccessoriesSubOptionVal(option, item.m_Upgarde + more_levels)));
    }
    return lines;
}

std::string ReturnRuneOptionFunc(const EquipmentTables& tables, const RuneMountClass& rune) {
    if (rune.m_Rune == Rune::NumOf) return "";
    return fmt::format("{} {} 증가", kRuneLabels.at(index_of(rune.m_Rune)), rune_value_text(tables, rune));
}

std::string rune_line(const EquipmentTables& tables, const RuneMountClass& rune) {
    // "Lv." stands in the format, so the prefix is empty and a full rune reads "[Lv.Max]".
    return fmt::format("[Lv.{}] {}", level_text(rune.m_RuneUpgrade, tables.max_rune_level(), ""),
                       ReturnRuneOptionFunc(tables, rune));
}

std::string short_rune_line(const EquipmentTables& tables, const RuneMountClass& rune) {
    // Here "Lv" is the prefix and disappears at the maximum: level 3 reads "[Lv3]", level 20
    // "[Max]".
    return fmt::format("[{}] {}", level_text(rune.m_RuneUpgrade, 20, "Lv"), ReturnRuneOptionFunc(tables, rune));
}

// Names the sets a random promotion can give from this many stars. The lists are fixed text, not
// read from the rates that promote draws from, so a change to those rates has to be repeated here.
// Five stars cannot be promoted and give an empty text.
std::string random_promotion_text(int star) {
    switch (star) {
        case 1: return "근위병, 무관, 집념";
        case 2: return "근위병, 무관, 집념, 신념";
        case 3:
        case 4: return "근위병, 무관, 집념, 신념, 파멸";
        default: return "";
    }
}

const SetTexts& set_texts(Rarity rarity) {
    // The reference points into a constant table, so it stays valid for the whole run; a rarity
    // outside the table throws.
    return kSets.at(index_of(rarity));
}

const char* star_bonus_text(int step) {
    return kStarBonuses.at(step);
}
