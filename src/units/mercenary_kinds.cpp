/*
 * Gives each kind of mercenary its actions for the hit moment of a turn. Strike and the skills
 * build a Shot from the mercenary and deliver it as a flying bullet, a hit made on the target or a
 * burst at a point, or they put a timed buff on a mercenary or an enemy. Work that goes on after
 * the hit moment runs as a started sequence, a delayed call or a tween. By then the enemy may be
 * gone, so such work uses a copied position or tests a Ref again before it touches the enemy.
 */
#include "units/mercenary_kinds.h"

#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "frame/font_manager.h"
#include "frame/model/save_data.h"
#include "frame/sound.h"
#include "stage/enemy.h"
#include "stage/game_manager.h"
#include "stage/templates.h"
#include "units/targeting.h"

namespace {

Vec3 feet_of(const Scr_Enemy& enemy) {
    return enemy.object().position;
}

// Moves the point by up to one world unit each way on both axes, so repeated bursts cover a square
// about two units wide, a little more than one 1.5-unit cell.
Vec3 scattered(Vec3 centre) {
    return centre + Vec3{random_float(-1, 1), random_float(-1, 1), 0};
}

}  // namespace

void Scr_Adel::Strike(Scr_Enemy& target) {
    shoot(m_Bullet, chest(), normal_shot(), target);
    Scr_Sound::PlayEfm(EFM::AdelAtk);
}

void Scr_Adel::Skill_1() {
    // Reading m_TargetEnemy here needs FindEnemy to have stored what it found, because
    // target_or_found only returns it. The rain gets a copy of the position, so it keeps falling
    // there when the enemy walks on or dies.
    if (target_or_found()) start(ice_rain(feet_of(*m_TargetEnemy)));
}

Sequence Scr_Adel::ice_rain(Vec3 centre) {
    // Made once before the loop, so all eight bursts carry the same Shot, even if a buff starts or
    // ends during the roughly 1.4 seconds between the first and the last.
    const Shot shot = skill_shot(m_Skill1);
    Scr_Sound::PlayEfm(EFM::AdelSkill1);
    for (int i = 0; i < 8; ++i) {
        explode(m_Skill1.bullet, scattered(centre), shot, 1);
        co_await seconds(0.2f);
    }
}

void Scr_Adel::Skill_2() {
    buff_self({.p_ATK_Per = 0.4f, .p_LeftTime = 4});
}

void Scr_Adolph::Strike(Scr_Enemy& target) {
    // His first skill is passive and has no turn of its own: it acts through the rate in
    // empowered_shot. The burst is placed at a point, not tied to the target.
    explode(m_Bullet, feet_of(target), empowered_shot(), 0.5f);
    Scr_Sound::PlayEfm(EFM::AdolphAkt);
}

void Scr_Adolph::Skill_2() {
    buff_self({.p_ATS = 0.3f, .p_LeftTime = 3.5f});
}

void Scr_Aurora::Strike(Scr_Enemy& target) {
    hit(normal_shot(), target);
    show_blow(target);
    Scr_Sound::PlayEfm(EFM::AuroraAtk, 0.1f);
}

void Scr_Aurora::Skill_1() {
    if (target_or_found()) explode(m_Skill1.bullet, feet_of(*m_TargetEnemy), skill_shot(m_Skill1), 0.8f);
}

void Scr_Aurora::Skill_2() {
    buff_self({.p_CRI_Rate = 30, .p_LeftTime = 5});
}

void Scr_Basil::Strike(Scr_Enemy& target) {
    hit(normal_shot(), target);
    Scr_Sound::PlayEfm(EFM::BasilAtk);
    // The effect comes a little after the hit, when the target reference may no longer be valid.
    // The call therefore looks at m_TargetEnemy again and shows nothing if that is empty.
    call_after(0.1f, [this] {
        if (m_TargetEnemy) show_blow(*m_TargetEnemy);
    });
}

void Scr_Basil::Skill_1() {
    const Ref<Scr_Enemy> target = target_or_found();
    if (!target) return;
    // The effect and the hit come before GoBack, so both appear where the enemy stood and not
    // where it is sent.
    show_effect(m_Skill1.hit, feet_of(*target), 1);
    hit(skill_shot(m_Skill1), *target);
    target->GoBack(0);
}

void Scr_Basil::Skill_2() {
    Scr_Sound::PlayEfm(EFM::BasilSkill2);
    for (const Ref<Scr_Enemy>& enemy : living_enemies()) {
        hit(skill_shot(m_Skill2), *enemy);
        show_effect(m_Skill2.hit, feet_of(*enemy), 0.5f);
        enemy->InsertBuff({.p_EntityType = buff_id(m_CharName), .p_ATK_Per = -0.3f, .p_LeftTime = 7}, m_Skill2.aura);
    }
}

void Scr_Dalf::Strike(Scr_Enemy& target) {
    hit(normal_shot(), target);
    show_blow(target);
    Scr_Sound::PlayEfm(EFM::DalfAtk);
}

void Scr_Dalf::Skill_1() {
    if (target_or_found()) start(rockfall(feet_of(*m_TargetEnemy)));
}

