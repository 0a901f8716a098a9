/*
 * Gives an enemy the one ability named by m_SkillType, with numbers read from its table row at the
 * start. The enemy calls in at fixed moments: SkillCheck on reaching a road point and on dying,
 * AttackCheck on each attack and HitSkillCheck after each change by damage or healing. OnFrame
 * runs the abilities that depend on time or current health. The meaning of the three numbers
 * differs from one ability to the next. m_SingleSkillCheck is shared too: for some abilities it
 * means already used, for others currently active.
 */
#include "stage/enemy_skill.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "frame/font_manager.h"
#include "frame/sound.h"
#include "stage/game_manager.h"
#include "stage/templates.h"
#include "units/hero.h"

namespace {

using enum ENEMY_SKILL;

constexpr int kSummonCount = 5;
constexpr float kDesperateScale = 1.2f;
constexpr float kRevivedScale = 1.5f;
constexpr int kRevivalSteps = 10;

Scr_Hero& hero() {
    return *GameManager::S->p_Hero;
}

Vec3 hero_centre() {
    return hero().HitPoint()->world_position();
}

float fraction(float percent) {
    return percent * 0.01f;
}

}  // namespace

void Scr_EnemySkill::OnStart() {
    if (m_SkillType == None) return set_enabled(false);

    const bool boss = m_Enemy.m_EnemyType == ENEMY_TYPE::Boss;
    const Table& kinds = GameManager::S->kinds(boss ? STAGE_TYPE::BOSS : STAGE_TYPE::LABYRINTH);
    const auto named = std::ranges::find(kinds, m_Enemy.m_NAME, &CustomDic::m_Key);
    // A name without a row of its own falls back to row 0 of the table.
    const CustomDic& row = named == kinds.end() ? row_of(kinds, 0) : *named;
    numbers_ = {row.real(KindCol::SkillA), row.real(KindCol::SkillB), row.real(KindCol::SkillC),
                row.int32(KindCol::SkillEvery)};
    if (GameManager::IsRunning()) SkillCheck(Summon);
}

void Scr_EnemySkill::OnFrame() {
    // A fallen summoner must not go on calling for help while its corpse fades.
    if (!GameManager::IsRunning() || m_Enemy.is_dead()) return;
    if (m_SkillType == Summon) {
        // The first call for help comes from OnStart, so this timer measures the pauses after it.
        const bool due = m_TimeCheck >= numbers_.a;
        m_TimeCheck = due ? 0 : m_TimeCheck + frame_time();
        if (due) SkillCheck(Summon);
    } else if (m_SkillType == Tank) {
        CycleBarrier();
    } else if (m_SkillType == Jelly) {
        // Both follow health in either direction. At full health the scale is 1.5 and the speed
        // factor 1; at a quarter they are 0.75 and 1.75.
        object().scale = Vec2(m_Enemy.health() + 0.5f);
        m_Enemy.m_VarSpeed = 2 - m_Enemy.health();
    }
}

// With a at 5 and b at 3, the enemy can be hurt for 5 seconds, is invulnerable for 3, and then
// starts over. The clock stands still while the stage is not running.
void Scr_EnemySkill::CycleBarrier() {
    const float open = numbers_.a, shut = numbers_.b;
    if (m_TimeCheck >= open + shut) {
        m_Enemy.m_INV = false;
        m_TimeCheck = 0;
        return;
    }
    // The exchange lets the sound and the effect play once per cycle, though this line is reached
    // on each frame of the barrier.
    if (m_TimeCheck >= open && !std::exchange(m_Enemy.m_INV, true)) {
        Scr_Sound::PlayEfm(EFM::MonINV);
        attach_effect(m_Effect, object(), 2);
    }
    m_TimeCheck += frame_time();
}

