/*
 * Describes items at a chosen level without needing the player to own them. Gear and accessories
 * are set up as a temporary HeroItem and passed to the equipment code, while symbols and runes are
 * read from their tables by owner or rune. Each function fills one ItemPreview and leaves the
 * fields its kind does not use at their defaults, so a missing frame means Tear1 and a missing
 * text is empty.
 */
#include "growth/model/previews.h"

#include "engine/core/text.h"
#include "equipment/model/item_texts.h"
#include "equipment/model/loadout.h"

namespace {

// By HeroItemType and by Rune. The book words some of them more briefly than the equipment screen does.
constexpr std::array kGearLabels = {"무기 공격력 ", "갑옷 방어력 ", "투구 체력 ", "공격 속도 -", "스킬 대미지 "};
constexpr std::array kRuneLabels = {"무기 공격력",     "갑옷 방어력",        "투구 체력",        "치명타 대미지",
                                    "회피율",          "대미지감소",         "치명타 확률",      "플레임 샷 스킬 레벨",
                                    "난사 스킬 레벨",  "연쇄폭발 스킬 레벨", "파워샷 스킬 레벨", "큐어샷 스킬 레벨",
                                    "드릴샷 스킬 레벨"};

std::string preview_level(int level, int max_level) {
    return level_text(level, max_level, "+ ");
}

std::string bullets(const std::vector<std::string>& lines) {
    // The separator stands only between lines, so the first dash is added in front: "a" and "b"
    // become "- a" and "- b" on two lines.
    return "- " + join(lines, "\n- ");
}

}  // namespace

ItemPreview gear_preview(const EquipmentTables& tables, HeroItemType type, Rarity rarity, int star, int level) {
    const HeroItem item{.m_Type = type, .m_Tear = rarity, .m_Star = star, .m_Upgarde = level};
    // A glove's value is a number of seconds and needs its decimals; the other kinds have whole
    // numbers.
    const std::string value = type == HeroItemType::Glove ? general_text(glove_seconds(tables, item, 0, 0))
                                                          : std::to_string(GetSelectEquipInfo(tables, item, 0, 0));
    const auto source = [&](int index) { return tables.ReturnItemValue(type, rarity, index); };
    // The label is joined to the value as it stands, so each label carries its own trailing space
    // or minus sign. A type beyond the five labels makes at() throw.
    return {.name = tables.item_name(item),
            .picture = item.picture(),
            .frame = rarity,
            .level = preview_level(level, tables.max_level()),
            .main_option = kGearLabels.at(index_of(type)) + value,
            .sources = bullets({source(0), source(1), source(2)})};
}

// The level changes the attack and the level text; the sub option's value is looked up without it.
// AtsUp has a minus sign where the other options have a plus.
ItemPreview symbol_preview(const SymbolTables& tables, CHAR_NAME owner, SubOption option, int level) {
    return {.name = symbol_name(owner),
            .picture = symbol_picture(owner),
            .level = preview_level(level, tables.max_level()),
            .main_option = fmt::format("공격력 {}", tables.attack(owner, level)),
            .sub_option = (option == SubOption::AtsUp ? "- " : "+ ") + tables.option_value_text(option),
            .sources = bullets({tables.ReturnItemValue(owner, 0), tables.ReturnItemValue(owner, 1)})};
}

ItemPreview rune_preview(const EquipmentTables& tables, const Table& rune_sources, Rune rune, int level) {
    const CustomDic& row = tables.rune_row(rune);
    const CustomDic& sources = row_of(rune_sources, rune);
    // At level 0 the table's base value is shown exactly as written there; from level 1 on,
    // rune_value works it out.
    const std::string value =
        level == 0 ? row.text(RuneCol::BaseValue) : std::to_string(tables.rune_value({rune, level}));
    // The name is the key of the rune's row, and the level is measured against the runes' own
    // maximum, not that of the gear.
    return {.name = row.m_Key,
            .picture = rune_picture(rune),
            .level = preview_level(level, tables.max_rune_level()),
            .main_option = fmt::format("{} {} 증가", kRuneLabels.at(index_of(rune)), value),
            .sources = bullets({sources.text(0), sources.text(1)})};
}

ItemPreview accessory_preview(const EquipmentTables& tables, HeroItemType type, Accessories_MainOption main_option,
                              Accessories_SubOption sub_option, int level) {
    // The item carries the level and main option because main_option_text reads them from it. The
    // sub option is not stored in it but looked up below for the same level.
    const HeroItem item{.m_Type = type, .m_Upgarde = level, .m_Accessories_MainOption = main_option};
    // No sources are given for accessories, so that text stays empty.
    return {.name = tables.item_name(item),
            .picture = item.picture(),
            .level = preview_level(level, tables.max_level()),
            .main_option = main_option_text(tables, item),
            .sub_option = fmt::format("+ {}", tables.GetAccessoriesSubOptionVal(sub_option, level))};
}
