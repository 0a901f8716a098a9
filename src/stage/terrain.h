#pragma once

#include "stage/entity.h"
#include "stage/model/trap_names.h"

// A terrain piece: it keeps traps off its cells, lets mercenaries stand on them, and does nothing in battle.
class Scr_Trap2 : public Scr_Entity {
public:
    using TRAP2_NAME = ::TRAP2_NAME;

    const TRAP2_NAME m_TrapName;

    explicit Scr_Trap2(TRAP2_NAME name) : Scr_Entity(TYPE::Trap_2_Type, index_of(name)), m_TrapName(name) {}

private:
    Probe probe(const Scr_Grid& cell) const override;
    bool may_drop(Scr_Editor& editor, Cell anchor) const override;
};
