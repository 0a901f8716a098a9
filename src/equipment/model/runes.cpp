/*
 * Answers what can be done with a rune and what it costs, from the tables and the item alone.
 * Nothing is paid or changed here; that is left to the caller.
 */
#include "equipment/model/runes.h"

#include "equipment/model/loot.h"

namespace {

// RunesUpgradeInfo, after one column per rune; the row is the level that is left behind.
enum class UpgradeCol { Percent = count_of<Rune>, Gold };
enum class ChangeRow { RunePieces, Gold };  // of OptionChangeVal; the column is the level

}  // namespace

std::optional<Rune> roll_rune(const Table& create_info) {
    // Row 0 is the random craft, so it is skipped; the drawn index then equals the rune's enum
    // value.
    const std::optional<int> kind = draw_row(std::span(create_info).subspan(1), RuneCol::RandomWeight);
    return kind ? std::optional(static_cast<Rune>(*kind)) : std::nullopt;
}

bool can_engrave(const HeroItem& item) {
    return item.gear() && item.m_Star >= kStarsForRunes && item.m_RuneList.size() < kMaxRunes;
}

UpgradeOffer rune_upgrade_offer(const EquipmentTables& tables, const RuneMountClass& rune, bool lucky_coin) {
    // The row is the current level: going from level 2 to 3 reads row 2.
    const CustomDic& row = row_of(tables.m_RunesUpgradeInfo_List, rune.m_RuneUpgrade);
    return {{.gold = row.int32(UpgradeCol::Gold)},
            row.int32(UpgradeCol::Percent) + (lucky_coin ? kLuckyCoinPercent : 0),
            lucky_coin};
}

int runes_per_upgrade(const RuneMountClass& rune) {
    // Levels 0 to 6 take 3 runes, and 7 upwards take 7.
    return rune.m_RuneUpgrade < 7 ? 3 : 7;
}

ForgePrice rune_change_price(const EquipmentTables& tables, const RuneMountClass& rune) {
    const Table& table = tables.m_OptionChangeValList;
    return {.gold = row_of(table, ChangeRow::Gold).int64(rune.m_RuneUpgrade),
            .rune_pieces = row_of(table, ChangeRow::RunePieces).int64(rune.m_RuneUpgrade)};
}

std::vector<Rune> rune_change_choices(const HeroItem& item, Rune rune) {
    std::vector<Rune> choices;
    for (const Rune other : members_of<Rune>()) {
        // A rune that the item carries is left out of its own choices too.
        if (is_skill_rune(other) == is_skill_rune(rune) && !item.carries(other)) choices.push_back(other);
    }
    return choices;
}
