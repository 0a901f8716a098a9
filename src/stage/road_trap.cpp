/*
 * Runs the traps that lie on the road. Contacts keep a list of the enemies on the trap, and each
 * frame clears the fallen from it, advances the timer and may start a skill. Time or kills take a
 * trap from IDLE to READY, its skill sequence makes it ACTIVE, and the end of the sequence returns
 * it to IDLE so that arming can begin again. SLOW acts on contact and THORN strikes on its own
 * timer, both without a sequence.
 */
#include "stage/road_trap.h"

#include "engine/anim/skeleton.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "frame/sound.h"
#include "stage/enemy.h"
#include "stage/game_manager.h"
#include "stage/templates.h"
#include "units/editor.h"
#include "units/editor_cell.h"
#include "units/hero.h"
#include "units/mercenary.h"
#include "units/targeting.h"

using enum TRAP1_NAME;
using enum Scr_Trap1::TRAP1_STATE;

Scr_Entity::Probe Scr_Trap1::probe(const Scr_Grid& cell) const {
    return cell.m_CharObject || cell.m_TrapObject ? Probe::Clear : Probe::Take;
}

bool Scr_Trap1::may_drop(Scr_Editor& editor, Cell) const {
    return editor.IsDropTrap1Object();
}

// A timed trap is armed from the first frame.
void Scr_Trap1::OnStart() {
    if (m_SetMode == MODE::EditorMode) return;
    m_SkillCurTime = m_SkillMaxTime;
    // With the count already full, the next kill arms this trap; the other traps armed by kills
    // start from zero.
    if (m_TrapName == KNOCK_BACK) m_EnemyKillCount = m_MaxKillCount;
    if (m_MaxKillCount > 0) set_state(IDLE);
}

void Scr_Trap1::OnFrame() {
    if (m_SetMode != MODE::GameMode) return EditorLayCastCheck();

    // Comes first so that the list holds neither missing nor dead enemies when the front one is
    // picked as prey below.
    forget_the_fallen();
    if (m_TrapName == THORN) Trap7_Skill();
    arm_by_time();
    // An armed trap waits in READY until an enemy stands on it. The sequences begin by setting
    // ACTIVE, which keeps later frames from starting them again.
    if (m_TrapState != READY || m_DetectedEnemyList.empty()) return;
    switch (m_TrapName) {
        case DEATH: start(Trap5_SkillCor(m_DetectedEnemyList.front())); break;
        case FROZEN: start(Trap2_SkillCor()); break;
        case WIND: start(Trap1_SkillCor()); break;
        case KNOCK_BACK: start(Trap8_SkillCor()); break;
        default: break;
    }
}

void Scr_Trap1::OnContact(Object& other) {
    const Ref<Scr_Enemy> enemy = enemy_in_play(other);
    if (!enemy) return;
    if (m_TrapName == SLOW) Trap3_Skill(*enemy);
    // An enemy that walks in after the sequence has frozen the others would otherwise cross
    // freely.
    if (m_TrapName == FROZEN && m_TrapState == ACTIVE) enemy->m_IsFrozen = true;
    m_DetectedEnemyList.push_back(enemy);
}

// Effects tied to standing on the trap are undone here, because the thaw at the end of the freeze
// reaches only the enemies still inside.
void Scr_Trap1::OnContactEnd(Object& other) {
    const Ref<Scr_Enemy> enemy = enemy_in_play(other);
    if (!enemy) return;
    if (m_TrapName == FROZEN) enemy->m_IsFrozen = false;
    if (m_TrapName == SLOW) {
        enemy->DeleteBuff(buff_id(m_TrapName));
        enemy->m_SlowEffect->hide();
    }
    std::erase(m_DetectedEnemyList, enemy);
}

Ref<Scr_Enemy> Scr_Trap1::enemy_in_play(const Object& other) const {
    // Gives null in the editor, while the game is not running, or when the other object is no
    // enemy. Both contact handlers then do nothing.
    return m_SetMode == MODE::GameMode && GameManager::IsRunning() ? other.find<Scr_Enemy>() : nullptr;
}

