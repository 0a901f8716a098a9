/*
 * Runs the hero in battle: damage and healing, experience and levels, and the bow's rhythm. Each
 * frame Battle keeps, drops or seeks a target and, if no rhythm is running yet, starts a repeating
 * AttackEnemy at the attack interval. A tick begins one turn, either a charged skill or a normal
 * arrow, and _isAtackEnemyEnd holds back further ticks until that turn frees it. Normal arrows in
 * turn charge the slotted skills. Stats come from Scr_Logic, while hit points and the experience
 * goal are static and can be read without the instance.
 */
#include "units/hero.h"

#include "frame/font_manager.h"
#include "frame/level_up_popup.h"
#include "frame/model/save_data.h"
#include "frame/sound.h"
#include "frame/view_unit.h"
#include "online/usage.h"
#include "stage/enemy.h"
#include "stage/game_manager.h"
#include "stage/hero_logic.h"
#include "stage/templates.h"
#include "units/info_bar.h"
#include "units/model/unit_tables.h"
#include "units/targeting.h"

namespace {

constexpr int kGuideLevel = 5;

}  // namespace

void Scr_Hero::OnCreate() {
    S = this;
    m_CurrHP = Scr_Logic::us_Hero_HP;
    p_InfoBar->SetPropIcon(m_HeroProp);

    m_HeroSkillLevelInfoList = Scr_CsvReader::Read(CSVLIST::HeroSkillInfo);
    for (const HERO_SKILL skill : members_of<HERO_SKILL, kHeroSkillCount>()) {
        const int hits = row_of(m_HeroSkillLevelInfoList, skill).int32(SkillCol::ChargeHits);
        m_HeroSkillInfoList.push_back({.m_HeroSkillName = skill, .m_HeroSkillMaxCount = hits});
        // SkillCancel indexes the list with a checked lookup, so the record has to be pushed
        // first.
        SkillCancel(skill);
    }
    m_HeroMaxEXPList = Scr_CsvReader::Read(CSVLIST::HeroLevelExp);
    SetState();
}

void Scr_Hero::OnFrame() {
    Battle();
    m_CurrHP = std::min(m_CurrHP, Scr_Logic::us_Hero_HP);
    BuffTimeCheck();
    m_SturnEffect->set_shown(m_SturnTime > 0);
    m_FocusEffect->set_shown(is_slotted(HERO_SKILL::SKILL_6));
    p_InfoBar->follow_option();
}

void Scr_Hero::DamageActive(std::string_view amount) {
    if (GameManager::IsRunning()) take_damage(parse_long(amount));
}

// A negative fraction heals: -0.1 of 1000 full hit points gives -100, shows 100 in the healing
// style and adds it through take_damage; OnFrame trims any surplus.
void Scr_Hero::DamageActivePercent(bool of_current, float fraction, Ref<Object>) {
    if (!GameManager::IsRunning()) return;
    const std::int64_t amount = scaled(of_current ? m_CurrHP : Scr_Logic::us_Hero_HP, fraction);
    if (amount < 0) Scr_FontManager::S->UseFontManager(-amount, Scr_FontManager::FontStyle::Heal, object());
    take_damage(amount);
}

void Scr_Hero::take_damage(std::int64_t amount) {
    m_CurrHP = std::max<std::int64_t>(m_CurrHP - amount, 0);
    if (m_CurrHP == 0) GameManager::S->Stage_Fail();
}

void Scr_Hero::AddEXP(std::int64_t exp) {
    SaveModel::s_Hero_Exp_VALUE += exp_with_bonus(exp, Scr_Logic::us_AddExp);
    if (SaveModel::s_Hero_Exp_VALUE >= m_MaxExp) attach_effect(m_LevelUpEffect, object(), 1.2f);
    // One gain can cover several levels. With 250 points and goals of 100, then 120, two rounds
    // leave 30; SetState must follow gain_level so that the next round compares with the new goal.
    while (SaveModel::s_Hero_Exp_VALUE >= m_MaxExp) {
        SaveModel::s_Hero_Exp_VALUE -= m_MaxExp;
        gain_level();
        SetState();
        m_CurrHP = Scr_Logic::us_Hero_HP;
        celebrate_level();
    }
}

