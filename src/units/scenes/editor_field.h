#pragma once

#include "kit/ui.h"
#include "units/model/formation.h"

// A cell with its highlight and four road markers: a Scr_Grid.
Prefab editor_cell_prefab();
Prefab range_circle_prefab(float range);

// The training ground around the editor's cells, and its camera.
void build_editor_field(Scene& scene);
// An unseen widget that stays over a block of cells, for a guide to point at.
kit::Ui cell_spot(const kit::Builder& canvas, std::string name, Cell anchor, Footprint footprint = {});
