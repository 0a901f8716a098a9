#pragma once

#include <optional>
#include <span>

#include "engine/core/random.h"
#include "equipment/model/tables.h"
#include "stage/model/stage_type.h"

// Everything about items that is left to chance.

// The first row at which the running sum of a column reaches `roll`, if any does.
std::optional<int> row_reaching(std::span<const CustomDic> rows, TableIndex column, int roll);
// A row, drawn with the column's cells as weights on any scale. None when they are all 0.
std::optional<int> draw_row(std::span<const CustomDic> rows, TableIndex column);

// As many random swaps as there are entries. It is not uniform, and the accessories' odds rest on that.
template <class List>
void ShuffleList(List& list) {
    const int count = static_cast<int>(list.size());
    for (int swaps = 0; swaps < count; ++swaps) {
        const int first = random_int(0, count);
        const int second = random_int(0, count);
        std::swap(list[first], list[second]);
    }
}

bool roll_success(int percent);

HeroItem roll_drop(const EquipmentTables& tables, STAGE_TYPE chapter);
HeroItem roll_box(const EquipmentTables& tables);
HeroItem roll_special_box(const EquipmentTables& tables);
HeroItem roll_synthesis(const EquipmentTables& tables);
HeroItem roll_accessory(const EquipmentTables& tables, HeroItemType type, int level);