void Scr_Hero::celebrate_level() {
    report_usage();
    if (SaveModel::s_Hero_Lv_VALUE == kGuideLevel) GameManager::S->ShowGuidePanel();
    Scr_Sound::PlayEfm(EFM::LevelUp);
    Scr_LevelUpPopUpManager::S->ActiveLevelUpPopUp();
}

void Scr_Hero::SetState() {
    m_MaxExp = exp_to_next_level(m_HeroMaxEXPList, SaveModel::s_Hero_Lv_VALUE);
}

void Scr_Hero::Battle() {
    if (!GameManager::IsRunning() || m_SturnTime > 0) return CancelAttack();

    if (m_TargetEnemy && !can_keep_target(*m_TargetEnemy, object().position, Scr_Logic::us_Hero_RAN)) {
        m_TargetEnemy = nullptr;  // the rhythm goes on, for the next frame's search
    } else if (!target_or_found(m_TargetEnemy)) {
        CancelAttack();
    } else if (!is_calling(&Scr_Hero::AttackEnemy)) {
        AttackCoroutine();
    }
}

Ref<Scr_Enemy> Scr_Hero::FindEnemy() {
    return m_TargetEnemy = nearest_enemy(object().position, Scr_Logic::us_Hero_RAN);
}

void Scr_Hero::AttackCoroutine() {
    // The stats are refreshed first because call_every is given the interval just once, here.
    Scr_Logic::S->MainStatLogic();
    call_every(0, Scr_Logic::us_Hero_ATS, &Scr_Hero::AttackEnemy);
}

void Scr_Hero::AttackEnemy() {
    if (!_isAtackEnemyEnd || !m_TargetEnemy) return;
    _isAtackEnemyEnd = false;
    if (!start_ready_skill()) start(AttackEnemy_Cor());
}

Sequence Scr_Hero::AttackEnemy_Cor() {
    Ref<Scr_Enemy> target = m_TargetEnemy;
    co_await draw_bow();
    _isAtackEnemyEnd = true;
    // The target may be gone after the draw, in which case the nearest enemy takes the arrow; with
    // none in range, no skill charge is counted.
    target = target_or_found(target);
    if (!target) co_return;

    AddSkillCount();
    const bool bounces = is_slotted(HERO_SKILL::SKILL_10);
    const float rate = bounces ? SkillRate(HERO_SKILL::SKILL_10) : 1;
    spawn_bullet(bullet(bounces ? BULLET_INFO::SKILL_10 : BULLET_INFO::NORAML), object().position + kChestHeight)
        .SetBulletTarget(object(), shot(rate, BULLET_TYPE::NORMAL), *target);
}

Wait Scr_Hero::draw_bow(float slowness) {
    // With an interval of 0.5 and slowness 2 the attack lasts 1 second and plays at speed 1; the
    // wait is the kHitMoment share of that length.
    const float length = slowness * Scr_Logic::us_Hero_ATS;
    m_Animator->ChangeAnimationSpeed(1 / length);
    m_Animator->SetAnimation(UNIT_ANIMATION::attack, false);
    return seconds(kHitMoment * length);
}

Shot Scr_Hero::shot(float rate, BULLET_TYPE type) const {
    // Skill shots carry zero critical rate and damage.
    const bool normal = type == BULLET_TYPE::NORMAL;
    return {.m_DefDamage = Scr_Logic::us_Hero_ATK,
            .m_Rate = rate,
            .m_Cri = normal ? Scr_Logic::us_Hero_CRIRATE : 0,
            .m_Cridmg = normal ? Scr_Logic::us_Hero_CRIDAMG : 0,
            .m_Acc = Scr_Logic::us_Hero_ACC,
            .m_BulletProp = m_HeroProp,
            .m_BulletType = type};
}
