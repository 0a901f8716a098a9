/*
 * Carries a piece over the editor's grid and either drops it on the cells under its tiles or
 * destroys it. Each frame in EditorMode the tiles look for the cells beneath them, and these are
 * switched on only when no tile is left without one. A drop repeats that search, asks the subclass
 * through may_drop, and lets place_at write the piece into the cells. Drops and removals both end
 * in a save of the grid.
 */
#include "stage/entity.h"

#include "engine/core/scene.h"
#include "frame/model/scene_name.h"
#include "frame/sound.h"
#include "units/editor.h"
#include "units/editor_cell.h"

Scr_Entity::Scr_Entity(TYPE type, int kind)
    : m_SetType(type),
      m_Kind(kind),
      tiles_(footprint_of(type, kind).offsets()),
      m_EditorEntityTransCheckList(tiles_.size()) {}

// The editor switches the pieces that it makes to EditorMode, so a model shown over it stays out of the formation.
void Scr_Entity::OnCreate() {
    if (scenes::active().name() == name_of(Scene_Name::Scene_Main)) m_SetMode = MODE::GameMode;
}

Vec3 Scr_Entity::tile_position(int tile) const {
    return object().world_position() + Vec3(tiles_.at(tile).x(), tiles_.at(tile).y(), 0);
}

void Scr_Entity::EditorLayCastCheck() {
    if (m_SetMode != MODE::EditorMode) return;

    for (int tile = 0; tile < tile_count(); ++tile) {
        const Vec3 at = tile_position(tile);
        const Ref<Scr_Grid> cell = Scr_Editor::S->cell(cell_at(at.x, at.y));
        const Probe result = cell ? probe(*cell) : Probe::Clear;
        if (result == Probe::Keep) continue;

        // Keep has skipped this, so such a tile goes on holding its earlier cell. Otherwise the
        // old cell is switched off before the tile takes a new one or is left with none.
        Ref<Scr_Grid>& held = m_EditorEntityTransCheckList[tile];
        if (held) held->ActiveGrid(false);
        held = result == Probe::Take ? cell : nullptr;
    }
    // One tile without a cell frees the whole piece: with three of four held, those three are let
    // go too.
    if (!has_all_cells()) return release_cells();
    // Switching on waits until the search is over. When a two-tile piece moves one cell along,
    // tile 0 takes the cell that tile 1 held, and tile 1 then switches that cell off.
    for (const Ref<Scr_Grid>& cell : m_EditorEntityTransCheckList) cell->ActiveGrid(true);
}

void Scr_Entity::EditorDropCheck() {
    EditorLayCastCheck();  // it may have moved since its last frame
    Scr_Editor& editor = *Scr_Editor::S;
    // The test for all cells must come first, because front() may be a null reference until it has
    // passed.
    if (!has_all_cells() || !may_drop(editor, m_EditorEntityTransCheckList.front()->m_GridInfo)) {
        Scr_Sound::PlayEfm(EFM::Falt);
        return EntityDestoy();
    }
    place_at(m_EditorEntityTransCheckList.front()->m_GridInfo);
    Scr_Sound::PlayEfm(EFM::Set);
    editor.SaveGrid();
}

void Scr_Entity::place_at(Cell anchor) {
    // The first tile's cell becomes the anchor, and the piece snaps to its position.
    for (const Cell tile : tiles_) {
        const Ref<Scr_Grid> cell = Scr_Editor::S->cell(anchor + tile);
        occupant_of(*cell) = this;
        m_DropGridList.push_back(cell);
    }
    m_DropPoint = m_DropGridList.front();
    object().position = m_DropPoint->object().position;
}

// Only a piece in EditorMode empties its cells, and it does so before the save, which would
// otherwise still find it there. A piece that was never placed has an empty m_DropGridList and
// clears no occupant.
void Scr_Entity::EntityDestoy() {
    if (m_SetMode == MODE::EditorMode) {
        for (const Ref<Scr_Grid>& cell : m_DropGridList) occupant_of(*cell) = nullptr;
        release_cells();

        Scr_Editor& editor = *Scr_Editor::S;
        editor.dismiss(*this);
        editor.SaveGrid();
        editor.IsPathFinder();
    }
    m_SetMode = MODE::None;
    object().destroy();
}

bool Scr_Entity::has_all_cells() const {
    return std::ranges::count(m_EditorEntityTransCheckList, Ref<Scr_Grid>()) == 0;
}

void Scr_Entity::release_cells() {
    for (Ref<Scr_Grid>& cell : m_EditorEntityTransCheckList) {
        if (cell) cell->ActiveGrid(false);
        cell = nullptr;
    }
}

// Mercenaries have a place of their own in a cell, while all other types share m_TrapObject. The
// result is a reference, so that callers can both fill and empty the place.
Ref<Scr_Entity>& Scr_Entity::occupant_of(Scr_Grid& cell) const {
    return m_SetType == TYPE::CharType ? cell.m_CharObject : cell.m_TrapObject;
}
