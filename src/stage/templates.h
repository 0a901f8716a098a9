#pragma once

#include "stage/bullet.h"
#include "stage/layers.h"

// The templates that the hero, the mercenaries, the traps and the enemies make their bullets and effects from.

// A model, such as "fx/heal", that plays its first clip.
Prefab effect_prefab(std::string model, int order = draw_order::kEffect);
// The effect ends after `life` seconds.
Object& show_effect(const Prefab& effect, Vec3 position, float life);
// The same, following `carrier` from its feet.
Object& attach_effect(const Prefab& effect, Object& carrier, float life);

// The same template, which also plays one of `count` consecutive sounds.
Prefab with_sound(Prefab prefab, EFM first, int count = 1);

struct BulletTraits {
    std::string model;  // none for a blow that is made on its target
    float speed = 20;
    Vec2 box{0.4f};
    Vec2 box_offset{0};
    Prefab end_effect;
    float end_effect_time = 0.5f;
    Vec3 end_effect_offset{0};
    Prefab pierce_flash;
    std::string stuck_model;
};

// For a template that adds more, such as a skill or a Scr_BulletSound.
Scr_Bullet& build_bullet(Object& object, const BulletTraits& traits);
Prefab bullet_prefab(BulletTraits traits);
// The bullet may be anywhere inside the template.
Scr_Bullet& spawn_bullet(const Prefab& prefab, Vec3 position);

// The soft ellipse under a figure, `width` units wide.
Prefab shadow_prefab(float width = 1);
