#pragma once

#include "engine/core/object.h"
#include "units/model/formation.h"

class Scr_Editor;
class Scr_Grid;

// What the player places on the grid: a mercenary, a road trap or a terrain piece. In the formation editor it looks
// for cells under its tiles, and is dropped on them or refused.
class Scr_Entity : public Component {
public:
    using TYPE = PieceType;
    enum class MODE { EditorMode, GameMode, None };  // None is for show only

    const TYPE m_SetType;
    const int m_Kind;
    MODE m_SetMode = MODE::None;
    int m_Cost = 1;
    Ref<Scr_Grid> m_DropPoint;  // the anchor cell, once it is placed in the editor

    Scr_Entity(TYPE type, int kind);

    // The centre of a cell that it covers, counted as in its footprint.
    Vec3 tile_position(int tile) const;
    int tile_count() const { return static_cast<int>(tiles_.size()); }

    void EditorLayCastCheck();
    void EditorDropCheck();
    void EntityDestoy();
    void place_at(Cell anchor);

protected:
    // What a tile does over a cell: takes it, keeps the one that it had, or is left with none.
    enum class Probe { Take, Keep, Clear };

    virtual Probe probe(const Scr_Grid& cell) const = 0;
    virtual bool may_drop(Scr_Editor& editor, Cell anchor) const = 0;

    void OnCreate() override;
    void OnFrame() override { EditorLayCastCheck(); }

private:
    bool has_all_cells() const;
    void release_cells();
    Ref<Scr_Entity>& occupant_of(Scr_Grid& cell) const;

    std::vector<Cell> tiles_;
    std::vector<Ref<Scr_Grid>> m_EditorEntityTransCheckList;  // by tile: the cell that it last found free
    std::vector<Ref<Scr_Grid>> m_DropGridList;
};
