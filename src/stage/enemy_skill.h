#pragma once

#include "frame/model/table.h"
#include "stage/enemy.h"

// An enemy's one ability. Its numbers come from the enemy's row in the bosses' or the labyrinth's table of kinds.
class Scr_EnemySkill : public Component {
public:
    using SKILL_TYPE = ENEMY_SKILL;

    Scr_EnemySkill(Scr_Enemy& enemy, SKILL_TYPE type) : m_SkillType(type), m_Enemy(enemy) {}

    const SKILL_TYPE m_SkillType;
    Prefab m_Effect, m_Bullet;  // for the abilities that have them

    // Before each normal attack.
    void AttackCheck();
    // After damage is taken off, before the enemy looks whether it is dead.
    void HitSkillCheck();
    // Fires Summon, Rush or Berserker, if that is this enemy's ability and it applies now.
    bool SkillCheck(SKILL_TYPE type);

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    // The row's numbers: times in seconds, or whole percentages and counts. Each ability reads them its own way.
    struct Numbers {
        float a = 0, b = 0, c = 0;
        int attacks_between = 0;
    };

    void FireAttackSkill();
    void TakeShareOfHero(bool of_current, float effect_life);
    void StrikeAgain(BULLET_TYPE type, float effect_life);
    void Bombard();
    void Drain();
    void Debuff(BUFF_CLASS buff);
    void HealAllies();
    void SendHealing(Scr_Enemy& patient, Vec3 from);

    void SetDesperate(bool desperate, BUFF_CLASS buff);
    void MendOnce();
    void CycleBarrier();
    Sequence Revive();

    Scr_Enemy& m_Enemy;  // on the same object
    Numbers numbers_;
    float m_TimeCheck = 0;
    bool m_SingleSkillCheck = false;  // a one-time ability is spent, or a threshold ability is on
    int m_AttackCount = 0;
};
