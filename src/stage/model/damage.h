#pragma once

#include <cstdint>
#include <span>

#include "engine/core/text.h"
#include "stage/model/buffs.h"
#include "stage/model/element.h"

// Combat is defined in 32-bit floats: every product is rounded to one, then cut toward zero.
constexpr std::int64_t scaled(std::int64_t amount, float factor) {
    return to_long(static_cast<float>(amount) * factor);
}
// A whole percentage as a fraction.
constexpr float hundredths(std::int64_t percent) {
    return static_cast<float>(percent) * 0.01f;
}
// Multiplies as integers first.
constexpr std::int64_t percent_of(std::int64_t amount, std::int64_t percent) {
    return scaled(amount * percent, 0.01f);
}

enum class BULLET_TYPE { NORMAL, SKILL, HEAL };

// What a shooter arms a bullet with.
struct Shot {
    std::int64_t m_DefDamage = 0;
    float m_Rate = 1;
    std::int64_t m_Cri = 0;     // chance in percent
    std::int64_t m_Cridmg = 0;  // percent added by a critical hit
    std::int64_t m_Acc = 0;
    GAME_PROP m_BulletProp = GAME_PROP::NONE;
    BULLET_TYPE m_BulletType = BULLET_TYPE::NORMAL;
};

// What stands between a shot and its target's hit points.
struct Guard {
    std::int64_t defence = 0;
    std::int64_t evasion = 0;
    std::int64_t reduction = 0;  // percent
    // Of enemies alone.
    ENEMY_TYPE kind = ENEMY_TYPE::Normal;
    GAME_PROP element = GAME_PROP::NONE;
    bool invulnerable = false;
};

struct Hit {
    enum class Outcome { Plain, Critical, Skill, Miss, Block };

    std::int64_t damage;
    Outcome outcome;
};

// Both roll for evasion and for a critical hit.
Hit hit_enemy(const Shot& shot, const Guard& enemy);
std::int64_t hit_hero(const Shot& shot, const Guard& hero);

// Rock beats scissors, scissors beat paper and paper beats rock.
bool beats(GAME_PROP attacker, GAME_PROP defender);

// The values of an enemy that buffs change.
struct EnemyPower {
    std::int64_t attack = 0;
    std::int64_t defence = 0;
    float speed = 1;
    float interval = 1;
};

EnemyPower buffed(const EnemyPower& base, std::span<const BUFF_CLASS> buffs, std::int64_t defence_cut_percent,
                  std::int64_t defence_cut);
