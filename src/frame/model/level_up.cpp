/*
 * Builds the numbered news text for a hero level: a fixed line about stat points, then one line
 * for each table that has a row unlocking at exactly this level.
 */
#include "frame/model/level_up.h"

#include "engine/core/text.h"
#include "units/model/unit_tables.h"

std::string level_up_news(std::int64_t level, const Table& skills, const Table& soldiers, const Table& traps) {
    std::vector<std::string> lines;
    // The number is the count of lines so far plus 1, so a skipped line leaves no gap.
    const auto add = [&](std::string_view line) { lines.push_back(fmt::format("{}. {}", lines.size() + 1, line)); };
    const auto unlocks = [&](const Table& table, TableIndex column) {
        return std::ranges::any_of(table, [&](const CustomDic& row) { return row.int64(column) == level; });
    };
    add("스탯 포인트를 2 획득하였습니다.");
    if (unlocks(skills, SkillCol::UnlockLevel)) add("새로운 스킬을 습득하였습니다.");
    if (unlocks(soldiers, SoldierCol::UnlockLevel)) add("새로운 용병을 만나보세요.");
    if (unlocks(traps, TrapCol::UnlockLevel)) add("새로운 함정을 만나보세요.");
    return join(lines, "\n");
}
