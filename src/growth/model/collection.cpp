/*
 * Builds the collection book's sets from the table's rows and the flags of what has been
 * collected, then adds up the bonuses of the complete ones and words them. A set is known by its
 * row number, counted from 0, so collection_bonus needs the sets in the order of the same table.
 * kBonusKinds links each bonus field to its wording and its sets, and drives both the sum and the
 * lines.
 */
#include "growth/model/collection.h"

#include <algorithm>
#include <variant>

#include "engine/core/text.h"
#include "equipment/model/item.h"
#include "growth/model/symbols.h"

namespace {

using B = HeroEquipItemAddStatClass;

enum class SetCol { Title, Value, Items };

// Rows 14 to 18 list symbols and look up symbol_flags; the rows before and after them use
// hero_flags.
constexpr int kFirstSymbolSet = 14;
constexpr int kFirstAccessorySet = 19;

// The pointer's type decides whether the sets' values are read and added as integers or as floats.
// The set numbers are rows from 0, one less than the number in the title.
struct BonusKind {
    std::variant<std::int64_t B::*, float B::*> field;
    const char* form;
    std::vector<int> sets;
};

const std::array<BonusKind, kCollectionBonusKinds> kBonusKinds = {{
    {&B::m_EnemyDefDownPercent, "적 방어력 {}% 감소", {0, 5, 8}},
    {&B::m_CriRateUp, "치명타 확률 +{}%", {1, 14, 17, 19}},
    {&B::m_EvaUp, "회피율 +{}%", {2, 15}},
    {&B::m_DrdUp, "대미지 감소 +{}%", {3, 10, 16}},
    {&B::m_Char_AtsUp, "용병 공격속도 -{}", {4, 18}},
    {&B::m_AccUp, "명중 +{}", {6, 11, 20}},
    {&B::m_AtsUp, "공격 속도 -{}", {7, 13}},
    {&B::m_Char_CriRateUp, "용병 치명타 확률 +{}%", {9, 12}},
}};

void add_value(std::int64_t& sum, const CustomDic& row) {
    sum += row.int64(SetCol::Value);
}
void add_value(float& sum, const CustomDic& row) {
    sum += row.real(SetCol::Value);
}

std::string sum_text(std::int64_t sum) {
    return std::to_string(sum);
}
std::string sum_text(float sum) {
    return general_text(sum);
}

// Gear flags run through the kinds within one rarity before the next rarity starts, so
// kGearKindCount + 2 is kind 2 of rarity 1. From RING_CON on come the rings, one for each main
// option, and then the necklaces in the same order.
CollectionItem hero_item(int flag, bool collected) {
    const int accessory = flag - index_of(HEROITEM_COL::RING_CON);
    if (accessory < 0) {
        const auto rarity = static_cast<Rarity>(flag / kGearKindCount);
        return {gear_picture(static_cast<HeroItemType>(flag % kGearKindCount), rarity), rarity, collected};
    }
    constexpr int kOptions = count_of<Accessories_MainOption>;
    return {accessory_picture(accessory < kOptions ? HeroItemType::Ring : HeroItemType::Necklace,
                              static_cast<Accessories_MainOption>(accessory % kOptions)),
            Rarity::Tear1, collected};
}

}  // namespace

bool CollectionSet::complete() const {
    // all_of is true for an empty list, so a set without items counts as complete.
    return std::ranges::all_of(items, &CollectionItem::collected);
}

std::vector<int> set_numbers(const CustomDic& row) {
    std::vector<int> numbers;
    // A cell of "3/7/12" gives 3, 7 and 12.
    for (const std::string& number : split(row.text(SetCol::Items), '/')) numbers.push_back(parse_int(number));
    return numbers;
}

std::vector<CollectionSet> collection_sets(const Table& info, const std::vector<bool>& hero_flags,
                                           const std::vector<bool>& symbol_flags) {
    std::vector<CollectionSet> sets;
    for (int number = 0; number < std::ssize(info); ++number) {
        const CustomDic& row = info[number];
        CollectionSet& set = sets.emplace_back();
        set.title =
            fmt::format("수집 {} : {}", number + 1, replace_all(row.text(SetCol::Title), "N", row.text(SetCol::Value)));
        const bool of_symbols = number >= kFirstSymbolSet && number < kFirstAccessorySet;
        for (const int item : set_numbers(row)) {
            // The table counts items from 1 and the flags from 0: item 3 is flag 2. For a symbol
            // the same number is also its owner's CHAR_NAME. A number outside the flags makes at()
            // throw.
            const int flag = item - 1;
            set.items.push_back(of_symbols ? CollectionItem{symbol_picture(static_cast<CHAR_NAME>(flag)), Rarity::Tear1,
                                                            symbol_flags.at(flag)}
                                           : hero_item(flag, hero_flags.at(flag)));
        }
    }
    return sets;
}

HeroEquipItemAddStatClass collection_bonus(const Table& info, const std::vector<CollectionSet>& sets) {
    B bonus;
    for (const BonusKind& kind : kBonusKinds) {
        for (const int number : kind.sets) {
            // Set numbers past the end of a shorter table are skipped. If sets 0, 5 and 8 are
            // complete with values 1, 2 and 3, their shared field gets 6.
            if (number >= std::ssize(sets) || !sets[number].complete()) continue;
            std::visit([&](auto field) { add_value(bonus.*field, row_of(info, number)); }, kind.field);
        }
    }
    return bonus;
}

std::vector<std::string> collection_bonus_lines(const HeroEquipItemAddStatClass& bonus) {
    std::vector<std::string> lines;
    for (const BonusKind& kind : kBonusKinds) {
        std::visit(
            [&](auto field) {
                if (bonus.*field > 0) lines.push_back(fmt::format(fmt::runtime(kind.form), sum_text(bonus.*field)));
            },
            kind.field);
    }
    return lines;
}
