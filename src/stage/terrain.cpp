/*
 * Decides where terrain may lie: free cells are taken, its own kept, those with another trap
 * answered with Clear.
 */
#include "stage/terrain.h"

#include "units/editor.h"
#include "units/editor_cell.h"

Scr_Entity::Probe Scr_Trap2::probe(const Scr_Grid& cell) const {
    if (!cell.m_TrapObject) return Probe::Take;
    return cell.m_TrapObject.get() == this ? Probe::Keep : Probe::Clear;
}

bool Scr_Trap2::may_drop(Scr_Editor& editor, Cell) const {
    return editor.IsDropTrap2Object();
}
