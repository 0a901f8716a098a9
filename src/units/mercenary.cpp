/*
 * Drives a mercenary from its placing in the editor through battle. In game mode each frame
 * updates the stats, then Battle keeps, drops or seeks a target and starts a repeating
 * AttackEnemy. A tick takes the first charged skill, or else counts toward the skills and strikes;
 * _isAtackEnemyEnd blocks further ticks during the wind-up. Shots are built from the current stats
 * and sent out by shoot, hit and explode. stats_of needs the equipment, symbol and collection
 * singletons to exist.
 */
#include "units/mercenary.h"

#include "engine/core/time.h"
#include "equipment/hero_equip.h"
#include "frame/model/save_data.h"
#include "frame/view_unit.h"
#include "growth/collection_book.h"
#include "growth/symbol_screen.h"
#include "stage/enemy.h"
#include "stage/game_manager.h"
#include "stage/hero_logic.h"
#include "stage/templates.h"
#include "units/editor.h"
#include "units/editor_cell.h"
#include "units/info_bar.h"
#include "units/model/unit_tables.h"
#include "units/targeting.h"

// Over a cell that it may not take, it keeps the last free one that it crossed.
Scr_Entity::Probe Scr_Char::probe(const Scr_Grid& cell) const {
    // A Trap_1_Type piece blocks the cell; a terrain piece of another type may share it with a
    // mercenary.
    const bool trapped = cell.m_TrapObject && cell.m_TrapObject->m_SetType == TYPE::Trap_1_Type;
    return cell.m_CharObject || trapped ? Probe::Keep : Probe::Take;
}

bool Scr_Char::may_drop(Scr_Editor& editor, Cell anchor) const {
    return editor.IsDropCharObject(anchor);
}

void Scr_Char::OnCreate() {
    Scr_Entity::OnCreate();
    m_CharInfo->SetPropIcon(m_CharProp);
    ActiveSkin();
}

void Scr_Char::OnStart() {
    ++SaveModel::s_BigData_ClickBtn_Char;
    m_CharSkillLevelInfoList = Scr_CsvReader::Read(skill_table_of(m_CharName));
    // Row 0 belongs to the first skill and row 1 to the second; a skill with a charge of 0 is not
    // advanced by CountSkill.
    m_Skill1.max_cool_time = row_of(m_CharSkillLevelInfoList, 0).int32(SkillCol::ChargeHits);
    m_Skill2.max_cool_time = row_of(m_CharSkillLevelInfoList, 1).int32(SkillCol::ChargeHits);
}

void Scr_Char::OnFrame() {
    EditorLayCastCheck();
    if (m_SetMode == MODE::GameMode) {
        // Stats come before Battle, which uses the range and interval in the same frame.
        if (Scr_CharEquip::S) CalculationStat();
        m_CharInfo->follow_option();
        Battle();
    }
    age_buffs(m_CharBuffList, frame_time());
    ActiveSkin();
}

void Scr_Char::ActiveSkin() {
    const auto saved = static_cast<SKINTYPE>(SaveModel::s_CharSkin.at(m_Kind));
    // The saved skin is stored and compared in one step, so ChangeSkin runs once per change.
    if (std::exchange(p_CharSkinType, saved) != saved) m_Animator->ChangeSkin(name_of(saved));
}

MercenaryStats Scr_Char::stats_of(CHAR_NAME name, std::span<const CHAR_BUFF> buffs) {
    const MercenaryBonuses bonuses{.symbol = Scr_CharEquip::S->m_CharEquipItemAddStatList.at(index_of(name)),
                                   .equipment = Scr_HeroEquip::S->m_CharEquipItemAddStatList,
                                   .collection = Scr_Dictionary::S->m_ColletionBuffStatList,
                                   .buffs = buffs};
    return mercenary_stats(Scr_Logic::rates(name), Scr_Logic::stats(), bonuses);
}

bool Scr_Char::InsertCharBuff(const CHAR_BUFF& buff, const Prefab& effect) {
    // A refused buff shows no effect either.
    if (!insert_buff(m_CharBuffList, buff)) return false;
    Scr_BuffObject::Show(effect, Scr_BuffObject::BUFF_TARGET::CHAR, buff.p_EntityType, object());
    return true;
}

void Scr_Char::Battle() {
    if (!GameManager::IsRunning()) {
        m_TargetEnemy = nullptr;
        return CancelAttack();
    }
    if (m_TargetEnemy && !can_keep_target(*m_TargetEnemy, object().position, m_Char_RAN)) {
        m_TargetEnemy = nullptr;  // the rhythm goes on, for the next frame's search
    } else if (!target_or_found()) {
        CancelAttack();
    } else if (!is_calling(&Scr_Char::AttackEnemy)) {
        call_every(0, m_Char_ATS, &Scr_Char::AttackEnemy);
    }
}

Ref<Scr_Enemy> Scr_Char::FindEnemy() {
    return m_TargetEnemy = nearest_enemy(object().position, m_Char_RAN);
}

