/*
 * Converts a formation to its stored text and back, and knows which cells a piece covers. Writing
 * visits the cells of the grid and reading visits the entries of the text, and both go by the same
 * table of codes. Reading keeps a piece only if its kind exists and its whole footprint lies on
 * the grid.
 */
#include "units/model/formation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/text.h"
#include "frame/model/save_data.h"

namespace {

using enum PieceType;

// Indexed by kind, as rows and then columns. A new kind needs an entry here, because at() throws
// past the end.
constexpr std::array<Footprint, 8> kTrapFootprints{{{2, 2}, {2, 2}, {2, 2}, {3, 3}, {2, 3}, {3, 3}, {2, 2}, {2, 2}}};
constexpr std::array<Footprint, 3> kTerrainFootprints{{{3, 3}, {2, 2}, {2, 1}}};

// An entry's code, and the pieces whose kinds follow it.
struct Code {
    std::string_view word;
    // In the order of the number fields: in "0_2_CH2_7_1" the mercenary is 7 and the terrain 1.
    std::vector<PieceType> pieces;
};

// Of the codes that fit a cell, the first is written.
const std::array<Code, 4> kCodes{{
    {SaveModel::us_EditorKey_ChTrap2Type, {CharType, Trap_2_Type}},
    {SaveModel::us_EditorKey_CharType, {CharType}},
    {SaveModel::us_EditorKey_Trap1Type, {Trap_1_Type}},
    {SaveModel::us_EditorKey_Trap2Type, {Trap_2_Type}},
}};

std::string code_text(const Formation& formation, Cell cell) {
    for (const Code& code : kCodes) {
        std::vector<std::string> fields{std::string(code.word)};
        for (const PieceType type : code.pieces) {
            const auto piece = std::ranges::find_if(
                formation, [&](const PlacedPiece& p) { return p.type == type && p.anchor == cell; });
            if (piece != formation.end()) fields.push_back(std::to_string(piece->kind));
        }
        // True only if every piece of the code was found, as the word itself takes one field. A
        // mercenary without terrain gives 2 fields against 2 pieces for the pair, so the next code
        // takes it. The pair must stay first in the table, or the terrain under a mercenary would
        // be lost.
        if (fields.size() > code.pieces.size()) return join(fields, "_");
    }
    // Also written for a cell that a larger piece covers but is not anchored in.
    return fmt::format("{}_0", SaveModel::us_EditorKey_NoneType);
}

bool fits(const PlacedPiece& piece) {
    // The kind must be checked first, because footprint_of throws on one that is out of range.
    if (piece.kind < 0 || piece.kind >= kind_count(piece.type) || !piece.anchor.on_grid()) return false;
    // The last offset is the bottom right corner, so two corners prove the whole block. A 3 by 3
    // piece anchored in row 1 would reach row -1 and is refused.
    return (piece.anchor + footprint_of(piece.type, piece.kind).offsets().back()).on_grid();
}

}  // namespace

Cell cell_at(float x, float y) {
    // Cells are centred on multiples of 1.5, so rounding finds the nearest: x = 2 gives column 1,
    // and x = -1 gives -1, which is off the grid.
    return {to_int(std::round(y / kCellSize)), to_int(std::round(x / kCellSize))};
}

std::string cell_text(Cell cell) {
    return fmt::format("{}_{}", cell.row, cell.column);
}

std::vector<Cell> Footprint::offsets() const {
    std::vector<Cell> cells;
    for (int row = 0; row < rows; ++row) {
        // Rows count upwards, so going down is negative: a 2 by 2 block gives (0,0), (0,1),
        // (-1,0), (-1,1).
        for (int column = 0; column < columns; ++column) cells.push_back({-row, column});
    }
    return cells;
}

Footprint footprint_of(PieceType type, int kind) {
    switch (type) {
        case Trap_1_Type: return kTrapFootprints.at(kind);
        case Trap_2_Type: return kTerrainFootprints.at(kind);
        default: return {};
    }
}

int kind_count(PieceType type) {
    return std::array{kMercenaryCount, count_of<TRAP1_NAME>, count_of<TRAP2_NAME>, 0}.at(index_of(type));
}

std::string formation_text(const Formation& formation) {
    std::vector<std::string> entries;
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            entries.push_back(cell_text({row, column}) + "_" + code_text(formation, {row, column}));
        }
    }
    return join(entries, "/");
}

Formation parse_formation(std::string_view text) {
    Formation formation;
    for (const std::string& entry : split(text, '/')) {
        const std::vector<std::string> fields = split(entry, '_');
        if (fields.size() < 3) continue;
        const auto code = std::ranges::find(kCodes, fields[2], &Code::word);
        if (code == kCodes.end()) continue;

        const auto number = [&](std::size_t i) {
            // A missing or unreadable number becomes -1, which fits refuses both as a kind and as
            // a coordinate.
            return i < fields.size() ? try_parse_int(fields[i]).value_or(-1) : -1;
        };
        for (std::size_t i = 0; i < code->pieces.size(); ++i) {
            const PlacedPiece piece{code->pieces[i], number(3 + i), {number(0), number(1)}};
            if (fits(piece)) formation.push_back(piece);
        }
    }
    return formation;
}