// A copy, since what a trap does to one enemy can change the list.
std::vector<Ref<Scr_Enemy>> Scr_Trap1::enemies_inside() const {
    std::vector<Ref<Scr_Enemy>> enemies = m_DetectedEnemyList;
    std::erase(enemies, Ref<Scr_Enemy>());
    return enemies;
}

void Scr_Trap1::forget_the_fallen() {
    std::erase_if(m_DetectedEnemyList, [this](const Ref<Scr_Enemy>& enemy) {
        if (!enemy) return true;
        // The flag is cleared before the enemy leaves the list, since the sequence's own thaw goes
        // through that list and would miss it.
        if (m_TrapName == FROZEN && enemy->is_dead()) enemy->m_IsFrozen = false;
        return enemy->is_dead();
    });
}

void Scr_Trap1::arm_by_time() {
    // Time counts only in IDLE, so the seconds a skill takes are not part of the next wait. A
    // maximum of 0 turns timed arming off.
    if (m_SkillMaxTime <= 0 || m_TrapState != IDLE) return;
    if (m_SkillCurTime < m_SkillMaxTime) {
        m_SkillCurTime += frame_time();
    } else {
        m_SkillCurTime = 0;
        set_state(READY);
    }
}

void Scr_Trap1::AddKillCount() {
    // The increment stands after the state check, so kills made while the trap is READY or ACTIVE
    // are not counted. With a maximum of 20, the twentieth counted kill arms it.
    if (m_MaxKillCount <= 0 || m_TrapState != IDLE || ++m_EnemyKillCount < m_MaxKillCount) return;
    m_EnemyKillCount = 0;
    set_state(READY);
    // These two reach beyond the trap's own tiles, so they start at once. KNOCK_BACK stays READY
    // until OnFrame finds an enemy on it.
    if (m_TrapName == SUNCLOCK) start(Trap6_SkillCor());
    if (m_TrapName == PULL) start(Trap4_SkillCor());
}

void Scr_Trap1::set_state(TRAP1_STATE state) {
    m_TrapState = state;
    // The state is the index into the names, so they must keep the order of TRAP1_STATE.
    m_Model->play(std::array{"rest", "idle", "fire"}.at(index_of(state)));
}

void Scr_Trap1::Trap3_Skill(Scr_Enemy& enemy) {
    // The buff has no short time limit of its own; OnContactEnd deletes it by the same id.
    enemy.InsertBuff({.p_EntityType = buff_id(m_TrapName), .p_MoveSpeed = -0.4f, .p_LeftTime = kLastingBuff});
    enemy.m_SlowEffect->show();
}

void Scr_Trap1::Trap7_Skill() {
    if (m_SkillCurTime <= m_SkillMaxTime) {
        m_SkillCurTime += frame_time();
        return;
    }
    // The timer restarts even when nobody is on the trap, so an enemy that arrives just afterwards
    // waits for the next strike.
    m_SkillCurTime = 0;
    if (m_DetectedEnemyList.empty()) return;

    m_Model->play("fire");
    Scr_Sound::PlayEfm(EFM::Trap_Thorn);
    for (const Ref<Scr_Enemy>& enemy : enemies_inside()) {
        show_effect(m_SkillEffect, enemy->object().position, 0.5f);
        // Enemies whose health() is below 0.4 still get the effect but take no damage, so thorns
        // alone do not finish them off.
        if (enemy->health() >= 0.4f) enemy->DamageActivePercent(false, 0.08f, nullptr);
    }
}

Sequence Scr_Trap1::Trap1_SkillCor() {
    set_state(ACTIVE);
    for (int tile = 0; tile < tile_count(); ++tile) show_effect(m_SkillEffect, tile_position(tile), 1);
    co_await seconds(0.3f);

    // The list is read after the wait, so the gust hits those on the trap now, not those who set
    // it off.
    for (const Ref<Scr_Enemy>& enemy : enemies_inside()) {
        enemy->DamageActivePercent(true, 0.3f, nullptr);
        enemy->GoBack(-1);
    }
    Scr_Sound::PlayEfm(EFM::Trap_Wind);
    co_await seconds(0.7f);
    set_state(IDLE);
}

