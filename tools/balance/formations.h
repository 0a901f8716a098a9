#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "units/model/formation.h"
#include "units/model/roads.h"

// How the balance tool lays out a formation, as a player would on the editor's grid.

// The roads that a chapter formation leaves open; none if it would close them all, or a piece would leave the grid
// or lie on another.
std::optional<std::array<std::string, kGridRows>> roads_of(const Formation& formation);

// What the road traps and terrain of a formation cost of the trap budget.
int trap_cost(const Formation& formation);

// One more road trap of that kind where a player would put it: within the trap budget, on free cells, on as many
// cells of the open roads as it can cover. None where it does not fit.
std::optional<Formation> with_trap(const Formation& formation, int kind);

// Road trap kinds, the larger first, as they go down while there is still room for them.
std::vector<int> larger_first(std::vector<int> kinds);

// The formation without its road traps, with one of each of these kinds instead, the larger first while there is
// room for them; none where one does not fit.
std::optional<Formation> with_traps(Formation formation, std::vector<int> kinds);

// The formation and its roads written into the save model for that map.
void field(const Formation& formation, int map);
