/*
 * Supplies the building blocks that the hero's and the mercenaries' templates share: the figure,
 * the info bar, and short forms for effects and bullets. The first two work on a unit at once,
 * while fx, projectile and blast return prefabs to be run later and put fx/ before the names they
 * are given.
 */
#include "units/scenes/unit_parts.h"

#include "engine/anim/skeleton.h"
#include "frame/view_unit.h"
#include "kit/theme.h"
#include "stage/templates.h"
#include "units/info_bar.h"
#include "units/model/char_name.h"

ViewUnit& add_figure(Object& unit, const std::string& model) {
    unit.add_child(shadow_prefab());
    unit.add<Skeleton>("cast/" + model, name_of(SKINTYPE::p1));
    ViewUnit& view = unit.add<ViewUnit>();
    unit.add<Scr_LayerManager>();
    return view;
}

// The bar starts hidden and without an element picture; whoever shows it sets these through the
// returned reference. Icon and text are drawn one order above the plate, which would otherwise
// compete with them.
Scr_CharInfoBar& add_info_bar(Object& unit, std::function<std::int64_t()> read_attack) {
    Object& object = unit.add_child("CharInfoBar", {0, -0.3f, 0});
    object.hide();
    object.add<ShapeSprite>(Shape{.fill = theme::kInk.with_alpha(0.8f), .radius = 11}, Vec2(1.45f, 0.36f),
                            draw_order::kBar);

    auto& bar = object.add<Scr_CharInfoBar>();
    Object& icon = object.add_child("element", {-0.62f, 0, 0});
    icon.scale = Vec2(0.3f);
    bar.m_PropImage = icon.add<Sprite>(Picture(), draw_order::kBar + 1);
    bar.m_AtkText = object.add_child("attack", {-0.38f, 0, 0}).add<WorldText>(15, draw_order::kBar + 1);
    bar.m_AtkText->align.x = 0;
    bar.m_ReadAttack = std::move(read_attack);
    return bar;
}

Prefab fx(const std::string& model) {
    return effect_prefab("fx/" + model);
}

Prefab projectile(const std::string& model, float speed, const std::string& impact) {
    return bullet_prefab({.model = "fx/" + model, .speed = speed, .end_effect = fx(impact)});
}

// The box is raised by 0.3, so it is centred a little above the point where the blast is placed.
Prefab blast(const std::string& model, Vec2 box) {
    return bullet_prefab({.model = "fx/" + model, .box = box, .box_offset = {0, 0.3f}});
}
