/*
 * Moves bullets and turns their hits into damage. A bullet is armed either on a unit, which it
 * follows through OnFrame and Home until it is within reach, or on a point, where its collider
 * finds the victims through OnContact. Both ways meet in Strike, which has DamageCal work out the
 * amount and hands it to the target's DamageActive. When a bullet ends, OnDestroy takes it off the
 * stage's list and may leave an effect whose own bullet explodes with the same shot.
 */
#include "stage/bullet.h"

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "frame/font_manager.h"
#include "frame/sound.h"
#include "stage/enemy.h"
#include "stage/game_manager.h"
#include "stage/hero_logic.h"
#include "stage/templates.h"

namespace {

using FontStyle = Scr_FontManager::FontStyle;

constexpr float kLife = 2;
constexpr float kReach = 0.1f;
constexpr float kStuckLife = 1.5f;
constexpr float kStuckScale = 0.8f;
constexpr Vec3 kPierceFlashOffset{0, 0.7f, 0};
constexpr float kPierceFlashLife = 0.5f;

void show_number(std::int64_t amount, FontStyle style, Ref<Object> where) {
    if (where) Scr_FontManager::S->UseFontManager(amount, style, where);
}

// Runs before the damage is applied, so a killing blow still gets its number, while later hits on
// the dead enemy show none unless they miss or are blocked. The numbers appear at the shooter, not
// at the enemy.
void announce(const Hit& hit, const Scr_Enemy& enemy, Ref<Object> shooter) {
    using enum Hit::Outcome;
    if (hit.outcome == Miss) return show_number(0, FontStyle::Miss, shooter);
    // Miss and Block share a font style; the amount, 0 or -1, tells them apart.
    if (hit.outcome == Block) return show_number(-1, FontStyle::Miss, shooter);
    if (enemy.is_dead() || hit.outcome == Plain) return;
    show_number(hit.damage, hit.outcome == Skill ? FontStyle::Skill : FontStyle::Critical, shooter);
}

}  // namespace

void Scr_Bullet::OnCreate() {
    // An upper limit on the bullet's life. An explosion needs one, since neither OnFrame nor
    // OnContact ends it.
    object().destroy(kLife);
    if (GameManager::S) GameManager::S->m_SpawnBulletList.emplace_back(object());
}

void Scr_Bullet::SetBulletTarget(Ref<Object> shooter, const Shot& shot, Scr_Battle& target) {
    p_MeTrans = shooter;
    m_Shot = shot;
    m_TargetInfo = TARGET_INFO::TARGET;
    m_TargetObject = target;
    m_EnemyPartTrans = target.HitPoint();
    // A homing bullet strikes by distance alone; with its collider off it passes through other
    // units on the way.
    m_Collider->set_enabled(false);
    object().rotation = angle_of(m_EnemyPartTrans->world_position() - object().world_position());
}

void Scr_Bullet::SetBulletNonTarget(Ref<Object> shooter, const Shot& shot, Vec3 point, NONETARGET_INFO mode) {
    p_MeTrans = shooter;
    m_Shot = shot;
    m_TargetInfo = TARGET_INFO::NONETARGET;
    m_TargetTrans = point;
    m_NonTargetInfo = mode;
    if (mode != NONETARGET_INFO::NONE) m_Collider->set_enabled(true);
    if (mode != NONETARGET_INFO::EXPLOSION && m_FlyingLook) {
        // The look's rotation is relative to the bullet, which may already be turned from homing.
        // With the bullet at 30 and the point at 90, the look gets 60.
        m_FlyingLook->rotation = angle_of(point - object().world_position()) - object().rotation;
    }
}

void Scr_Bullet::OnFrame() {
    if (m_TargetInfo == TARGET_INFO::TARGET) {
        Home();
    } else if (m_TargetInfo == TARGET_INFO::NONETARGET && m_NonTargetInfo != NONETARGET_INFO::EXPLOSION) {
        if (!FlyTowards(*m_TargetTrans)) object().destroy();
    }
}

bool Scr_Bullet::FlyTowards(Vec2 point) {
    const Vec2 here = object().world_position();
    if (flat_distance(here, point) <= kReach) return false;
    object().set_world_position({move_towards(here, point, m_Speed * frame_time()), 0});
    return true;
}

void Scr_Bullet::Home() {
    if (!m_TargetObject) {
        // The shot is not lost with its target: it flies on, and hits whatever stands there.
        if (!m_TargetTrans) return object().destroy();
        return SetBulletNonTarget(p_MeTrans, m_Shot, *m_TargetTrans, NONETARGET_INFO::ONEBYONE);
    }
    const Vec3 aim = m_EnemyPartTrans->world_position();
    m_TargetTrans = aim;
    // The distance is checked again after the move, so a bullet that arrives in this frame also
    // strikes in it.
    if (FlyTowards(aim) && flat_distance(object().world_position(), aim) > kReach) {
        object().rotation = angle_of(aim - object().world_position());
        return;
    }

    Strike(*m_TargetObject);
    if (m_HeroSkill) {
        object().destroy();
        // The skill runs after the strike, so it may be handed an enemy that this very hit has
        // killed. Targets that are not enemies get the plain hit alone.
        if (const auto enemy = m_TargetObject.as<Scr_Enemy>()) m_HeroSkill(m_Shot, *enemy);
    } else if (m_StuckLook && m_Shot.m_BulletType == BULLET_TYPE::NORMAL) {
        Stick();
    } else {
        object().destroy();
    }
}