Sequence Scr_Dalf::rockfall(Vec3 centre) {
    const Shot shot = skill_shot(m_Skill1);
    for (int i = 0; i < 5; ++i) {
        explode(m_Skill1.bullet, scattered(centre), shot, 1.5f);
        // A rock lasts 1.5 seconds and the next follows after 0.1, so all five are present
        // together for most of the time.
        co_await seconds(0.1f);
    }
}

void Scr_Dalf::Skill_2() {
    if (target_or_found()) start(fire_pillars(m_TargetEnemy));
}

// Sets four bursts at a quarter, half, three quarters and the whole of the way. With the mercenary
// at x = 0 and an enemy standing at x = 6, they rise at 1.5, 3, 4.5 and 6.
Sequence Scr_Dalf::fire_pillars(Ref<Scr_Enemy> target) {
    constexpr int kPillars = 4;
    const Shot shot = skill_shot(m_Skill2);
    Vec3 goal = feet_of(*target);
    for (int step = 1; step <= kPillars; ++step) {
        // Follows a target that moves between pillars. Once the Ref is empty, the march goes on
        // towards the last place seen.
        if (target) goal = feet_of(*target);
        explode(m_Skill2.bullet, blend(object().position, goal, static_cast<float>(step) / kPillars), shot, 0.8f);
        co_await seconds(0.2f);
    }
}

void Scr_Dino::Strike(Scr_Enemy& target) {
    hit(normal_shot(), target);
    show_blow(target);
    Scr_Sound::PlayEfm(EFM::DinoAtk);
    call_after(0.1f, [this] {
        if (m_TargetEnemy) show_blow(*m_TargetEnemy, 0.5f);
    });
}

void Scr_Dino::Skill_1() {
    const Ref<Scr_Enemy> target = target_or_found();
    if (target) {
        hit(skill_shot(m_Skill1), *target);
        show_effect(m_Skill1.hit, feet_of(*target), 0.25f);
    }
    // The cut comes after the hit, which may have removed the target. The captured Ref is used if
    // it still holds, else a newly found enemy takes the cut. This also gives the skill a second
    // chance when there was no enemy at the hit moment. A share of 0.05 is 50 points of a maximum
    // of 1000.
    call_after(0.25f, [this, target] {
        if (const Ref<Scr_Enemy> victim = target ? target : FindEnemy())
            victim->DamageActivePercent(false, 0.05f, object());
    });
}

void Scr_Dino::Skill_2() {
    Scr_Sound::PlayEfm(EFM::DinoSkill2);
    for (const Ref<Scr_Enemy>& enemy : living_enemies(5)) {
        show_effect(m_Skill2.hit, feet_of(*enemy), 0.5f);
        hit(skill_shot(m_Skill2), *enemy);
        // Each call captures its own Ref by value, because the list is gone when it runs and the
        // hit above may have removed the enemy.
        call_after(0.2f, [this, enemy] {
            if (enemy) enemy->DamageActivePercent(false, 0.02f, object());
        });
    }
}

void Scr_Elly::Strike(Scr_Enemy& target) {
    hit(normal_shot(), target);
    show_blow(target);
    Scr_Sound::PlayEfm(EFM::EllyAtk);
}

void Scr_Elly::Skill_1() {
    Scr_Sound::PlayEfm(EFM::EllySkill1);
    for (const Ref<Scr_Char>& ally : GameManager::S->m_SpawnCharList) {
        // The buff's id comes from the caster's kind, so a second Elly only renews the time of a
        // running buff: attack rises by 0.3, not by 0.6.
        ally->InsertCharBuff({.p_EntityType = buff_id(m_CharName), .p_ATK_Per = 0.3f, .p_LeftTime = 5}, m_Skill1.aura);
    }
}

void Scr_Elly::Skill_2() {
    Scr_Sound::PlayEfm(EFM::EllySkill2);
    for (const Ref<Scr_Enemy>& enemy : living_enemies(5)) {
        hit(skill_shot(m_Skill2), *enemy);
        enemy->InsertBuff({.p_EntityType = buff_id(m_CharName), .p_DEF_Per = -0.4f, .p_LeftTime = 5}, m_Skill2.aura);
    }
}

// Replaces the base turn, since both of her skills are passive and act within the normal attack.
// The flag must be set back at the end, or the turn would never count as over.
Sequence Scr_Eloon::AttackEnemy_Cor() {
    _isAtackEnemyEnd = false;
    co_await wind_up();
    Fire();
    if (second_skills_unlocked()) {
        play_attack(4);
        co_await seconds(0.1f);
        // Goes through Fire and not straight to Strike, because the first shot may have cost her
        // the target and another must then be found.
        Fire();
    }
    _isAtackEnemyEnd = true;
}

void Scr_Eloon::Fire() {
    if (target_or_found()) Strike(*m_TargetEnemy);
}