// True tells the caller that the ability has taken over: Walk then picks no next point, and
// EnemyDie leaves out the rest of the death.
bool Scr_EnemySkill::SkillCheck(SKILL_TYPE type) {
    if (type != m_SkillType) return false;
    if (type == Summon) {
        Scr_Sound::PlayEfm(EFM::MonSummon);
        attach_effect(m_Effect, object(), 0.8f);
        GameManager::S->m_CurrKillEnemyCount += kSummonCount;
        GameManager::S->SpawnEnemySummon(kSummonCount);
        return true;
    }
    // Works on reaching one of the first two road points. The leap sets the index to the road's
    // length, which rules out a repeat on roads of two or more points unless the enemy is thrown
    // back.
    if (type == Rush && m_Enemy.p_RootMoveIndex <= 1) {
        Scr_Sound::PlayEfm(EFM::MonJump);
        show_effect(m_Effect, object().position, 0.5f);
        m_Enemy.GoJump();
        return true;
    }
    if (type == Berserker && !std::exchange(m_SingleSkillCheck, true)) {
        start(Revive());
        return true;
    }
    return false;
}

// The enemy still counts as dead until Rise, so DamageActive ignores hits during the whole wait.
// The time a is split in three: lying still, filling up, and a last pause.
Sequence Scr_EnemySkill::Revive() {
    const float third = numbers_.a / 3;
    co_await seconds(third);
    for (int step = 0; step < kRevivalSteps; ++step) {
        // Ten steps of b thousandths make b percent in all: with 1000 hit points and b at 50, each
        // step adds 50 and the total is 500.
        m_Enemy.m_CurrHP += scaled(m_Enemy.m_Hp * to_long(numbers_.b), 0.001f);
        co_await seconds(third / kRevivalSteps);
    }
    co_await seconds(third);

    Scr_Sound::PlayEfm(EFM::MonRevive);
    m_Enemy.Rise();
    object().scale = Vec2(kRevivedScale);
    attach_effect(m_Effect, object(), 1);
    const float haste = fraction(numbers_.c);
    m_Enemy.InsertBuff(
        {.p_EntityType = buff_id(Berserker), .p_ATS_Per = haste, .p_MoveSpeed = haste, .p_LeftTime = kLastingBuff});
}

// Abilities that ride on every so many attacks

void Scr_EnemySkill::AttackCheck() {
    // The count is compared before it is raised: with attacks_between at 3, three attacks pass and
    // the fourth fires. At 0, each attack fires.
    if (m_Enemy.is_dead() || m_AttackCount++ < numbers_.attacks_between) return;
    m_AttackCount = 0;
    FireAttackSkill();
}

void Scr_EnemySkill::FireAttackSkill() {
    switch (m_SkillType) {
        case Jelly: return TakeShareOfHero(true, 0.5f);
        case Attacker_2: return TakeShareOfHero(true, 0.6f);
        case Attacker_4: return TakeShareOfHero(false, 0.25f);
        case Hunter: return Bombard();
        case Warlock: return Drain();
        case Debuffer_1: return Debuff({.p_ATK_Per = -fraction(numbers_.a)});
        case Debuffer_2: return Debuff({.p_ACC = -to_long(numbers_.a)});
        case Supporter: return HealAllies();
        case Attacker_1: return StrikeAgain(BULLET_TYPE::SKILL, 0.2f);
        case Jammer:
            StrikeAgain(BULLET_TYPE::NORMAL, 1);
            // The roll runs from 1 to 100, so b is the chance in percent: 30 succeeds on rolls 1
            // to 30. The stun lasts c seconds.
            if (to_int(numbers_.b) >= random_int(1, 101)) hero().SetSturn(numbers_.c);
            return;
        default: return;
    }
}

void Scr_EnemySkill::TakeShareOfHero(bool of_current, float effect_life) {
    hero().DamageActivePercent(of_current, fraction(numbers_.a), {});
    show_effect(m_Effect, hero_centre(), effect_life);
}

void Scr_EnemySkill::StrikeAgain(BULLET_TYPE type, float effect_life) {
    const Shot shot{.m_DefDamage = m_Enemy.m_Power.attack,
                    .m_Rate = fraction(numbers_.a),
                    .m_Acc = m_Enemy.m_ACC,
                    .m_BulletType = type};
    spawn_bullet(m_Bullet, m_Enemy.m_AttackTrans->world_position()).SetBulletTarget(object(), shot, hero());
    show_effect(m_Effect, hero_centre(), effect_life);
}