void Scr_Bullet::Stick() {
    object().set_parent(m_EnemyPartTrans);
    object().position = {};
    object().scale = Vec2(kStuckScale);
    m_FlyingLook->hide();
    m_StuckLook->show();
    // Stops OnFrame, which would otherwise go on homing and strike again while the bullet sticks
    // in its target.
    set_enabled(false);
    object().destroy(kStuckLife);
}

void Scr_Bullet::OnContact(Object& other) {
    if (m_TargetInfo != TARGET_INFO::NONETARGET || m_NonTargetInfo == NONETARGET_INFO::NONE) return;
    // The shooter may be gone by now, and then counts as no enemy.
    const bool shot_by_enemy = p_MeTrans && p_MeTrans->tag == tags::kEnemy;
    if (other.tag != tags::kEnemy && !(other.tag == tags::kHero && shot_by_enemy)) return;

    if (m_NonTargetInfo == NONETARGET_INFO::ONEBYMULTI && m_HitActive) {
        show_effect(m_HitActive, other.world_position() + kPierceFlashOffset, kPierceFlashLife);
    }
    Strike(other.get<Scr_Battle>());
    if (m_NonTargetInfo == NONETARGET_INFO::ONEBYONE) object().destroy();
}

void Scr_Bullet::AddAttack(float rate) {
    if (!m_TargetObject) return;
    // The changes stay in m_Shot, so a later strike or end explosion of this bullet uses them too.
    m_Shot.m_Rate = rate;
    m_Shot.m_BulletType = BULLET_TYPE::SKILL;
    Strike(*m_TargetObject);
}

void Scr_Bullet::Strike(Scr_Battle& target) {
    target.DamageActive(std::to_string(DamageCal(target)));
}

std::int64_t Scr_Bullet::DamageCal(Scr_Battle& target) const {
    if (m_Shot.m_BulletType == BULLET_TYPE::HEAL) {
        const std::int64_t healed = scaled(m_Shot.m_DefDamage, m_Shot.m_Rate);
        show_number(healed, FontStyle::Heal, target.object());
        // Healing travels as negative damage: 1000 at a rate of 0.1 returns -100, and subtracting
        // that gives the target 100 hit points.
        return -healed;
    }
    const auto* enemy = dynamic_cast<const Scr_Enemy*>(&target);
    // Whatever is not an enemy is reckoned with the hero's defences.
    if (!enemy) return hit_hero(m_Shot, {Scr_Logic::us_Hero_DEF, Scr_Logic::us_Hero_EVA, Scr_Logic::us_Hero_DRD});

    // m_Power holds the defence with buffs, as the enemy's last frame left it.
    const Hit hit = hit_enemy(m_Shot, {enemy->m_Power.defence, enemy->m_EVA, enemy->m_DRC, enemy->m_EnemyType,
                                       GameManager::S->m_GameProp, enemy->m_INV});
    announce(hit, *enemy, p_MeTrans);
    return hit.damage;
}

void Scr_Bullet::OnDestroy() {
    // While a scene is being torn down, no new effects may be spawned and the other objects are
    // going anyway.
    if (scenes::unloading()) return;
    if (GameManager::S) std::erase(GameManager::S->m_SpawnBulletList, Ref<Object>(object()));
    // A bullet inside a skill's effect takes the effect along; one stuck in an enemy leaves the enemy be.
    if (Object& top = object().top(); top.tag != tags::kEnemy && !top.is_doomed()) top.destroy();
    if (m_HitEffect) LeaveEndEffect();
}

void Scr_Bullet::LeaveEndEffect() const {
    const Vec3 here = object().world_position();
    Object& effect = show_effect(m_HitEffect, here + m_EffectTrans, m_EffectTime);
    // The effect is mirrored when it lies to the left of the shooter; without a shooter it keeps
    // its normal side.
    effect.mirrored = p_MeTrans && effect.position.x < p_MeTrans->world_position().x;
    if (const auto blast = effect.find<Scr_Bullet>()) {
        blast->SetBulletNonTarget(p_MeTrans, m_Shot, here, NONETARGET_INFO::EXPLOSION);
    }
}

void Scr_BulletSound::OnStart() {
    // The upper bound is excluded: a count of 3 gives offsets 0 to 2, so the sounds must be
    // consecutive in EFM.
    const int offset = n_EfmNum == 1 ? 0 : random_int(0, n_EfmNum);
    Scr_Sound::PlayEfm(static_cast<EFM>(index_of(m_Efm) + offset), m_delay);
}
