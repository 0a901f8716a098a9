#include "stage/templates.h"

#include "engine/anim/skeleton.h"

// A picture is looked up when its prefab is made, so that a missing one shows when the unit is built, not in the
// middle of a fight hours later.
Prefab effect_prefab(std::string model, int order) {
    Picture{model};
    return [model = std::move(model), order](Object& object) { object.add<Skeleton>(model).order = order; };
}

Object& show_effect(const Prefab& effect, Vec3 position, float life) {
    Object& shown = spawn(effect, position);
    shown.destroy(life);
    return shown;
}

Object& attach_effect(const Prefab& effect, Object& carrier, float life) {
    Object& shown = show_effect(effect, carrier.world_position(), life);
    shown.set_parent(carrier);
    return shown;
}

Prefab with_sound(Prefab prefab, EFM first, int count) {
    return [=](Object& object) {
        prefab(object);
        object.add<Scr_BulletSound>(first, count);
    };
}

Scr_Bullet& build_bullet(Object& object, const BulletTraits& traits) {
    auto& bullet = object.add<Scr_Bullet>();
    bullet.m_Speed = traits.speed;
    bullet.m_Collider =
        object.add<Collider>(traits.box, bodies::kNone, bodies::kEnemy | bodies::kHero, traits.box_offset);
    bullet.m_Collider->set_enabled(false);
    bullet.m_HitEffect = traits.end_effect;
    bullet.m_EffectTime = traits.end_effect_time;
    bullet.m_EffectTrans = traits.end_effect_offset;
    bullet.m_HitActive = traits.pierce_flash;
    if (!traits.model.empty()) bullet.m_FlyingLook = object.add_child(effect_prefab(traits.model));
    if (!traits.stuck_model.empty()) {
        bullet.m_StuckLook = object.add_child(effect_prefab(traits.stuck_model));
        bullet.m_StuckLook->hide();
    }
    return bullet;
}

Prefab bullet_prefab(BulletTraits traits) {
    for (const std::string& model : {traits.model, traits.stuck_model}) Picture{model};
    return [traits = std::move(traits)](Object& object) { build_bullet(object, traits); };
}

Scr_Bullet& spawn_bullet(const Prefab& prefab, Vec3 position) {
    return *spawn(prefab, position).find_all<Scr_Bullet>().at(0);
}

Prefab shadow_prefab(float width) {
    return [width](Object& object) {
        // A disc, flattened by its own object so that the shadow as a whole can be scaled.
        Object& disc = object.add_child();
        disc.scale.y = 0.3f;
        const Shape round{.fill = Color::hex(0x2B1D33, 0.24f), .radius = width * kPixelsPerUnit / 2};
        disc.add<ShapeSprite>(round, Vec2(width), draw_order::kShadow);
    };
}
