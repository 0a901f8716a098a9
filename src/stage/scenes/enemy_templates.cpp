/*
 * Turns rows of static tables into enemy prefabs. A stage type selects a roster and a kind selects
 * a row; the prefab keeps a copy of that row, and build_enemy creates the body, bar, skeleton,
 * effects and bullets from it when the prefab is applied. Skills are dressed in a second step,
 * equip, which looks up effect and sound by skill. The order of rows is part of the contract,
 * since kinds are plain indices into these tables.
 */
#include "stage/scenes/enemy_templates.h"

#include "kit/theme.h"
#include "stage/enemy_skill.h"
#include "stage/hp_bar.h"
#include "stage/templates.h"

namespace {

using enum ENEMY_SIZE;
using enum ENEMY_SKILL;

// What build_enemy cannot find in the drawing itself. The height is absent here because it is read
// from the model's SVG.
struct EnemyLook {
    std::string_view model;  // begins with its home, which gives it its shot
    ENEMY_SIZE size;
    ENEMY_SKILL skill = None;
    std::string_view shot_home = {};  // when its shot is not that of its home
};

// Each in the order of its table of kinds.
// clang-format off
const std::vector<EnemyLook> kChapterEnemies = {
    {"harbour_slime", S}, {"harbour_crab", S}, {"harbour_gull", L}, {"harbour_rat", S},
    {"harbour_barrel", M}, {"harbour_gunner", M}, {"harbour_parrot", L}, {"harbour_walrus", XL},
    {"sea_urchin", S}, {"sea_seahorse", M}, {"sea_jellyfish", L}, {"sea_starfish", S},
    {"sea_clam", M}, {"sea_octopus", S}, {"sea_angler", L}, {"sea_shark", XL},
    {"sky_chick", S}, {"sky_sheep", S}, {"sky_storm", L}, {"sky_whirlwind", S},
    {"sky_owl", M}, {"sky_griffin", L}, {"sky_balloon", L}, {"sky_sentinel", XL},
    {"mushroom_button", S}, {"mushroom_acorn", M}, {"mushroom_moth", L}, {"mushroom_snail", S},
    {"mushroom_flytrap", M}, {"mushroom_shaman", M}, {"mushroom_hornet", L}, {"mushroom_stump", XL},
    {"volcano_ember", S}, {"volcano_salamander", S}, {"volcano_bat", L}, {"volcano_bomb", S},
    {"volcano_imp", M}, {"volcano_turtle", M}, {"volcano_drake", L}, {"volcano_golem", XL},
};
const std::vector<EnemyLook> kBosses = {
    {"boss_minotaur", XL, Berserker}, {"boss_toad", XL, Rush}, {"boss_jelly", XL, Jelly},
    {"boss_fox", XL, Hunter}, {"boss_fortress", XL, Tank}, {"boss_spider", XL, Summon},
    {"boss_lich", XL, Warlock},
};
const std::vector<EnemyLook> kMineEnemies = {
    {"mine_coin", S}, {"mine_pebble", S}, {"mine_beetle", S},
    {"mine_sack", M}, {"mine_crystal", L}, {"mine_mole", M},
    {"mine_mimic", XL}, {"mine_totem", XL}, {"mine_driller", XL},
};
// The last row must stay the summoned enemy, because summoned_enemy_prefab takes the back of this
// table. Its model begins with "summon", which is no home, so it names "boss" and gets
// "fx/enemy_shot_boss".
const std::vector<EnemyLook> kLabyrinthEnemies = {
    {"maze_ghost", L, Debuffer_1}, {"maze_eye", L, Debuffer_2}, {"maze_candle", L, Supporter},
    {"maze_skeleton", M, Attacker_1}, {"maze_scorpion", S, Attacker_2}, {"maze_armour", L, Tanker_1},
    {"maze_mummy", M, Tanker_2}, {"maze_bell", S, Jammer}, {"maze_werewolf", M, Attacker_3},
    {"maze_reaper", L, Attacker_4}, {"summon_spiderling", S, None, "boss"},
};
// clang-format on

struct SkillLook {
    ENEMY_SKILL skill;
    std::string_view effect;
    std::optional<EFM> sound = {};  // for the abilities that play none themselves
};

// Searched by skill, so the order of these rows is free. A skill without a row, such as None, gets
// neither effect nor bullet from equip.
const std::vector<SkillLook> kSkillLooks = {
    {Berserker, "enemy_revive"},
    {Rush, "enemy_leap"},
    {Jelly, "enemy_splash", EFM::MonSkillAttack},
    {Hunter, "enemy_blast", EFM::MonBottle},
    {Tank, "enemy_barrier"},
    {Summon, "enemy_summon"},
    {Warlock, "enemy_drain", EFM::MonBlood},
    {Debuffer_1, "state_attack_down", EFM::MonDebuff},
    {Debuffer_2, "state_blind", EFM::MonDebuff},
    {Supporter, "heal"},
    {Attacker_1, "enemy_cross_cut", EFM::MonSkillAttack},
    {Attacker_2, "enemy_venom", EFM::MonSkillAttack},
    {Tanker_1, "state_defence_up", EFM::MonDefence},
    {Tanker_2, "enemy_mend", EFM::MonHeal},
    {Jammer, "enemy_toll", EFM::MonJamm},
    {Attacker_3, "state_rage", EFM::MonAttackBuff},
    {Attacker_4, "enemy_reap", EFM::MonSkillAttack},
};

constexpr float kShotSpeed = 11;
constexpr float kBlowSpeed = 60;
constexpr float kBarHeight = 0.17f;

// A melee hit is a bullet too: it names no model and flies at 60 against a shot's 11, so it
// reaches its target far sooner.
Prefab blow() {
    return bullet_prefab({.speed = kBlowSpeed, .end_effect = effect_prefab("fx/enemy_slash"), .end_effect_time = 0.3f});
}

Prefab shot(std::string_view look) {
    return bullet_prefab({.model = fmt::format("fx/enemy_shot_{}", look),
                          .speed = kShotSpeed,
                          .end_effect = effect_prefab("fx/hit_flash"),
                          .end_effect_time = 0.25f});
}

void equip(Scr_EnemySkill& skill) {
    const auto look = std::ranges::find(kSkillLooks, skill.m_SkillType, &SkillLook::skill);
    if (look == kSkillLooks.end()) return;
    skill.m_Effect = effect_prefab(fmt::format("fx/{}", look->effect));
    // This must precede the Hunter's branch, which captures m_Effect by value; wrapped any later,
    // the sound would be missing from the bomb's blast.
    if (look->sound) skill.m_Effect = with_sound(skill.m_Effect, *look->sound);
    if (skill.m_SkillType == Hunter) {
        // The Hunter's bullet is built by hand because it carries the blast as a child, which
        // bullet_prefab's settings are not used for here.
        skill.m_Bullet = [blast = skill.m_Effect](Object& bomb) {
            build_bullet(bomb, {.box = Vec2(1), .box_offset = {0, 0.5f}});
            bomb.add_child(blast);
        };
    } else if (skill.m_SkillType == Warlock) {
        skill.m_Bullet = bullet_prefab({.model = "fx/enemy_shot_soul", .speed = kShotSpeed});
    } else {
        skill.m_Bullet = bullet_prefab({.speed = kBlowSpeed});
    }
}

WorldText& add_stat_label(Object& info, int line, Picture icon) {
    Object& row = info.add_child("", {-0.45f, 0.28f * static_cast<float>(line + 1), 0});
    // The icon has an object of its own so that its scale of 0.2 does not shrink the label beside
    // it.
    Object& badge = row.add_child();
    badge.scale = Vec2(0.2f);
    badge.add<Sprite>(icon, draw_order::kBar);
    auto& label = row.add_child("", {0.18f, 0, 0}).add<WorldText>(theme::kSmallText, draw_order::kBar);
    label.align.x = 0;
    return label;
}

// Needs m_Height to be set already, for both the position and the width of the bar. The bar and
// its Info child are hidden separately, so showing the bar does not bring up the figures.
Scr_HpBar& add_bar(Scr_Enemy& enemy) {
    Object& frame = enemy.object().add_child("bar", {0, enemy.m_Height + kBarHeight, 0});
    frame.hide();
    auto& bar = frame.add<Scr_HpBar>();
    bar.p_Enemy = enemy;
    // The width follows the height but never falls below 0.8: a height of 1.2 would give 0.66 and
    // gets 0.8, while a height of 2 gives 1.1.
    const Vec2 size(std::max(0.8f, enemy.m_Height * 0.55f), kBarHeight);
    frame.add<ShapeSprite>(Shape{theme::kInk, 6}, size, draw_order::kBar);
    bar.p_HpBarTrans = frame.add<ShapeSprite>(Shape{theme::kHitPoints, 4}, size - 0.06f, draw_order::kBar);

    Object& info = frame.add_child("Info");
    info.hide();
    bar.p_EnemyInfoBar = info;
    bar.m_HPInfo = add_stat_label(info, 2, "stat/hp");
    bar.m_DEFInfo = add_stat_label(info, 1, "stat/defence");
    bar.m_ATKInfo = add_stat_label(info, 0, "stat/attack");
    return bar;
}

// The effect is attached once and kept hidden, so a condition has only to show or hide it. The
// default height puts it at the enemy's origin.
Object& add_condition(Object& body, const std::string& model, float height = 0) {
    Object& effect = body.add_child(effect_prefab(model), {0, height, 0});
    effect.hide();
    return effect;
}

void build_enemy(Object& body, const EnemyLook& look) {
    const std::string model = fmt::format("enemy/{}", look.model);
    // The drawing states its own top in pixels in the "data-top" attribute, which every enemy
    // model therefore has to carry. Bar, hit points and muzzle are all placed from this number.
    const float height =
        parse_float(svg_attribute(svg_root(Picture(model).drawing().svg), "data-top")) / kPixelsPerUnit;
    body.name = look.model;
    body.tag = tags::kEnemy;
    // Low, so that a tall enemy is not caught by the traps of the row behind it.
    body.add<Collider>(Vec2(0.8f, 0.9f), bodies::kEnemy, bodies::kNone, Vec2(0, 0.25f));

    auto& enemy = body.add<Scr_Enemy>();
    enemy.m_EnemySize = look.size;
    enemy.m_Height = height;
    enemy.m_HpBar = add_bar(enemy);
    enemy.m_Anim = body.add_child("model").add<Skeleton>(model);
    // The blow is tied to the animation's "hit" event, so a model whose attack lacks that event
    // would not strike through this path.
    enemy.m_Anim->event("hit").connect(enemy, &Scr_Enemy::AttackTarget);
    // Fractions of the height, so that they fit every size: on an enemy 2 units tall the second
    // spot is (-0.2, 1.24).
    for (const Vec2 spot : {Vec2(0, 0.5f), Vec2(-0.1f, 0.62f), Vec2(0.08f, 0.4f)}) {
        enemy.m_HitPoints.emplace_back(body.add_child("", {spot * height, 0}));
    }
    // The offset is negative in x because enemies come in from the right and face the hero on the
    // left.
    enemy.m_AttackTrans = body.add_child("AttackTrans", Vec3(-0.3f, 0.55f, 0) * height);
    enemy.m_SternEffect = add_condition(body, "fx/state_stun", height);
    enemy.m_SlowEffect = add_condition(body, "fx/state_slow");
    enemy.m_FrozenEffect = add_condition(body, "fx/state_frozen");
    enemy.m_MeleeBullet = blow();
    // Without a shot_home the home is the part before the first underscore: "harbour_slime" gives
    // "harbour" and so "fx/enemy_shot_harbour".
    enemy.m_RangedBullet = shot(look.shot_home.empty() ? look.model.substr(0, look.model.find('_')) : look.shot_home);
    enemy.m_DeathEffect = with_sound(effect_prefab("fx/death_puff"), EFM::ScrollHit);
    enemy.m_Skill = body.add<Scr_EnemySkill>(enemy, look.skill);
    equip(*enemy.m_Skill);
}

const std::vector<EnemyLook>& roster(STAGE_TYPE type) {
    switch (type) {
        case STAGE_TYPE::BOSS: return kBosses;
        case STAGE_TYPE::MATERIAL: return kMineEnemies;
        case STAGE_TYPE::LABYRINTH: return kLabyrinthEnemies;
        default: return kChapterEnemies;
    }
}

}  // namespace

Prefab enemy_prefab(STAGE_TYPE type, int kind) {
    // The row is copied and checked when the prefab is made, so a kind outside the table throws
    // here and not later at the spawn.
    return [look = roster(type).at(kind)](Object& body) { build_enemy(body, look); };
}

Prefab summoned_enemy_prefab() {
    return [](Object& body) { build_enemy(body, kLabyrinthEnemies.back()); };
}
