#pragma once

#include "units/model/formation.h"

// The cells that enemies walk, from the last column to the first. Empty when there is no way through.
using Road = std::vector<Cell>;

// The road that enters in `row`. It is the first that a search left, up, down finds, and not always the shortest.
Road find_road(int row, std::vector<Cell> blocked);

// "2_7/2_6/...", or "UnknownPath" for an empty road.
std::string road_text(const Road& road);
// Empty for a blocked road, for one never searched, and for a text that makes no sense.
Road parse_road(std::string_view text);
