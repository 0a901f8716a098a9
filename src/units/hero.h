#pragma once

#include "stage/battle.h"
#include "stage/model/damage.h"
#include "units/model/hero_rules.h"

class Scr_CharInfoBar;
class Scr_Enemy;
class ViewUnit;

// The hero in battle. Its stats are Scr_Logic's; its own are the hit points, the attack rhythm and the skill charges.
class Scr_Hero : public Scr_Battle {
public:
    using HERO_SKILL = ::HERO_SKILL;
    using SKILL_CLASS = ::SKILL_CLASS;
    enum class BULLET_INFO { NORAML, SKILL_1, SKILL_2, SKILL_3, SKILL_4, SKILL_7, SKILL_8, SKILL_10, NumOf };

    static inline Ref<Scr_Hero> S;
    static inline std::int64_t m_CurrHP = 0;
    static inline std::int64_t m_MaxExp = 0;  // for the next level

    // Set by the template.
    GAME_PROP m_HeroProp = GAME_PROP::NONE;
    Ref<ViewUnit> m_Animator;
    Ref<Object> m_HitTrans;  // where enemies and healing aim
    Ref<Scr_CharInfoBar> p_InfoBar;
    Ref<Object> m_SturnEffect, m_FocusEffect;
    std::array<Prefab, count_of<BULLET_INFO>> m_BulletList;
    Prefab m_Skill_5_Effect, m_Skill_11_Effect, m_LevelUpEffect;

    // By HERO_SKILL, from the hero's creation on.
    Table m_HeroSkillLevelInfoList;
    std::vector<SKILL_CLASS> m_HeroSkillInfoList;
    bool Hero_SpeedUp = false;  // a timed attack-speed skill runs
    // The rows and records are read when the hero is made; until then the displays leave the slots alone.
    bool has_skill_records() const {
        return std::ssize(m_HeroSkillInfoList) == kHeroSkillCount &&
               std::ssize(m_HeroSkillLevelInfoList) >= kHeroSkillCount;
    }

    void DamageActive(std::string_view amount) override;
    void DamageActivePercent(bool of_current, float fraction, Ref<Object> font) override;
    Ref<Object> HitPoint() const override { return m_HitTrans; }
    void SetSturn(float seconds) { m_SturnTime = std::max(m_SturnTime, seconds); }

    void AddEXP(std::int64_t exp);
    // Looks up m_MaxExp for the saved level.
    void SetState();

    float SkillRate(HERO_SKILL skill) const;

private:
    void OnCreate() override;
    void OnFrame() override;
    void take_damage(std::int64_t amount);
    void celebrate_level();

    void Battle();
    Ref<Scr_Enemy> FindEnemy();
    Ref<Scr_Enemy> target_or_found(Ref<Scr_Enemy> target) { return target ? target : FindEnemy(); }
    void AttackCoroutine();
    // The next frame with a target starts the rhythm anew, with a turn at once and the interval of that moment.
    void CancelAttack() { cancel_call(&Scr_Hero::AttackEnemy); }
    void AttackEnemy();
    Sequence AttackEnemy_Cor();
    // Plays the attack, `slowness` times as long as usual, and waits for its hit moment.
    Wait draw_bow(float slowness = 1);
    Shot shot(float rate, BULLET_TYPE type) const;
    const Prefab& bullet(BULLET_INFO which) const { return m_BulletList[index_of(which)]; }

    // hero_skills.cpp
    void AddSkillCount();
    bool start_ready_skill();
    void SkillCancel(HERO_SKILL skill) { m_HeroSkillInfoList.at(index_of(skill)).restart(); }
    void end_skill_turn(HERO_SKILL skill);
    Sequence aimed_skill(HERO_SKILL skill, float slowness, void (Scr_Hero::*loose)(const Shot&, Scr_Enemy&));
    void loose_power_arrow(const Shot& shot, Scr_Enemy& target);
    void loose_bomb_arrow(const Shot& shot, Scr_Enemy& target);
    void loose_spirit_arrow(const Shot& shot, Scr_Enemy& target);
    void loose_piercing_arrow(const Shot& shot, Scr_Enemy& target);
    Sequence Skill_3_Cor();
    Sequence Skill_8_Cor();
    Sequence speed_skill(HERO_SKILL skill);

    Table m_HeroMaxEXPList;
    Ref<Scr_Enemy> m_TargetEnemy;
    bool _isAtackEnemyEnd = true;  // false while a turn runs
};
