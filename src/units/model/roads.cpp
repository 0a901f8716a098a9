/*
 * Finds the enemies' way by a depth-first search from the last column to column 0, and turns a
 * road into text and back. Blocked and visited cells share one list, so a cell is entered at most
 * once and the search ends.
 */
#include "units/model/roads.h"

#include <algorithm>

#include "engine/core/text.h"
#include "frame/model/save_data.h"

namespace {

// Every cell that is entered joins `closed`, so that no dead end is tried twice.
bool extend(Road& road, Cell cell, std::vector<Cell>& closed) {
    if (!cell.on_grid() || std::ranges::count(closed, cell) > 0) return false;
    closed.push_back(cell);
    road.push_back(cell);
    if (cell.column == 0) return true;
    // No step leads right, so a pocket that opens only that way is a dead end.
    for (const Cell step : {Cell{0, -1}, Cell{1, 0}, Cell{-1, 0}}) {
        if (extend(road, cell + step, closed)) return true;
    }
    road.pop_back();
    return false;
}

}  // namespace

Road find_road(int row, std::vector<Cell> blocked) {
    Road road;
    // A blocked start cell leaves the road empty.
    extend(road, {row, kGridColumns - 1}, blocked);
    return road;
}

std::string road_text(const Road& road) {
    if (road.empty()) return SaveModel::us_UnknownPathCode;
    std::vector<std::string> cells;
    for (const Cell cell : road) cells.push_back(cell_text(cell));
    return join(cells, "/");
}

Road parse_road(std::string_view text) {
    Road road;
    for (const std::string& entry : split(text, '/')) {
        const std::vector<std::string> fields = split(entry, '_');
        if (fields.size() != 2) return {};
        // A field that is no number becomes -1, which fails the grid check below.
        const Cell cell{try_parse_int(fields[0]).value_or(-1), try_parse_int(fields[1]).value_or(-1)};
        if (!cell.on_grid()) return {};
        road.push_back(cell);
    }
    return road;
}
