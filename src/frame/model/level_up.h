#pragma once

#include "frame/model/table.h"

// The numbered list of what a hero level brings.
std::string level_up_news(std::int64_t level, const Table& skills, const Table& soldiers, const Table& traps);
