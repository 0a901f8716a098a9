/*
 * Turns a mercenary's name into a prefab, a cost and an icon, all from one table. The table gives
 * each name its class, model, cost, bullets and effects, and mercenary_prefab copies these into
 * the Scr_Char it has just added. The element is the exception: it is read from the SoldierInfo
 * sheet. What a skill does is up to the mercenary's own class; here it only receives the prefabs
 * to use.
 */
#include "frame/view_unit.h"
#include "stage/templates.h"
#include "units/info_bar.h"
#include "units/mercenary_kinds.h"
#include "units/model/unit_tables.h"
#include "units/scenes/unit_parts.h"
#include "units/scenes/unit_templates.h"

namespace {

// Gives the add calls of all the classes one signature, so that the table can hold them as plain
// function pointers. Kind must derive from Scr_Char and be constructible from a CHAR_NAME.
template <class Kind>
Scr_Char& add_kind(Object& object, CHAR_NAME name) {
    return object.add<Kind>(name);
}

// One mercenary's row. Fields that a row leaves out keep their defaults, so a row names just what
// its mercenary uses: Eloon's, for example, has a bullet but no hit effect and no skill prefabs.
struct KindTraits {
    Scr_Char& (*add)(Object&, CHAR_NAME);
    std::string model;
    int cost;
    Prefab bullet = bullet_prefab({});  // unseen: a blow that is made on its target
    Prefab hit;
    Scr_Char::Skill skill_1, skill_2;
};

// In CHAR_NAME order.
std::array<KindTraits, kMercenaryCount> kind_traits() {
    using enum EFM;
    // Rows are found by position, so one out of place would give a mercenary another's class,
    // model and cost. Too few rows would still compile, and the rows at the end would then have a
    // null add, which mercenary_prefab calls. A new CHAR_NAME therefore needs its row at the same
    // index.
    return {{
        {.add = add_kind<Scr_Adel>,
         .model = "adel",
         .cost = 2,
         .bullet = projectile("adel_shard", 14, "adel_shard_hit"),
         .skill_1 = {.bullet = with_sound(blast("adel_ice_rain", {1.6f, 1.4f}), AdelSkill1_1)},
         .skill_2 = {.aura = with_sound(fx("adel_frost_aura"), AdelSkill2)}},
        {.add = add_kind<Scr_Adolph>,
         .model = "adolph",
         .cost = 1,
         .bullet = blast("adolph_smash", {2.4f, 1.5f}),
         .skill_2 = {.aura = with_sound(fx("adolph_rage_aura"), AdolphSkill2)}},
        {.add = add_kind<Scr_Aurora>,
         .model = "aurora",
         .cost = 2,
         .hit = fx("aurora_slash"),
         .skill_1 = {.bullet = with_sound(blast("aurora_blade_storm", {3.2f, 2.4f}), AuroraSkill1)},
         .skill_2 = {.aura = with_sound(fx("aurora_keen_aura"), AuroraSkill2)}},
        {.add = add_kind<Scr_Basil>,
         .model = "basil",
         .cost = 2,
         .hit = fx("basil_punch"),
         .skill_1 = {.hit = with_sound(fx("basil_whirlwind"), BasilSkill1)},
         .skill_2 = {.hit = fx("basil_palm"), .aura = fx("basil_weaken")}},
        {.add = add_kind<Scr_Dalf>,
         .model = "dalf",
         .cost = 2,
         .hit = fx("dalf_stone_spike"),
         .skill_1 = {.bullet = with_sound(blast("dalf_rockfall", {1.9f, 1.4f}), DalfSkill1_1, 3)},
         .skill_2 = {.bullet = with_sound(blast("dalf_fire_pillar", {1.8f, 1.6f}), DalfSkill2)}},
        {.add = add_kind<Scr_Dino>,
         .model = "dino",
         .cost = 2,
         .hit = fx("dino_cut"),
         .skill_1 = {.hit = with_sound(fx("dino_cross_cut"), DinoSkill1)},
         .skill_2 = {.hit = fx("dino_shadow_claws")}},
        {.add = add_kind<Scr_Elly>,
         .model = "elly",
         .cost = 1,
         .hit = fx("elly_chord"),
         .skill_1 = {.aura = fx("elly_anthem_aura")},
         .skill_2 = {.aura = fx("elly_discord")}},
        {.add = add_kind<Scr_Eloon>,
         .model = "eloon",
         .cost = 2,
         .bullet = projectile("eloon_shot", 30, "eloon_shot_hit")},
        {.add = add_kind<Scr_Elsha>,
         .model = "elsha",
         .cost = 2,
         .bullet = bullet_prefab({.model = "fx/elsha_arrow", .speed = 24, .stuck_model = "fx/elsha_arrow_stuck"}),
         .skill_1 = {.bullet = projectile("elsha_leaf_arrow", 20, "elsha_leaf_hit")},
         .skill_2 = {.aura = with_sound(fx("elsha_wind_aura"), ElshaSkill2)}},
        {.add = add_kind<Scr_Floria>,
         .model = "floria",
         .cost = 3,
         .bullet = projectile("floria_ember", 14, "floria_ember_hit"),
         .skill_1 = {.bullet = bullet_prefab(
                         {.model = "fx/floria_fireball",
                          .speed = 14,
                          .end_effect = with_sound(blast("floria_fireball_burst", {3.4f, 2.6f}), RockDown),
                          .end_effect_time = 0.7f})},
         .skill_2 = {.bullet = projectile("floria_wisp", 14, "floria_wisp_hit"), .aura = fx("floria_scorch")}},
        {.add = add_kind<Scr_Gily>,
         .model = "gily",
         .cost = 3,
         .bullet = projectile("gily_spark", 16, "gily_spark_hit"),
         .skill_1 = {.bullet = bullet_prefab({.model = "fx/gily_orb",
                                              .speed = 14,
                                              .end_effect = with_sound(fx("gily_orb_hit"), MagicAttack)})},
         .skill_2 = {.aura = with_sound(fx("gily_clock_aura"), GilySkill2)}},
        {.add = add_kind<Scr_Irin>,
         .model = "irin",
         .cost = 3,
         .hit = fx("irin_reap"),
         .skill_1 = {.bullet = with_sound(blast("irin_holy_burst", {2.9f, 2.4f}), IrinSkill1)},
         .skill_2 = {.hit = with_sound(fx("irin_judgement"), IrinSkill2)}},
    }};
}

// The table is built on the first call and kept until the program ends, so the returned reference
// stays valid. An index outside the table makes at() throw instead of reading past the end.
const KindTraits& traits_of(CHAR_NAME name) {
    static const auto all_traits = kind_traits();
    return all_traits.at(index_of(name));
}

}  // namespace

