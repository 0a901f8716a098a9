#pragma once

#include "frame/model/sounds.h"
#include "stage/entity.h"
#include "stage/model/damage.h"
#include "units/model/mercenary_stats.h"

class Scr_CharInfoBar;
class Scr_Enemy;
class ViewUnit;

// A mercenary: a fighter in battle, a piece in the formation editor and a model on the mercenary screen.
// It takes one turn per attack interval: a charged skill, or else a normal attack, which charges the skills.
// What a turn does at its hit moment is up to the kind (mercenary_kinds.h).
class Scr_Char : public Scr_Entity, public MercenaryStats {
public:
    using CHAR_NAME = ::CHAR_NAME;
    using SKINTYPE = ::SKINTYPE;
    using CHAR_BUFF = ::CHAR_BUFF;

    struct Skill {
        Prefab bullet;
        Prefab hit;             // a brief effect on an enemy
        Prefab aura;            // shown for as long as the skill's buff or debuff lasts
        int max_cool_time = 0;  // normal attacks that charge it; with 0 it never fires
        int cool_time = 0;

        bool charged() const { return max_cool_time > 0 && cool_time >= max_cool_time; }
    };

    // Set by the template.
    const CHAR_NAME m_CharName;
    GAME_PROP m_CharProp = GAME_PROP::NONE;
    Ref<ViewUnit> m_Animator;
    Ref<Scr_CharInfoBar> m_CharInfo;
    Prefab m_Bullet, m_HitEffect;  // of the normal attack
    Skill m_Skill1, m_Skill2;

    std::vector<CHAR_BUFF> m_CharBuffList;
    Ref<Scr_Enemy> m_TargetEnemy;
    bool _isAtackEnemyEnd = true;  // false while a turn runs

    explicit Scr_Char(CHAR_NAME name) : Scr_Entity(TYPE::CharType, index_of(name)), m_CharName(name) {}

    // As things stand now, with or without a unit of that kind.
    static MercenaryStats stats_of(CHAR_NAME name, std::span<const CHAR_BUFF> buffs = {});
    void CalculationStat() { MercenaryStats::operator=(stats_of(m_CharName, m_CharBuffList)); }

    // A new buff shows `effect` for as long as it lasts. False if it only renewed the time of one with the same id.
    bool InsertCharBuff(const CHAR_BUFF& buff, const Prefab& effect);
    bool CharBuffCheck(int id) const { return has_buff(m_CharBuffList, id); }
    void DeleteCharBuff() { m_CharBuffList.clear(); }

protected:
    // At the hit moment of a normal attack, if the target is still held.
    virtual void Strike(Scr_Enemy& target) = 0;
    // At the hit moment of a skill's turn, with or without a target. A passive skill has none.
    virtual void Skill_1() {}
    virtual void Skill_2() {}
    virtual Sequence AttackEnemy_Cor();
    // The skill that does not charge while its buff is on this mercenary.
    virtual const Skill* buff_skill() const { return nullptr; }

    Wait wind_up() const;
    void play_attack(float speed);
    void CancelAttack() { cancel_call(&Scr_Char::AttackEnemy); }
    Ref<Scr_Enemy> FindEnemy();
    Ref<Scr_Enemy> target_or_found() { return m_TargetEnemy ? m_TargetEnemy : FindEnemy(); }
    bool is_right_of(const Scr_Enemy& enemy) const;
    Vec3 chest() const;
    static bool second_skills_unlocked();

    Shot normal_shot() const;
    // A normal shot at the rate of a passive first skill.
    Shot empowered_shot() const;
    Shot skill_shot(const Skill& skill) const;
    void shoot(const Prefab& bullet, Vec3 from, const Shot& shot, Scr_Enemy& target);
    // The normal bullet, made on the target.
    void hit(const Shot& shot, Scr_Enemy& target);
    void explode(const Prefab& bullet, Vec3 at, const Shot& shot, float life);
    // The normal attack's effect, drawn away from the mercenary.
    void show_blow(const Scr_Enemy& target, float height = 0);
    void buff_self(CHAR_BUFF buff);

private:
    Probe probe(const Scr_Grid& cell) const override;
    bool may_drop(Scr_Editor& editor, Cell anchor) const override;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void ActiveSkin();

    void Battle();
    void AttackEnemy();
    void CountSkill();
    Sequence skill_turn(void (Scr_Char::*act)());

    Table m_CharSkillLevelInfoList;
    SKINTYPE p_CharSkinType = SKINTYPE::p1;
};
