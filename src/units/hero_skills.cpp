/*
 * Charges the slotted skills and plays them out as the hero's turns. AddSkillCount counts a normal
 * arrow for each filled slot, and start_ready_skill hands a tick to the first ready skill, whose
 * coroutine then owns the turn. Aimed skills and Skill_3_Cor hold the turn to their end and give
 * it back in end_skill_turn. Skill_8_Cor and speed_skill free it earlier and restart their charge
 * when they finish. Each path must set _isAtackEnemyEnd again, or the hero stops attacking.
 */
#include "engine/core/random.h"
#include "equipment/hero_equip.h"
#include "frame/model/save_data.h"
#include "frame/sound.h"
#include "frame/view_unit.h"
#include "stage/enemy.h"
#include "stage/hero_logic.h"
#include "stage/templates.h"
#include "units/hero.h"
#include "units/model/formation.h"
#include "units/model/unit_tables.h"
#include "units/skill_arrow.h"
#include "units/targeting.h"

using enum HERO_SKILL;
using Flight = Scr_Bullet::NONETARGET_INFO;

// The row is evaluated at the hero's level plus the equipment's bonus levels. SKILL_10 scales
// normal arrows, so the skill damage bonus is left out of it.
float Scr_Hero::SkillRate(HERO_SKILL skill) const {
    const std::int64_t level =
        SaveModel::s_Hero_Lv_VALUE + skill_level_bonus(skill, Scr_HeroEquip::S->m_CharEquipItemAddStatList);
    const float rate = skill_rate(row_of(m_HeroSkillLevelInfoList, skill), level);
    return skill == SKILL_10 ? rate : rate + Scr_Logic::us_Hero_AddSkillDamg;
}

void Scr_Hero::AddSkillCount() {
    for (int slot = 0; slot < kHeroSkillSlotCount; ++slot) {
        if (const HERO_SKILL skill = slotted_skill(slot); skill != NONE)
            m_HeroSkillInfoList[index_of(skill)].count_hit();
    }
}

bool Scr_Hero::start_ready_skill() {
    for (int slot = 0; slot < kHeroSkillSlotCount; ++slot) {
        const HERO_SKILL skill = slotted_skill(slot);
        // The exchange consumes the ready mark. Since the loop returns at the first skill started,
        // later ready slots keep theirs for another turn, while a passive one loses its mark and
        // lets the search go on.
        if (skill == NONE || !std::exchange(m_HeroSkillInfoList[index_of(skill)].m_IsSkillReady, false)) continue;
        switch (skill) {
            case SKILL_1: start(aimed_skill(skill, 1, &Scr_Hero::loose_power_arrow)); break;
            case SKILL_2: start(aimed_skill(skill, 1, &Scr_Hero::loose_bomb_arrow)); break;
            case SKILL_3: start(Skill_3_Cor()); break;
            case SKILL_4: start(aimed_skill(skill, 1, &Scr_Hero::loose_spirit_arrow)); break;
            case SKILL_7: start(aimed_skill(skill, 2, &Scr_Hero::loose_piercing_arrow)); break;
            case SKILL_8: start(Skill_8_Cor()); break;
            case SKILL_5:
            case SKILL_11: start(speed_skill(skill)); break;
            default: continue;  // a passive skill takes no turn
        }
        return true;
    }
    return false;
}

void Scr_Hero::end_skill_turn(HERO_SKILL skill) {
    CancelAttack();
    SkillCancel(skill);
    _isAtackEnemyEnd = true;
}

// With nobody left to aim at, the charge is lost.
Sequence Scr_Hero::aimed_skill(HERO_SKILL skill, float slowness, void (Scr_Hero::*loose)(const Shot&, Scr_Enemy&)) {
    Ref<Scr_Enemy> target = m_TargetEnemy;
    Shot arrow = shot(SkillRate(skill), BULLET_TYPE::SKILL);
    co_await draw_bow(slowness);

    if (skill != SKILL_7) arrow = shot(SkillRate(skill), BULLET_TYPE::SKILL);  // only that one is fixed as it is drawn
    target = target_or_found(target);
    if (target) (this->*loose)(arrow, *target);
    // The turn ends even without a shot; skipping this would leave _isAtackEnemyEnd false and
    // block every later tick.
    end_skill_turn(skill);
}

