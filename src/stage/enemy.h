#pragma once

#include "engine/anim/skeleton.h"
#include "stage/battle.h"
#include "stage/model/damage.h"
#include "stage/model/waves.h"

class Scr_EnemySkill;
class Scr_HpBar;

// Walks its road until the hero is in range, then attacks. A dead one stays in the stage's list until the next stage.
class Scr_Enemy : public Scr_Battle {
public:
    using ENEMY_TYPE = ::ENEMY_TYPE;
    using ENEMY_STATE = ::ENEMY_STATE;
    using ENEMY_SIZE = ::ENEMY_SIZE;

    // Set by the template.
    ENEMY_SIZE m_EnemySize = ENEMY_SIZE::M;
    float m_Height = 1;  // of the figure, in units
    Ref<Skeleton> m_Anim;
    Ref<Scr_HpBar> m_HpBar;
    Ref<Scr_EnemySkill> m_Skill;
    std::vector<Ref<Object>> m_HitPoints;  // the first is the figure's centre
    Ref<Object> m_AttackTrans;             // where shots leave
    Ref<Object> m_SternEffect, m_SlowEffect, m_FrozenEffect;
    Prefab m_MeleeBullet, m_RangedBullet, m_DeathEffect;
    std::int64_t m_ACC = 0, m_CRIRATE = 0, m_CRIDAMG = 0;

    // Set by the spawner, before InitEnemy.
    std::string m_NAME;
    ENEMY_TYPE m_EnemyType = ENEMY_TYPE::Normal;
    ENEMY_ROOT m_EnemyRoot = ENEMY_ROOT::RootA;
    float m_RAN = 1.5f;  // along x alone
    float m_DefaultZOrderVal = 0;

    ENEMY_STATE m_EnemyState = ENEMY_STATE::Move;
    std::int64_t m_Hp = 1, m_CurrHP = 1;
    std::int64_t m_EXP = 0, m_EVA = 0, m_DRC = 0;
    EnemyPower m_Power;  // with buffs
    float m_VarSpeed = 1;
    bool m_IsFrozen = false;
    bool m_INV = false;        // invulnerable
    int p_RootMoveIndex = -1;  // the road point that it walks to

    bool is_dead() const { return m_EnemyState == ENEMY_STATE::Die; }
    float health() const { return static_cast<float>(m_CurrHP) / static_cast<float>(m_Hp); }

    void InitEnemy(const EnemyStats& stats);
    void ChangeState(ENEMY_STATE state);
    // Brings a model of a smaller size class up to the size of the largest.
    void ScaleLeveling();

    void DamageActive(std::string_view amount) override;
    // Spares bosses.
    void DamageActivePercent(bool of_current, float fraction, Ref<Object> font) override;
    Ref<Object> HitPoint() const override;

    // Spares bosses.
    void GoStern(float seconds);
    // Throws it back to a point of its road, or behind the current one if `index` is negative. Spares the heavy kinds.
    void GoBack(int index);
    // Pulls it to a position, from where it takes the nearest road. Spares the heavy kinds.
    void GoBack(Vec3 position);
    // Leaps to the goal column.
    void GoJump();
    // Returns from the dead.
    void Rise();

    // The attack clip's hit moment.
    void AttackTarget();
    void CreateAttackBullet(std::int64_t damage, float rate);

protected:
    void OnFrame() override;

private:
    void ShowCondition();
    void Act();
    void Walk();
    void UpdateNextRoot();
    void LastRoot();
    Tween Hop(Vec2 to);
    bool CanBeMoved() const;
    const Road& road() const;

    Sequence DelayAttack_Cor();
    void TakeDamage(std::int64_t amount);
    Sequence EnemyDie();

    EnemyPower m_BasePower;
    Vec2 p_MoveGridTrans{0};  // where it walks to
    Ref<Scr_Battle> m_TargetHero;
    SequenceHandle attacking_;
    Tween hop_;
    float flinch_ = 0;  // 1 at a hit, then fading
};