void Scr_Char::AttackEnemy() {
    if (!_isAtackEnemyEnd) return;
    if (target_or_found()) object().mirrored = is_right_of(*m_TargetEnemy);
    play_attack(1 / m_Char_ATS);

    if (m_Skill1.charged()) {
        m_Skill1.cool_time = 0;
        start(skill_turn(&Scr_Char::Skill_1));
    } else if (m_Skill2.charged()) {
        m_Skill2.cool_time = 0;
        start(skill_turn(&Scr_Char::Skill_2));
    } else {
        // Counting comes before the target check, so a tick that finds no enemy still charges the
        // skills.
        CountSkill();
        if (m_TargetEnemy) start(AttackEnemy_Cor());
    }
}

void Scr_Char::CountSkill() {
    const auto count = [this](Skill& skill) {
        // A self-buff does not charge while its effect lasts. The skill is told apart by address,
        // hence the reference parameter.
        const bool held_back = &skill == buff_skill() && CharBuffCheck(buff_id(m_CharName));
        if (skill.max_cool_time != 0 && !held_back) ++skill.cool_time;
    };
    count(m_Skill1);
    if (second_skills_unlocked()) count(m_Skill2);
}

Sequence Scr_Char::AttackEnemy_Cor() {
    _isAtackEnemyEnd = false;
    co_await wind_up();
    _isAtackEnemyEnd = true;
    // Battle may have cleared or changed the target during the wind-up, so the strike goes to the
    // current one.
    if (m_TargetEnemy) Strike(*m_TargetEnemy);
}

// The act runs whether or not a target is left, unlike the normal strike.
Sequence Scr_Char::skill_turn(void (Scr_Char::*act)()) {
    _isAtackEnemyEnd = false;
    co_await wind_up();
    _isAtackEnemyEnd = true;
    (this->*act)();
}

Wait Scr_Char::wind_up() const {
    // This keeps step with play_attack's speed of 1 / m_Char_ATS: an interval of 2 plays at half
    // speed and waits twice kHitMoment.
    return seconds(kHitMoment * m_Char_ATS);
}

void Scr_Char::play_attack(float speed) {
    m_Animator->ChangeAnimationSpeed(speed);
    m_Animator->SetAnimation(UNIT_ANIMATION::attack, false);
}

bool Scr_Char::is_right_of(const Scr_Enemy& enemy) const {
    return object().position.x >= enemy.object().position.x;
}

Vec3 Scr_Char::chest() const {
    return object().position + kChestHeight;
}

bool Scr_Char::second_skills_unlocked() {
    return SaveModel::s_CharSkillUnLock_2 == 1;
}

Shot Scr_Char::normal_shot() const {
    return {.m_DefDamage = m_Char_ATK,
            .m_Cri = m_Char_CriRate,
            .m_Cridmg = m_Char_Cridmg,
            .m_Acc = m_Char_ACC,
            .m_BulletProp = m_CharProp};
}

// Stays a normal shot with its critical values and changes only the rate; m_Char_SkillDmg is not
// added.
Shot Scr_Char::empowered_shot() const {
    Shot shot = normal_shot();
    shot.m_Rate = skill_rate(row_of(m_CharSkillLevelInfoList, 0), SaveModel::s_Hero_Lv_VALUE);
    return shot;
}

Shot Scr_Char::skill_shot(const Skill& skill) const {
    // Pass the member itself: the address decides the row, and a copy of the first skill would
    // read row 1.
    const CustomDic& row = row_of(m_CharSkillLevelInfoList, &skill == &m_Skill1 ? 0 : 1);
    Shot shot = normal_shot();
    shot.m_Rate = m_Char_SkillDmg + skill_rate(row, SaveModel::s_Hero_Lv_VALUE);
    shot.m_Cri = 0;
    shot.m_BulletType = BULLET_TYPE::SKILL;
    return shot;
}

void Scr_Char::shoot(const Prefab& bullet, Vec3 from, const Shot& shot, Scr_Enemy& target) {
    spawn_bullet(bullet, from).SetBulletTarget(object(), shot, target);
}

void Scr_Char::hit(const Shot& shot, Scr_Enemy& target) {
    // The bullet starts at the target's own position, so it does not fly over from the mercenary.
    shoot(m_Bullet, target.object().position, shot, target);
}

void Scr_Char::explode(const Prefab& bullet, Vec3 at, const Shot& shot, float life) {
    Scr_Bullet& blast = spawn_bullet(bullet, at);
    blast.SetBulletNonTarget(object(), shot, at, Scr_Bullet::NONETARGET_INFO::EXPLOSION);
    blast.object().top().destroy(life);
}

void Scr_Char::show_blow(const Scr_Enemy& target, float height) {
    show_effect(m_HitEffect, target.object().position + Vec3(0, height, 0), 0.25f).mirrored = is_right_of(target);
}

// Every buff that a mercenary gives itself is its second skill.
void Scr_Char::buff_self(CHAR_BUFF buff) {
    // CountSkill checks for this same id, which keeps the skill from charging while the buff is
    // active.
    buff.p_EntityType = buff_id(m_CharName);
    InsertCharBuff(buff, m_Skill2.aura);
    if (buff.p_ATS > 0) CancelAttack();  // the rhythm takes up a new interval only when it restarts
}
