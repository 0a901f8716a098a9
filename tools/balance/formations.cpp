#include "balance/formations.h"

#include <algorithm>
#include <functional>

#include "frame/model/save_data.h"
#include "units/editor.h"
#include "units/scenes/unit_templates.h"

std::optional<std::array<std::string, kGridRows>> roads_of(const Formation& formation) {
    std::vector<Cell> taken, blocked;
    for (const PlacedPiece& piece : formation) {
        for (const Cell offset : footprint_of(piece.type, piece.kind).offsets()) {
            const Cell cell = piece.anchor + offset;
            if (!cell.on_grid() || std::ranges::count(taken, cell) > 0) return std::nullopt;
            taken.push_back(cell);
        }
        if (piece.type == PieceType::CharType) blocked.push_back(piece.anchor);
    }
    std::array<std::string, kGridRows> roads;
    bool open = false;
    for (int row = 0; row < kGridRows; ++row) {
        const Road road = find_road(row, blocked);
        roads[row] = road_text(road);
        open |= !road.empty();
    }
    if (!open) return std::nullopt;
    return roads;
}

int trap_cost(const Formation& formation) {
    int cost = 0;
    for (const PlacedPiece& piece : formation) {
        if (piece.type != PieceType::CharType) cost += piece_cost(piece.type, piece.kind);
    }
    return cost;
}

std::optional<Formation> with_trap(const Formation& formation, int kind) {
    if (trap_cost(formation) + piece_cost(PieceType::Trap_1_Type, kind) > Scr_Editor::p_MaxTrapCost)
        return std::nullopt;
    std::vector<Cell> blocked, on_roads;
    for (const PlacedPiece& piece : formation) {
        if (piece.type == PieceType::CharType) blocked.push_back(piece.anchor);
    }
    for (int row = 0; row < kGridRows; ++row) std::ranges::copy(find_road(row, blocked), std::back_inserter(on_roads));
    std::optional<Formation> best;
    std::ptrdiff_t most = 0;
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            Formation more = formation;
            more.push_back({PieceType::Trap_1_Type, kind, {row, column}});
            if (!roads_of(more)) continue;
            std::ptrdiff_t covered = 0;
            for (const Cell offset : footprint_of(PieceType::Trap_1_Type, kind).offsets())
                covered += std::ranges::count(on_roads, Cell{row, column} + offset) > 0 ? 1 : 0;
            if (covered > most) most = covered, best = std::move(more);
        }
    }
    return best;
}

std::vector<int> larger_first(std::vector<int> kinds) {
    std::ranges::stable_sort(kinds, std::greater(),
                             [](int kind) { return footprint_of(PieceType::Trap_1_Type, kind).offsets().size(); });
    return kinds;
}

std::optional<Formation> with_traps(Formation formation, std::vector<int> kinds) {
    std::erase_if(formation, [](const PlacedPiece& piece) { return piece.type == PieceType::Trap_1_Type; });
    std::optional<Formation> placed = std::move(formation);
    for (const int kind : larger_first(std::move(kinds))) {
        if (placed) placed = with_trap(*placed, kind);
    }
    return placed;
}

void field(const Formation& formation, int map) {
    SaveModel::s_EditorRoot_VALUE[map] = roads_of(formation).value();
    SaveModel::s_EditorGridInfo_VALUE[map] = formation_text(formation);
}
