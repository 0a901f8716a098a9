#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enums.h"
#include "frame/model/table_names.h"

// The position of a row or of a value cell: a number, or a member of an enumeration that names them.
struct TableIndex {
    constexpr TableIndex(int number) : value(number) {}
    constexpr TableIndex(Enum auto member) : value(index_of(member)) {}

    int value;
};

// One row of a balance table. Columns count from 0, starting after the key.
// A cell that is missing, or is not the kind of number asked for, throws.
struct CustomDic {
    std::string m_Key;
    std::vector<std::string> m_ValList;

    const std::string& text(TableIndex column) const;
    int int32(TableIndex column) const;
    std::int64_t int64(TableIndex column) const;
    float real(TableIndex column) const;

    int key_int32() const;
    std::int64_t key_int64() const;
    float key_real() const;

    bool operator==(const CustomDic&) const = default;
};

using Table = std::vector<CustomDic>;

// Throws if the table has no such row.
const CustomDic& row_of(const Table& table, TableIndex row);

struct Scr_CsvReader {
    using CSVLIST = ::CSVLIST;
    using CustomDic = ::CustomDic;

    // Reads the file anew on every call: keep the result.
    static Table Read(CSVLIST table);
    // The first line is a header. Cells are split at every comma, with no quoting or trimming.
    static Table Parse(std::string_view text);
    // The names of the tables that cannot be read from `folder` (content/CSV where the game looks).
    static std::vector<std::string> Missing(const std::filesystem::path& folder);
};
