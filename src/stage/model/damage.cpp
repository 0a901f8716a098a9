/*
 * These functions turn a shot and its target's guard into damage, and an enemy's base values into
 * buffed ones. A hit is first rolled against evasion, then defence is subtracted, and what is left
 * passes through the factors one at a time. Each factor cuts the amount to a whole number, so
 * their order is part of the result.
 */
#include "stage/model/damage.h"

#include "engine/core/random.h"

namespace {

constexpr float kBigShare = 0.7f;
constexpr float kBossShare = 0.5f;
constexpr float kWinningElement = 1.3f;
constexpr float kLosingElement = 0.7f;

std::int64_t with_critical(std::int64_t damage, const Shot& shot) {
    return damage + scaled(damage, hundredths(shot.m_Cridmg));
}

Hit::Outcome outcome_of(const Shot& shot, int critical_roll) {
    if (shot.m_BulletType == BULLET_TYPE::SKILL) return Hit::Outcome::Skill;
    return critical_roll < shot.m_Cri ? Hit::Outcome::Critical : Hit::Outcome::Plain;
}

}  // namespace

bool beats(GAME_PROP attacker, GAME_PROP defender) {
    // The remainder closes the circle: 3 % 3 + 1 is 1, so paper beats rock. NONE needs its own
    // check as attacker, since 0 % 3 + 1 would also give rock; as defender it is 0 and never
    // matches.
    return attacker != GAME_PROP::NONE && index_of(defender) == index_of(attacker) % 3 + 1;
}

Hit hit_enemy(const Shot& shot, const Guard& enemy) {
    if (random_int(0, 100) < enemy.evasion - shot.m_Acc) return {0, Hit::Outcome::Miss};
    if (enemy.invulnerable) return {0, Hit::Outcome::Block};

    // A skill shot never comes out as Critical, so it gets no critical damage here; hit_hero does
    // not look at the bullet type.
    const Hit::Outcome outcome = outcome_of(shot, random_int(0, 100));
    std::int64_t damage = shot.m_DefDamage - std::max<std::int64_t>(enemy.defence, 0);
    if (damage < 1) return {1, outcome};

    damage = scaled(damage, shot.m_Rate);
    if (outcome == Hit::Outcome::Critical) damage = with_critical(damage, shot);
    // With 100 damage against a boss of 10 percent reduction and a losing element: 50, then 45,
    // then 58 from 58.5.
    if (enemy.kind == ENEMY_TYPE::Big) damage = scaled(damage, kBigShare);
    if (enemy.kind == ENEMY_TYPE::Boss) damage = scaled(damage, kBossShare);
    damage = percent_of(damage, 100 - enemy.reduction);
    if (beats(shot.m_BulletProp, enemy.element)) damage = scaled(damage, kWinningElement);
    if (beats(enemy.element, shot.m_BulletProp)) damage = scaled(damage, kLosingElement);
    return {std::max<std::int64_t>(damage, 1), outcome};
}

std::int64_t hit_hero(const Shot& shot, const Guard& hero) {
    if (hero.evasion - shot.m_Acc >= random_int(1, 101)) return 0;
    std::int64_t damage = shot.m_DefDamage - hero.defence;
    if (damage < 1) return 1;

    damage = scaled(damage, shot.m_Rate);
    if (shot.m_Cri >= random_int(1, 101)) damage = with_critical(damage, shot);
    return std::max<std::int64_t>(percent_of(damage, 100 - hero.reduction), 1);
}

EnemyPower buffed(const EnemyPower& base, std::span<const BUFF_CLASS> buffs, std::int64_t defence_cut_percent,
                  std::int64_t defence_cut) {
    EnemyPower power = base;
    power.defence -= percent_of(base.defence, defence_cut_percent);
    // Each buff is measured against the base value, so buffs add up and do not compound: two of
    // 0.1 turn an attack of 100 into 120.
    for (const BUFF_CLASS& buff : buffs) {
        power.attack += scaled(base.attack, buff.p_ATK_Per);
        power.defence += scaled(base.defence, buff.p_DEF_Per);
        power.speed += base.speed * buff.p_MoveSpeed;
        power.interval -= base.interval * buff.p_ATS_Per;
    }
    power.defence = std::max<std::int64_t>(power.defence - defence_cut, 0);
    return power;
}