void Scr_Eloon::Strike(Scr_Enemy& target) {
    constexpr int kStunPercent = 5;
    shoot(m_Bullet, chest(), empowered_shot(), target);
    Scr_Sound::PlayEfm(EFM::EloonAtk);
    // A roll of 0 to 4 stuns, except on bosses and the dead. The stun starts as the shot is made,
    // without waiting for the bullet to land.
    if (random_int(0, 100) < kStunPercent && !target.is_dead() && target.m_EnemyType != ENEMY_TYPE::Boss) {
        // Taking the larger value keeps a longer stun intact: 2.5 seconds left stay 2.5, while 0.4
        // become 1.
        target.m_SturnTime = std::max(target.m_SturnTime, 1.0f);
    }
}

void Scr_Elsha::Strike(Scr_Enemy& target) {
    shoot(m_Bullet, chest(), normal_shot(), target);
    Scr_Sound::PlayEfm(EFM::ElshaAtk);
}

void Scr_Elsha::Skill_1() {
    Scr_Sound::PlayEfm(EFM::ElshaSkill1);
    for (const Ref<Scr_Enemy>& enemy : living_enemies(4)) shoot(m_Skill1.bullet, chest(), skill_shot(m_Skill1), *enemy);
}

void Scr_Elsha::Skill_2() {
    buff_self({.p_ATS = 0.2f, .p_LeftTime = 3});
}

void Scr_Floria::Strike(Scr_Enemy& target) {
    // The tip is to the side that she faces, so the offset changes sign when her picture is
    // mirrored.
    const Vec3 staff_tip(object().mirrored ? -0.8f : 0.8f, 1.7f, 0);
    shoot(m_Bullet, object().position + staff_tip, normal_shot(), target);
    Scr_Sound::PlayEfm(EFM::FloriaAtk);
}

// The fireball grows over her head, and hurts by the burst that it leaves where it lands.
void Scr_Floria::Skill_1() {
    Scr_Sound::PlayEfm(EFM::FloriaSkill1);
    if (!target_or_found()) return;

    const Vec3 aim = feet_of(*m_TargetEnemy) + Vec3(0, 0.2f, 0);
    Scr_Bullet& ball = spawn_bullet(m_Skill1.bullet, object().position + Vec3(0, 4, 0));
    ball.object().scale = Vec2(0.1f);
    // The ball grows from a scale of 0.1 to 0.5 in half a second and is launched only then. Aim
    // and shot are fixed at the cast, so it flies to where the enemy stood, with the strength she
    // had at that moment.
    tween::scale(ball.object(), 0.5f, 0.5f)
        .then([&ball, aim, caster = Ref<Object>(object()), shot = skill_shot(m_Skill1)] {
            ball.SetBulletNonTarget(caster, shot, aim, Scr_Bullet::NONETARGET_INFO::NONE);
        });
}

void Scr_Floria::Skill_2() {
    Scr_Sound::PlayEfm(EFM::FloriaSkill2);
    for (const Ref<Scr_Enemy>& enemy : living_enemies(7)) {
        shoot(m_Skill2.bullet, chest(), skill_shot(m_Skill2), *enemy);
        enemy->InsertBuff({.p_EntityType = buff_id(m_CharName), .p_DEF_Per = -0.15f, .p_LeftTime = 5}, m_Skill2.aura);
    }
}

void Scr_Gily::Strike(Scr_Enemy& target) {
    shoot(m_Bullet, chest(), normal_shot(), target);
    Scr_Sound::PlayEfm(EFM::GilyAtk);
}

void Scr_Gily::Skill_1() {
    // Without an enemy the skill ends before its sound is played.
    if (!target_or_found()) return;
    Scr_Sound::PlayEfm(EFM::GilySkill1);
    for (const Ref<Scr_Enemy>& enemy : living_enemies(5)) shoot(m_Skill1.bullet, chest(), skill_shot(m_Skill1), *enemy);
}

void Scr_Gily::Skill_2() {
    buff_self({.p_ATS = 0.2f, .p_LeftTime = 4});
}

void Scr_Irin::Strike(Scr_Enemy& target) {
    constexpr int kCutPercent = 10;
    // The passive cut takes the place of the normal blow on a roll of 0 to 9, and only in chapter
    // stages once second skills are unlocked.
    if (is_chapter(SaveModel::us_WhatStageType) && second_skills_unlocked() && random_int(0, 100) < kCutPercent) {
        return judge(target);
    }
    hit(normal_shot(), target);
    show_blow(target);
    Scr_Sound::PlayEfm(EFM::IrinAtk);
}

void Scr_Irin::judge(Scr_Enemy& target) {
    show_effect(m_Skill2.hit, feet_of(target), 0.5f);
    // With one hit point left the cut would be zero, hence the limit of 2.
    if (target.m_EnemyType == ENEMY_TYPE::Boss || target.m_CurrHP < 2 || target.m_INV) return;
    // From 500 hit points the cut is 499, which leaves one. The same number is shown on screen and
    // passed to DamageActive, which takes it as text.
    const std::int64_t cut = target.m_CurrHP - 1;
    Scr_FontManager::S->UseFontManager(cut, Scr_FontManager::FontStyle::Skill, object());
    target.DamageActive(std::to_string(cut));
}

void Scr_Irin::Skill_1() {
    if (target_or_found()) explode(m_Skill1.bullet, feet_of(*m_TargetEnemy), skill_shot(m_Skill1), 0.5f);
}
