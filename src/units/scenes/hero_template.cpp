/*
 * Assembles the fighting hero, and the hero's figure alone, as prefabs: functions that fill an
 * Object with components and children. Both go through build_hero_model, so the two look alike;
 * build_hero then adds the body, the effects, the info bar and the list of bullets. Arrows with
 * follow-up effects carry a Scr_HeroSkill, which is set up here and does its work once the arrow
 * is in the scene.
 */
#include "frame/view_unit.h"
#include "stage/hero_logic.h"
#include "stage/templates.h"
#include "units/hero.h"
#include "units/hero_view.h"
#include "units/info_bar.h"
#include "units/scenes/unit_parts.h"
#include "units/scenes/unit_templates.h"
#include "units/skill_arrow.h"

namespace {

using Arrow = Scr_HeroSkill::SKILL_TYPE;

constexpr float kArrowSpeed = 24;
constexpr int kBounces = 4;

// Runs the bullet prefab first, so that Scr_HeroSkill::OnCreate has a Scr_Bullet to find and hook
// into. The lambda copies its arguments, since it runs after this call has returned.
Prefab skill_arrow(Prefab bullet, Arrow type, Prefab payload = {}) {
    return [=](Object& object) {
        bullet(object);
        auto& skill = object.add<Scr_HeroSkill>();
        skill.m_SkillType = type;
        skill.m_Payload = payload;
        skill.m_EchoFlash = fx("hero_echo_flash");
        skill.m_ShockFlash = fx("hero_shock_flash");
    };
}

// Names itself as the payload, so a bounce spawns the same kind of arrow. The payload is merely
// stored, so building one arrow does not build the next.
void bouncing_arrow(Object& object) {
    skill_arrow(projectile("hero_bounce_arrow", kArrowSpeed, "hero_bounce_hit"), Arrow::BOUNCE, bouncing_arrow)(object);
    // Has to follow the call above, which adds the component. Scr_HeroSkill::bounce overwrites the
    // value on the arrows it spawns, so a chain counts 4, 3, 2, 1, 0 and ends after four bounces
    // at most.
    object.get<Scr_HeroSkill>().m_Count = kBounces;
}

// Adds no bullet, so Scr_HeroSkill moves this object itself. The flying look is a child from the
// start; the seed and the burst are spawned on landing and two seconds later.
void bomb_arrow(Object& object) {
    auto& skill = object.add<Scr_HeroSkill>();
    skill.m_SkillType = Arrow::EXPLOSION;
    skill.m_FlyingLook = object.add_child(fx("hero_bomb_arrow"));
    skill.m_Seed = with_sound(fx("hero_bomb_seed"), EFM::HeroSkill2_1);
    skill.m_Payload = with_sound(bullet_prefab({.model = "fx/hero_bomb_burst", .box = {4.5f, 4}}), EFM::HeroSkill2_2);
}

// In BULLET_INFO order.
decltype(Scr_Hero::m_BulletList) hero_bullets() {
    // A jump carries the orb.
    const Prefab orb =
        bullet_prefab({.model = "fx/hero_heal_orb", .speed = 0.01f, .end_effect = fx("hero_spirit_hit")});
    const Prefab power_arrow = bullet_prefab({.model = "fx/hero_power_arrow",
                                              .speed = kArrowSpeed,
                                              .end_effect = with_sound(fx("hero_power_hit"), EFM::HeroSkill1_1)});
    const Prefab piercing_arrow = bullet_prefab(
        {.model = "fx/hero_pierce_arrow", .speed = 18, .box = {1.6f, 1.8f}, .pierce_flash = fx("hero_pierce_hit")});
    // The power arrow, the piercing arrow and the missile get no Scr_HeroSkill, so nothing here
    // ties the passive skills to their hits.
    return {
        with_sound(skill_arrow(projectile("hero_arrow", kArrowSpeed, "hero_arrow_hit"), Arrow::NONE), EFM::HeroAttack),
        with_sound(power_arrow, EFM::HeroSkill1),
        with_sound(bomb_arrow, EFM::HeroSkill2),
        with_sound(skill_arrow(projectile("hero_volley_arrow", kArrowSpeed, "hero_volley_hit"), Arrow::RAMPAGE),
                   EFM::ArrowFlyingFast),
        with_sound(skill_arrow(projectile("hero_spirit_arrow", 18, "hero_spirit_hit"), Arrow::CURE,
                               with_sound(orb, EFM::HeroSkill4_1)),
                   EFM::HeroSkill4),
        with_sound(piercing_arrow, EFM::HeroSkill7),
        bullet_prefab(
            {.model = "fx/hero_missile", .speed = 16, .end_effect = blast("hero_missile_burst", {2.2f, 1.6f})}),
        with_sound(bouncing_arrow, EFM::HeroAttack),
    };
}

void build_hero_model(Object& object) {
    ViewUnit& view = add_figure(object, "hero");
    object.add<Scr_HeroViewPrefab>().m_ViewUnit = view;
}

void build_hero(Object& object) {
    object.name = object.tag = tags::kHero;
    object.scale = Vec2(kHeroScale);
    build_hero_model(object);
    // The offset is half the height, which puts the bottom of the box at the object's origin,
    // where the feet are.
    object.add<Collider>(Vec2(1, 1.5f), bodies::kHero, bodies::kNone, Vec2(0, 0.75f));

    auto& hero = object.add<Scr_Hero>();
    // Relies on build_hero_model having added the ViewUnit.
    hero.m_Animator = object.get<ViewUnit>();
    hero.m_HitTrans = object.add_child("HitTrans", {0, 0.8f, 0});
    hero.p_InfoBar = add_info_bar(object, [] { return Scr_Logic::us_Hero_ATK; });
    hero.m_SturnEffect = object.add_child(fx("hero_stun"), {0, 0.3f, 0});
    hero.m_SturnEffect->hide();
    hero.m_FocusEffect = object.add_child(fx("hero_focus_aura"));
    hero.m_FocusEffect->hide();
    hero.m_BulletList = hero_bullets();
    hero.m_Skill_5_Effect = fx("hero_haste_aura");
    hero.m_Skill_11_Effect = fx("hero_frenzy_aura");
    hero.m_LevelUpEffect = fx("level_up");
}

}  // namespace

Prefab hero_prefab() {
    return build_hero;
}

Prefab hero_model_prefab() {
    return build_hero_model;
}
