/*
 * Turns the comma-separated text of a balance table into rows, and hands out their cells as text
 * or numbers. Read finds the file by the name of the enumeration member and passes its content to
 * Parse, which keeps the cells as text. A caller then picks a row, through row_of if the index
 * needs checking, and asks it for a typed cell. A malformed number therefore shows up when the
 * cell is asked for, not when the table is loaded.
 */
#include "frame/model/table.h"

#include <fstream>
#include <stdexcept>

#include "engine/core/content.h"
#include "engine/core/enum_names.h"
#include "engine/core/text.h"

namespace {

// The return type follows from what `parse` yields: an empty result throws, and the key and the
// column in the message tell which cell to look at.
template <class Parse>
auto parse_cell(const CustomDic& row, TableIndex column, Parse parse) {
    const std::string& cell = row.text(column);
    if (const auto number = parse(cell)) return *number;
    throw std::runtime_error(
        fmt::format(R"(table row "{}", column {}: "{}" is not the expected number)", row.m_Key, column.value, cell));
}

template <class Parse>
auto parse_key(const CustomDic& row, Parse parse) {
    if (const auto number = parse(row.m_Key)) return *number;
    throw std::runtime_error(fmt::format(R"(table row "{}": the key is not the expected number)", row.m_Key));
}

// Takes the first line off `text`. A line ends at LF, CR or CR LF.
std::string_view take_line(std::string_view& text) {
    // Without a line end, find_first_of gives npos and substr takes all that is left, so the last
    // line needs no terminator.
    const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    text.remove_prefix(line.size());
    if (text.starts_with('\r')) text.remove_prefix(1);
    // CR and LF are each taken at most once, so CR LF ends one line while two LFs end two, the
    // second of them empty.
    if (text.starts_with('\n')) text.remove_prefix(1);
    return line;
}

}  // namespace

const std::string& CustomDic::text(TableIndex column) const {
    if (column.value >= 0 && column.value < std::ssize(m_ValList)) return m_ValList[column.value];
    throw std::out_of_range(fmt::format(R"(table row "{}" has no column {})", m_Key, column.value));
}

int CustomDic::int32(TableIndex column) const {
    return parse_cell(*this, column, try_parse_int);
}

std::int64_t CustomDic::int64(TableIndex column) const {
    return parse_cell(*this, column, try_parse_long);
}

float CustomDic::real(TableIndex column) const {
    return parse_cell(*this, column, try_parse_float);
}

int CustomDic::key_int32() const {
    return parse_key(*this, try_parse_int);
}

std::int64_t CustomDic::key_int64() const {
    return parse_key(*this, try_parse_long);
}

float CustomDic::key_real() const {
    return parse_key(*this, try_parse_float);
}

const CustomDic& row_of(const Table& table, TableIndex row) {
    if (row.value >= 0 && row.value < std::ssize(table)) return table[row.value];
    // front() must not be called on an empty table, hence the choice inside the message.
    throw std::out_of_range(fmt::format(R"(no row {} in the table of {} rows that starts with "{}")", row.value,
                                        table.size(), table.empty() ? "" : table.front().m_Key));
}

Table Scr_CsvReader::Read(CSVLIST table) {
    return Parse(read_content(fmt::format("CSV/{}.csv", name_of(table))));
}

std::vector<std::string> Scr_CsvReader::Missing(const std::filesystem::path& folder) {
    std::vector<std::string> missing;
    for (const CSVLIST table : members_of<CSVLIST>()) {
        const auto file = folder / fmt::format("{}.csv", name_of(table));
        std::error_code error;
        // With an error code, is_regular_file reports trouble as false instead of throwing;
        // opening the file then shows whether it can be read.
        if (!std::filesystem::is_regular_file(file, error) || !std::ifstream(file))
            missing.emplace_back(name_of(table));
    }
    return missing;
}

Table Scr_CsvReader::Parse(std::string_view text) {
    Table table;
    take_line(text);
    while (!text.empty()) {
        std::vector<std::string> cells = split(take_line(text), ',');
        std::string key = std::move(cells.front());
        cells.erase(cells.begin());
        // A line "a,1,2" becomes the key "a" and the values "1" and "2", so column 0 is "1".
        table.push_back({std::move(key), std::move(cells)});
    }
    return table;
}
