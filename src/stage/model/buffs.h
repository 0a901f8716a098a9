#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/enums.h"
#include "stage/model/enemy_types.h"
#include "stage/model/trap_names.h"
#include "units/model/char_name.h"

// A buff's id names its source, so that a source renews its buff and never stacks it.
constexpr int buff_id(CHAR_NAME caster) {
    return index_of(caster);
}
constexpr int buff_id(TRAP1_NAME trap) {
    return count_of<CHAR_NAME> + index_of(trap);
}
constexpr int buff_id(ENEMY_SKILL skill) {
    return count_of<CHAR_NAME> + index_of(skill);
}

inline constexpr int kEveryBuff = -1;
// A buff with this much time or more lasts until it is deleted.
inline constexpr float kLastingBuff = 1000;

// A timed buff of the hero or an enemy. Fractions are of the unit's base value.
struct BUFF_CLASS {
    int p_EntityType = 0;
    float p_ATK_Per = 0;
    float p_DEF_Per = 0;
    float p_ATS_Per = 0;  // taken off the attack interval
    float p_MoveSpeed = 0;
    std::int64_t p_ACC = 0;
    std::int64_t p_CRI_Rate = 0;
    float p_LeftTime = 1;
};

// These serve the mercenaries' records too: anything with a p_EntityType and a p_LeftTime.

template <class Buff>
bool has_buff(const std::vector<Buff>& buffs, int id) {
    return std::ranges::find(buffs, id, &Buff::p_EntityType) != buffs.end();
}

// False if the id was there already; that buff then takes the new time, even a shorter one, and nothing else.
template <class Buff>
bool insert_buff(std::vector<Buff>& buffs, const Buff& buff) {
    const auto known = std::ranges::find(buffs, buff.p_EntityType, &Buff::p_EntityType);
    if (known != buffs.end()) {
        known->p_LeftTime = buff.p_LeftTime;
        return false;
    }
    buffs.push_back(buff);
    return true;
}

template <class Buff>
void age_buffs(std::vector<Buff>& buffs, float seconds) {
    std::erase_if(buffs, [](const Buff& buff) { return buff.p_LeftTime <= 0; });
    for (Buff& buff : buffs) {
        if (buff.p_LeftTime < kLastingBuff) buff.p_LeftTime -= seconds;
    }
}