Sequence Scr_Trap1::Trap2_SkillCor() {
    constexpr float kFreezeSeconds = 3;
    set_state(ACTIVE);
    show_effect(m_SkillEffect, tile_position(0), kFreezeSeconds);
    Scr_Sound::PlayEfm(EFM::Trap_Ice);
    co_await seconds(0.1f);

    for (const Ref<Scr_Enemy>& enemy : enemies_inside()) enemy->m_IsFrozen = true;
    co_await seconds(kFreezeSeconds);
    // The list is taken afresh, because enemies may have entered, left or died during the freeze.
    // Those who entered were frozen in OnContact and are thawed here too.
    for (const Ref<Scr_Enemy>& enemy : enemies_inside()) enemy->m_IsFrozen = false;
    set_state(IDLE);
}

Sequence Scr_Trap1::Trap4_SkillCor() {
    set_state(ACTIVE);
    std::vector<Ref<Scr_Enemy>> pulled = living_enemies();
    if (const int count = static_cast<int>(pulled.size()); count > 8) {
        // Shuffling before the cut makes the choice random rather than favouring the front of the
        // list.
        for (int i = 0; i < count; ++i) std::swap(pulled[i], pulled[random_int(i, count)]);
        pulled.resize(7);
    }
    for (const Ref<Scr_Enemy>& enemy : pulled) show_effect(m_SkillEffect, enemy->object().position, 1.5f);
    Scr_Sound::PlayEfm(EFM::Trap_Absorb);
    co_await seconds(0.1f);

    for (const Ref<Scr_Enemy>& enemy : pulled) {
        // An enemy may be gone after the wait, hence the check. Each one gets its own random tile,
        // so the group does not land on a single spot.
        if (enemy) enemy->GoBack(tile_position(random_int(3, 6)));  // the middle row
    }
    co_await seconds(1.4f);
    set_state(IDLE);
}

// The prey is passed by value so that the sequence holds its own reference across the wait. It may
// be gone by then, but it is still struck if it has merely walked off the trap.
Sequence Scr_Trap1::Trap5_SkillCor(Ref<Scr_Enemy> prey) {
    set_state(ACTIVE);
    co_await seconds(0.3f);

    if (prey) {
        // Becoming a child of the prey makes the effect move along with it.
        show_effect(m_SkillEffect, prey->object().position + Vec3(0, 0.7f, 0), 0.5f).set_parent(prey->object());
        Scr_Sound::PlayEfm(EFM::Trap_Death);
        prey->DamageActivePercent(false, 1, nullptr);
    }
    co_await seconds(1);
    set_state(IDLE);
}

Sequence Scr_Trap1::Trap6_SkillCor() {
    constexpr int kCritRate = 10;
    constexpr float kSeconds = 6;

    set_state(ACTIVE);
    Scr_Sound::PlayEfm(EFM::Trap_Sun);
    Scr_Hero::S->InsertBuff({.p_EntityType = buff_id(m_TrapName), .p_CRI_Rate = kCritRate, .p_LeftTime = kSeconds},
                            m_SkillEffect);
    for (const Ref<Scr_Char>& mercenary : GameManager::S->m_SpawnCharList) {
        mercenary->InsertCharBuff(
            {.p_EntityType = buff_id(m_TrapName), .p_CRI_Rate = kCritRate, .p_LeftTime = kSeconds}, m_SkillEffect);
    }
    // The trap stays ACTIVE exactly as long as the buffs last, so kills made under them do not
    // count towards the next use.
    co_await seconds(kSeconds);
    set_state(IDLE);
}

Sequence Scr_Trap1::Trap8_SkillCor() {
    set_state(ACTIVE);
    co_await seconds(0.3f);

    Scr_Sound::PlayEfm(EFM::TrapSpring);
    for (const Ref<Scr_Enemy>& enemy : enemies_inside()) {
        show_effect(m_SkillEffect, enemy->object().position, 1.5f);
        enemy->GoBack(0);
    }
    // The trap returns to IDLE only after this pause, and kills made before then are not counted.
    co_await seconds(1.2f);
    set_state(IDLE);
}
