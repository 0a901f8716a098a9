#pragma once

#include "growth/model/hero_sheet.h"
#include "units/model/char_name.h"

// A mercenary's page has three skill slots. No mercenary has a skill for the last.
inline constexpr int kMercenarySkillSlots = 3;

std::string mercenary_skill_picture(CHAR_NAME name, int slot);
// `skills` is the mercenary's own table. Its skills have the hero's level.
SkillTexts mercenary_skill_texts(const Table& skills, CHAR_NAME name, int slot, std::int64_t hero_level);
