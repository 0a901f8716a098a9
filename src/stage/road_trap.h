#pragma once

#include "stage/entity.h"
#include "stage/model/trap_names.h"

class Scr_Enemy;
class Skeleton;

// A trap that enemies walk over. It is armed by time or by the stage's kills, and blocks no road.
class Scr_Trap1 : public Scr_Entity {
public:
    using TRAP1_NAME = ::TRAP1_NAME;
    enum class TRAP1_STATE { IDLE, READY, ACTIVE };

    const TRAP1_NAME m_TrapName;
    TRAP1_STATE m_TrapState = TRAP1_STATE::IDLE;
    float m_SkillMaxTime = 0;  // seconds that arm it; 0 for none
    int m_MaxKillCount = 0;    // kills that arm it; 0 for none
    Prefab m_SkillEffect;
    Ref<Skeleton> m_Model;

    explicit Scr_Trap1(TRAP1_NAME name) : Scr_Entity(TYPE::Trap_1_Type, index_of(name)), m_TrapName(name) {}

    void AddKillCount();

private:
    Probe probe(const Scr_Grid& cell) const override;
    bool may_drop(Scr_Editor& editor, Cell anchor) const override;

    void OnStart() override;
    void OnFrame() override;
    void OnContact(Object& other) override;
    void OnContactEnd(Object& other) override;

    Ref<Scr_Enemy> enemy_in_play(const Object& other) const;
    std::vector<Ref<Scr_Enemy>> enemies_inside() const;
    void forget_the_fallen();
    void arm_by_time();
    void set_state(TRAP1_STATE state);

    void Trap3_Skill(Scr_Enemy& enemy);            // SLOW
    void Trap7_Skill();                            // THORN
    Sequence Trap1_SkillCor();                     // WIND
    Sequence Trap2_SkillCor();                     // FROZEN
    Sequence Trap4_SkillCor();                     // PULL
    Sequence Trap5_SkillCor(Ref<Scr_Enemy> prey);  // DEATH
    Sequence Trap6_SkillCor();                     // SUNCLOCK
    Sequence Trap8_SkillCor();                     // KNOCK_BACK

    std::vector<Ref<Scr_Enemy>> m_DetectedEnemyList;  // in order of entry
    float m_SkillCurTime = 0;
    int m_EnemyKillCount = 0;
};