void Scr_Hero::loose_power_arrow(const Shot& shot, Scr_Enemy& target) {
    spawn_bullet(bullet(BULLET_INFO::SKILL_1), object().position + kChestHeight)
        .SetBulletTarget(object(), shot, target);
}

void Scr_Hero::loose_spirit_arrow(const Shot& shot, Scr_Enemy& target) {
    spawn_bullet(bullet(BULLET_INFO::SKILL_4), object().position + kChestHeight)
        .SetBulletTarget(object(), shot, target);
}

void Scr_Hero::loose_bomb_arrow(const Shot& shot, Scr_Enemy& target) {
    const Vec3 from(Vec2(object().position) + Vec2(2, 1), 0);
    spawn(bullet(BULLET_INFO::SKILL_2), from).get<Scr_HeroSkill>().NoneTargetInit(shot, target.object().position);
}

void Scr_Hero::loose_piercing_arrow(const Shot& shot, Scr_Enemy& target) {
    constexpr float kReach = 30;
    const Vec2 from = object().position;
    // The aim lies 30 units along the line to the target, however near that is. A target 3 right
    // and 4 up gives the direction (0.6, 0.8) and an aim 18 right and 24 up of the hero.
    const Vec2 aim = from + kReach * glm::normalize(Vec2(target.object().position) - from);
    spawn_bullet(bullet(BULLET_INFO::SKILL_7), object().position + kChestHeight)
        .SetBulletNonTarget(object(), shot, Vec3(aim, 0), Flight::ONEBYMULTI);
}

// Each arrow picks its own enemy.
Sequence Scr_Hero::Skill_3_Cor() {
    constexpr int kArrows = 7;
    // Taken before the draw, so stat changes during the draw or the volley do not reach the
    // arrows.
    const Shot arrow = shot(SkillRate(SKILL_3), BULLET_TYPE::SKILL);
    co_await draw_bow();

    for (int loosed = 1;; ++loosed) {
        const Vec3 from = object().position + Vec3(2, 1.3f, 0);
        spawn(bullet(BULLET_INFO::SKILL_3), from).get<Scr_HeroSkill>().NoneTargetInit(arrow, object().position);
        // Leaving before the wait gives seven arrows but six pauses, 0.6 seconds in all, and no
        // extra animation after the last.
        if (loosed == kArrows) break;
        m_Animator->ChangeAnimationSpeed(5);
        m_Animator->SetAnimation(UNIT_ANIMATION::attack, false);
        co_await seconds(0.1f);
    }
    end_skill_turn(SKILL_3);
}

// The hero shoots on while the missiles fall, but the skill charges again only after the last.
Sequence Scr_Hero::Skill_8_Cor() {
    constexpr int kMissiles = 30;
    constexpr Vec3 kSky{0, 10, 0};
    Scr_Sound::PlayEfm(EFM::HeroSkill8);
    co_await draw_bow(2);
    // Freed before the first missile, so that normal turns can run during the volley, whose 29
    // pauses take 2.9 seconds.
    _isAtackEnemyEnd = true;
    CancelAttack();

    const Shot missile = shot(SkillRate(SKILL_8), BULLET_TYPE::SKILL);
    for (int i = 0; i < kMissiles; ++i) {
        if (i > 0) co_await seconds(0.1f);
        const Cell cell{random_int(0, kGridRows), random_int(-1, kGridColumns)};  // the goal column too
        const Vec3 ground(cell.x(), cell.y(), 0);
        spawn_bullet(bullet(BULLET_INFO::SKILL_8), ground + kSky)
            .SetBulletNonTarget(object(), missile, ground, Flight::NONE);
    }
    SkillCancel(SKILL_8);
}

// The stats follow Hero_SpeedUp; the rhythm is restarted at both ends, to take up the changed interval.
Sequence Scr_Hero::speed_skill(HERO_SKILL skill) {
    constexpr float kSeconds = 7;
    Scr_Sound::PlayEfm(skill == SKILL_5 ? EFM::SpeedBuff : EFM::HeroSkill11);
    Hero_SpeedUp = true;
    _isAtackEnemyEnd = true;
    CancelAttack();
    show_effect(skill == SKILL_5 ? m_Skill_5_Effect : m_Skill_11_Effect, object().position + kChestHeight, kSeconds);
    co_await seconds(kSeconds);

    Hero_SpeedUp = false;
    SkillCancel(skill);
    // The restart goes through AttackCoroutine, which recomputes the stats before it reads the
    // interval.
    CancelAttack();
}
