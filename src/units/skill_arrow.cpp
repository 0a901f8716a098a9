/*
 * Runs the special behaviour of the hero's arrows. Arrows with a bullet act when it reports a hit
 * through HitBulletActive, which may bounce, drop an orb and set off the passive skills. The
 * exploding kind has no bullet: NoneTargetInit stores its shot and target, OnFrame flies it there,
 * and Explosion_Cor finishes it.
 */
#include "units/skill_arrow.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "frame/sound.h"
#include "stage/enemy.h"
#include "stage/game_manager.h"
#include "stage/hero_logic.h"
#include "stage/templates.h"
#include "units/hero.h"
#include "units/targeting.h"

using enum Scr_HeroSkill::SKILL_TYPE;

namespace {

constexpr int kBouncePercent = 70;
constexpr int kOrbPercent = 10;
constexpr int kEchoPercent = 40;
constexpr int kShockPercent = 30;
constexpr float kFlashSeconds = 0.3f;

// With 70, the rolls 0 to 69 succeed.
bool chance(int percent) {
    return random_int(0, 100) < percent;
}

}  // namespace

void Scr_HeroSkill::OnCreate() {
    m_Bullet = object().find<Scr_Bullet>();
    // The exploding kind has no Scr_Bullet, so the reference may be null. The callback holds a
    // bare this, so the bullet must not call it after this component is gone.
    if (m_Bullet) m_Bullet->m_HeroSkill = std::bind_front(&Scr_HeroSkill::HitBulletActive, this);
}

void Scr_HeroSkill::NoneTargetInit(const Shot& shot, Vec3 point) {
    m_Shot = shot;
    m_TargetPos = point;
}

// A volley arrow picks its enemy only now, using the shot that NoneTargetInit has stored, which
// must therefore be called first. With no enemy alive, it removes itself.
void Scr_HeroSkill::OnStart() {
    if (m_SkillType != RAMPAGE) return;
    if (const Ref<Scr_Enemy> enemy = GameManager::S->FindAliveEnemy(nullptr)) {
        m_Bullet->SetBulletTarget(Scr_Hero::S->object(), m_Shot, *enemy);
    } else {
        object().destroy();
    }
}

void Scr_HeroSkill::OnFrame() {
    constexpr float kSpeed = 15;
    constexpr float kLandingDistance = 0.5f;
    // Once the explosion has begun, the object must stay put and must not start a second
    // coroutine.
    if (m_SkillType != EXPLOSION || p_IsActive) return;

    const Vec2 from = object().position;
    m_FlyingLook->rotation = angle_of(m_TargetPos - from);
    object().position = Vec3(move_towards(from, m_TargetPos, kSpeed * frame_time()), 0);
    if (flat_distance(object().position, m_TargetPos) < kLandingDistance) start(Explosion_Cor());
}

Sequence Scr_HeroSkill::Explosion_Cor() {
    // Set before the first wait, so that the next OnFrame already sees it.
    p_IsActive = true;
    m_FlyingLook->hide();
    object().add_child(m_Seed);
    co_await seconds(2);

    Scr_Bullet& burst = spawn_bullet(m_Payload, object().position + kChestHeight);
    burst.SetBulletNonTarget(Scr_Hero::S->object(), m_Shot, object().position, Scr_Bullet::NONETARGET_INFO::EXPLOSION);
    // The burst is an object of its own and outlives this one by its 0.8 seconds.
    burst.object().destroy(0.8f);
    object().destroy();
}

void Scr_HeroSkill::HitBulletActive(Shot shot, Scr_Enemy& enemy) {
    // After a bouncing arrow, the passives look at the enemy that would be next.
    Ref<Scr_Enemy> target = enemy;
    if (m_SkillType == BOUNCE) {
        target = GameManager::S->FindAliveEnemy(enemy);
        // An enemy must be left and the roll must succeed. If no other enemy is alive, target is
        // null and the passives are skipped as well.
        if (m_Count > 0 && target && chance(kBouncePercent)) bounce(shot, *target);
    }
    if (m_SkillType == CURE && chance(kOrbPercent)) drop_orb(shot);
    if (shot.m_BulletType == BULLET_TYPE::NORMAL && target) run_passives(*target);
}

void Scr_HeroSkill::bounce(const Shot& shot, Scr_Enemy& next) {
    Scr_Bullet& arrow = spawn_bullet(m_Payload, object().position);
    arrow.SetBulletTarget(Scr_Hero::S->object(), shot, next);
    // Replaces the full count that the template has just set; without this, the chain would have
    // no end but chance.
    arrow.object().get<Scr_HeroSkill>().m_Count = m_Count - 1;
    Scr_Sound::PlayEfm(EFM::HeroSkill10);
}

// Takes the shot by value, as it is rewritten into a heal based on the hero's HP at a rate of
// 0.05.
void Scr_HeroSkill::drop_orb(Shot shot) {
    shot.m_DefDamage = Scr_Logic::us_Hero_HP;
    shot.m_Rate = 0.05f;
    shot.m_BulletType = BULLET_TYPE::HEAL;
    Scr_Hero& hero = *Scr_Hero::S;
    Scr_Bullet& orb = spawn_bullet(m_Payload, object().position + kChestHeight);
    orb.SetBulletTarget(hero.object(), shot, hero);
    // Aims at where the hero's hit point is now; the jump does not follow it afterwards.
    tween::jump(orb.object(), hero.m_HitTrans->world_position(), 3, 1);
}

// The two rolls are independent: with both skills slotted, about 12 hits in 100 trigger both. The
// echo goes through this arrow's bullet, whereas the shock strikes the enemy passed in, which
// after a bouncing arrow is the next one.
void Scr_HeroSkill::run_passives(Scr_Enemy& enemy) {
    if (is_slotted(HERO_SKILL::SKILL_9) && chance(kEchoPercent)) {
        m_Bullet->AddAttack(Scr_Hero::S->SkillRate(HERO_SKILL::SKILL_9));
        Scr_Sound::PlayEfm(EFM::HeroSkill9);
        show_effect(m_EchoFlash, object().position, kFlashSeconds);
    }
    if (is_slotted(HERO_SKILL::SKILL_12) && chance(kShockPercent)) {
        enemy.DamageActivePercent(true, 0.1f, Scr_Hero::S->object());
        Scr_Sound::PlayEfm(EFM::HeroSkill12);
        show_effect(m_ShockFlash, enemy.object().position, kFlashSeconds);
        enemy.GoStern(0.2f);
    }
}
