#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "stage/model/stage_type.h"

inline constexpr int kGridRows = 4;
inline constexpr int kGridColumns = 8;
inline constexpr float kCellSize = 1.5f;  // world units

// Row 0 is the bottom one; enemies enter in the last column.
struct Cell {
    int row = 0;
    int column = 0;

    constexpr bool on_grid() const { return row >= 0 && row < kGridRows && column >= 0 && column < kGridColumns; }
    // Of its centre in the world.
    constexpr float x() const { return static_cast<float>(column) * kCellSize; }
    constexpr float y() const { return static_cast<float>(row) * kCellSize; }

    constexpr Cell operator+(Cell offset) const { return {row + offset.row, column + offset.column}; }
    bool operator==(const Cell&) const = default;
};

// The cell around a point of the world, which may lie off the grid.
Cell cell_at(float x, float y);
// "2_1"
std::string cell_text(Cell cell);

// A mercenary, a road trap or a terrain piece.
enum class PieceType { CharType, Trap_1_Type, Trap_2_Type, NONE };

// Every piece is a block of cells, anchored at its top left one.
struct Footprint {
    int rows = 1;
    int columns = 1;

    // From the anchor, which comes first, row by row downwards.
    std::vector<Cell> offsets() const;
};

// `kind` is a CHAR_NAME, TRAP1_NAME or TRAP2_NAME, by the type.
Footprint footprint_of(PieceType type, int kind);
int kind_count(PieceType type);

struct PlacedPiece {
    PieceType type;
    int kind;
    Cell anchor;

    bool operator==(const PlacedPiece&) const = default;
};

using Formation = std::vector<PlacedPiece>;

// The stored form has an entry for every cell: "0_0_NO_0/0_1_CH_3/0_2_CH2_7_1/0_3_TR1_5/...".
std::string formation_text(const Formation& formation);
// A mercenary comes before the terrain that it stands on. An entry that makes no sense is skipped.
Formation parse_formation(std::string_view text);

// Which of the four stored formations a stage uses.
constexpr int map_kind_of(STAGE_TYPE type) {
    return is_chapter(type) ? 0 : static_cast<int>(type) - static_cast<int>(STAGE_TYPE::BOSS) + 1;
}
