#pragma once

#include "engine/physics/collider.h"
#include "frame/model/sounds.h"
#include "stage/battle.h"
#include "stage/model/damage.h"

class Scr_Enemy;

// Carries every hit of the battle; a melee blow is a bullet made on its target. Arm it in the frame that makes it.
class Scr_Bullet : public Component {
public:
    using BULLET_TYPE = ::BULLET_TYPE;
    enum class TARGET_INFO { NONE, TARGET, NONETARGET };
    enum class NONETARGET_INFO {
        ONEBYONE,    // ends on its first hit
        ONEBYMULTI,  // pierces
        EXPLOSION,   // stays, and hits all that it touches
        NONE,        // touches nothing; its end effect may explode
    };

    // Set by the template.
    float m_Speed = 20;
    Ref<Collider> m_Collider;
    Prefab m_HitEffect;  // made where it ends; a bullet on it explodes with this bullet's shot
    Vec3 m_EffectTrans{0};
    float m_EffectTime = 0.5f;
    Prefab m_HitActive;  // on each enemy that it pierces
    Ref<Object> m_FlyingLook;
    Ref<Object> m_StuckLook;  // with one, a normal homing bullet sticks in its target
    // A hero skill riding on the bullet: it is handed each homing hit, and the bullet then ends.
    std::function<void(const Shot&, Scr_Enemy&)> m_HeroSkill;

    // Set by arming.
    Shot m_Shot;
    Ref<Scr_Battle> m_TargetObject;

    // Homes on a unit.
    void SetBulletTarget(Ref<Object> shooter, const Shot& shot, Scr_Battle& target);
    // Flies to a point, and turns its flying look that way.
    void SetBulletNonTarget(Ref<Object> shooter, const Shot& shot, Vec3 point, NONETARGET_INFO mode);
    // Hits the homing target once more, as a skill.
    void AddAttack(float rate);

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnContact(Object& other) override;
    void OnDestroy() override;

private:
    // False if it was there already.
    bool FlyTowards(Vec2 point);
    void Home();
    void Stick();
    void Strike(Scr_Battle& target);
    std::int64_t DamageCal(Scr_Battle& target) const;
    void LeaveEndEffect() const;

    TARGET_INFO m_TargetInfo = TARGET_INFO::NONE;
    NONETARGET_INFO m_NonTargetInfo = NONETARGET_INFO::NONE;
    Ref<Object> p_MeTrans;              // the shooter
    Ref<Object> m_EnemyPartTrans;       // the hit point on the target
    std::optional<Vec3> m_TargetTrans;  // the aim, or where the hit point was last seen
};

// Plays one of `count` consecutive effects when its object starts.
class Scr_BulletSound : public Component {
public:
    explicit Scr_BulletSound(EFM first, int count = 1, float delay = 0)
        : m_Efm(first), n_EfmNum(count), m_delay(delay) {}

protected:
    void OnStart() override;

private:
    EFM m_Efm;
    int n_EfmNum;
    float m_delay;
};