void Scr_EnemySkill::Bombard() {
    const Shot shot{.m_DefDamage = m_Enemy.m_Power.attack,
                    .m_Rate = fraction(numbers_.a),
                    .m_Acc = m_Enemy.m_ACC,
                    .m_BulletType = BULLET_TYPE::SKILL};
    // The place is fixed here, and the blast does not follow the hero if he moves.
    const Vec3 target = hero().object().position;
    Scr_Bullet& blast = spawn_bullet(m_Bullet, target);
    blast.SetBulletNonTarget(object(), shot, target, Scr_Bullet::NONETARGET_INFO::EXPLOSION);
    // An explosion does not end on contact; this cuts its life below the bullet's usual 2 seconds.
    blast.object().destroy(1.5f);
}

void Scr_EnemySkill::Drain() {
    TakeShareOfHero(false, 0.5f);
    // The healing is b percent of the enemy's own full health, whatever the hero has lost.
    SendHealing(m_Enemy, hero_centre());
}

void Scr_EnemySkill::Debuff(BUFF_CLASS buff) {
    // Callers fill in just the effect; the identity and the duration, b seconds, are added here
    // for both debuffs.
    buff.p_EntityType = buff_id(m_SkillType);
    buff.p_LeftTime = numbers_.b;
    hero().InsertBuff(buff, m_Effect);
}

void Scr_EnemySkill::HealAllies() {
    int left = to_int(numbers_.a);
    for (const Ref<Scr_Enemy>& ally : GameManager::S->m_SpawnEnemyList) {
        // Dead allies stay in the list and must not use up the count. With a at 3, the first three
        // living ones in list order are healed.
        if (ally->is_dead()) continue;
        if (left-- <= 0) break;
        SendHealing(*ally, ally->object().position);
        Scr_Sound::PlayEfm(EFM::MonHeal);
        attach_effect(m_Effect, ally->object(), 0.5f);
    }
}

void Scr_EnemySkill::SendHealing(Scr_Enemy& patient, Vec3 from) {
    // The patient's full health stands in for the attack value, so b at 10 restores a tenth of it.
    // The HEAL type makes the bullet deliver it as negative damage.
    const Shot healing{.m_DefDamage = patient.m_Hp, .m_Rate = fraction(numbers_.b), .m_BulletType = BULLET_TYPE::HEAL};
    spawn_bullet(m_Bullet, from).SetBulletTarget(object(), healing, patient);
}

// Abilities that answer damage

void Scr_EnemySkill::HitSkillCheck() {
    const bool low = m_Enemy.health() <= fraction(numbers_.a);
    if (m_SkillType == Tanker_1) {
        SetDesperate(low, {.p_DEF_Per = fraction(numbers_.b)});
    } else if (m_SkillType == Attacker_3) {
        const bool begins = m_Enemy.m_CurrHP <= percent_of(m_Enemy.m_Hp, to_long(numbers_.a));
        // Entering the state compares whole hit points, while leaving it compares the health
        // ratio. Healing also comes through here, so the state can end again.
        SetDesperate(m_SingleSkillCheck ? low : begins, {.p_ATK_Per = fraction(numbers_.b)});
    } else if (m_SkillType == Tanker_2 && low && !std::exchange(m_SingleSkillCheck, true)) {
        MendOnce();
    }
}

void Scr_EnemySkill::SetDesperate(bool desperate, BUFF_CLASS buff) {
    // Acts on a change alone; otherwise each hit at low health would insert the buff again.
    if (std::exchange(m_SingleSkillCheck, desperate) == desperate) return;
    object().scale = Vec2(desperate ? kDesperateScale : 1);
    buff.p_EntityType = buff_id(m_SkillType);
    buff.p_LeftTime = kLastingBuff;
    if (desperate) {
        m_Enemy.InsertBuff(buff, m_Effect);
    } else {
        m_Enemy.DeleteBuff(buff.p_EntityType);
    }
}

void Scr_EnemySkill::MendOnce() {
    attach_effect(m_Effect, object(), 1);
    const std::int64_t healed = percent_of(m_Enemy.m_Hp, to_long(numbers_.b));
    // Overkill is dropped first, so the full amount counts: at -30 with 200 healed, the enemy is
    // left with 200 and survives the blow.
    m_Enemy.m_CurrHP = std::max<std::int64_t>(m_Enemy.m_CurrHP, 0) + healed;
    Scr_FontManager::S->UseFontManager(healed, Scr_FontManager::FontStyle::Heal, object());
}