// Captures the name alone; the row is looked up when the prefab is run, so making a prefab costs
// next to nothing.
Prefab mercenary_prefab(CHAR_NAME name) {
    return [name](Object& object) {
        const KindTraits& traits = traits_of(name);
        object.name = name_of(name);
        ViewUnit& view = add_figure(object, traits.model);

        // The row's function adds the right class and returns it as a Scr_Char, so the lines below
        // serve all the mercenaries alike.
        Scr_Char& mercenary = traits.add(object, name);
        mercenary.m_Cost = traits.cost;
        // The sheet's row is looked up by name, independently of the table's order.
        mercenary.m_CharProp = soldier_element(row_of(Scr_CsvReader::Read(CSVLIST::SoldierInfo), name));
        mercenary.m_Animator = view;
        // The reader refers to the mercenary and is called later, so the bar shows the current
        // attack and not the one at building time. It must not be called once the mercenary is
        // gone; the bar hangs on the same object.
        mercenary.m_CharInfo = add_info_bar(object, [&mercenary] { return mercenary.m_Char_ATK; });
        mercenary.m_Bullet = traits.bullet;
        mercenary.m_HitEffect = traits.hit;
        mercenary.m_Skill1 = traits.skill_1;
        mercenary.m_Skill2 = traits.skill_2;
    };
}

// Needs no mercenary in the scene, so an editor can ask for the price of one that has not been
// placed: Floria gives 3, Elly 1.
int mercenary_cost(CHAR_NAME name) {
    return traits_of(name).cost;
}

// Builds on the model's name, so Adel gives skill/adel_2 and the picture must be named to match.
std::string second_skill_icon(CHAR_NAME name) {
    return fmt::format("skill/{}_2", traits_of(name).model);
}
