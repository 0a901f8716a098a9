#pragma once

#include "engine/core/object.h"
#include "stage/model/damage.h"

class Scr_Bullet;
class Scr_Enemy;

// Rides on one of the hero's arrows: gives it a skill's behaviour, and runs the passive skills that follow a hit.
class Scr_HeroSkill : public Component {
public:
    enum class SKILL_TYPE {
        NONE = -1,
        EXPLOSION,  // lands, lies as a seed, bursts; it is no bullet, as it outlives one
        RAMPAGE,    // picks an enemy at random
        CURE,       // may drop a healing orb
        BOUNCE,     // may fly on to another enemy
    };

    // Set by the template.
    SKILL_TYPE m_SkillType = SKILL_TYPE::NONE;
    int m_Count = 0;   // bounces left
    Prefab m_Payload;  // the burst, the orb or the next bounce
    Prefab m_Seed;
    Prefab m_EchoFlash, m_ShockFlash;
    Ref<Object> m_FlyingLook;

    // For the kinds that arm their bullet themselves.
    void NoneTargetInit(const Shot& shot, Vec3 point);
    void HitBulletActive(Shot shot, Scr_Enemy& enemy);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    Sequence Explosion_Cor();
    void bounce(const Shot& shot, Scr_Enemy& next);
    void drop_orb(Shot shot);
    void run_passives(Scr_Enemy& enemy);

    Ref<Scr_Bullet> m_Bullet;
    Shot m_Shot;
    Vec2 m_TargetPos{0};
    bool p_IsActive = false;  // the explosion has begun
};
