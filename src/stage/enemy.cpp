/*
 * Runs an enemy from its spawning to its corpse. InitEnemy fills in its numbers and aims it at its
 * road; then each frame settles stun and freezing, rebuilds its power from the base values and the
 * buffs, and lets Act choose between walking and attacking. ChangeState owns the animation and the
 * attack sequence, so states must be changed through it. Damage and healing both pass through
 * TakeDamage, which consults the enemy's skill before it decides on death. Throws and leaps set a
 * new road target along with the hop, so that walking resumes from the right place.
 */
#include "stage/enemy.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "frame/font_manager.h"
#include "frame/sound.h"
#include "stage/enemy_skill.h"
#include "stage/game_manager.h"
#include "stage/hero_logic.h"
#include "stage/hp_bar.h"
#include "stage/templates.h"
#include "units/hero.h"

namespace {

constexpr float kArrival = 0.2f;
constexpr float kShootingRange = 5;  // from here on, it shoots
constexpr float kHopHeight = 2, kHopSeconds = 1;
constexpr float kThrownStun = 2;
constexpr Vec2 kThrowDistance{2, 0};
constexpr float kCorpseSeconds = 1;
constexpr float kFlinchSeconds = 0.18f;
constexpr Vec2 kFlinchSquash{1.1f, 0.9f};
constexpr Color kFlinchTint = Color::hex(0xFF8A80);
constexpr Color kFrozenTint = Color::hex(0x6FA8FF);

Vec2 centre_of(Cell cell) {
    return {cell.x(), cell.y()};
}

}  // namespace

// The type and the road must be set before this call, as the pace row, the scale and the first
// road point depend on them. p_RootMoveIndex goes from -1 to 0 here if the road has any points.
void Scr_Enemy::InitEnemy(const EnemyStats& stats) {
    m_Hp = m_CurrHP = stats.hit_points;
    m_EVA = stats.evasion;
    m_DRC = stats.reduction;
    m_EXP = stats.experience;
    const CustomDic& pace = row_of(GameManager::S->MonsterTypeInfoList, m_EnemyType);
    m_Power = m_BasePower = {stats.attack, stats.defence, pace.real(PaceCol::Speed), pace.real(PaceCol::Interval)};
    if (m_EnemyType == ENEMY_TYPE::Big || m_EnemyType == ENEMY_TYPE::Boss) ScaleLeveling();
    UpdateNextRoot();
}

void Scr_Enemy::ScaleLeveling() {
    static constexpr std::array kScales = {2.0f, 1.8f, 1.5f};
    // kScales has no entry for XL, the size that the others are brought up to.
    if (m_EnemySize != ENEMY_SIZE::XL) object().scale = Vec2(kScales.at(index_of(m_EnemySize)));
}

Ref<Object> Scr_Enemy::HitPoint() const {
    // Each call may pick another point, so a caller that follows one must keep it. The list must
    // not be empty.
    return m_HitPoints.at(random_int(0, static_cast<int>(m_HitPoints.size())));
}

void Scr_Enemy::ChangeState(ENEMY_STATE state) {
    // Asking for the current state does nothing. Act asks for Move on each walking frame, which
    // would otherwise restart the clip.
    if (std::exchange(m_EnemyState, state) == state) return;
    // The attack sequence loops forever, and this is what ends it.
    attacking_.stop();
    if (state == ENEMY_STATE::Attack) {
        attacking_ = start(DelayAttack_Cor());
    } else {
        m_Anim->play(state == ENEMY_STATE::Die ? "die" : "walk");
    }
}

void Scr_Enemy::OnFrame() {
    ShowCondition();
    if (!is_dead()) {
        if (m_SturnTime > 0 || m_IsFrozen) {
            ChangeState(ENEMY_STATE::Stern);
        } else if (m_EnemyState == ENEMY_STATE::Stern) {
            Rise();
        }
    }
    // Rebuilt from the base on each frame, so buffs do not pile up and an expired one leaves no
    // trace. m_VarSpeed must follow, as this assignment overwrites the speed.
    m_Power = buffed(m_BasePower, m_BuffList, Scr_Logic::us_EnemyDefPercentDown, Scr_Logic::us_EnemyDefDown);
    m_Power.speed *= m_VarSpeed;
    BuffTimeCheck();
    if (m_EnemyState != ENEMY_STATE::Stern && !is_dead()) Act();
}

void Scr_Enemy::ShowCondition() {
    const bool frozen = m_IsFrozen && !is_dead();
    m_SternEffect->set_shown(m_SturnTime > 0 && !is_dead());
    m_FrozenEffect->set_shown(frozen);
    // A dead enemy does not count as frozen, or its death clip would stand still.
    m_Anim->speed = frozen ? 0 : 1;

    // Fades from 1 to 0 in 0.18 seconds, so 0.09 seconds after a hit the tint and the squash are
    // at half strength.
    flinch_ = std::max(flinch_ - frame_time() / kFlinchSeconds, 0.0f);
    m_Anim->color = blend(frozen ? kFrozenTint : colors::kWhite, kFlinchTint, flinch_);
    m_Anim->object().scale = blend(Vec2(1), kFlinchSquash, flinch_);
}

void Scr_Enemy::Rise() {
    // Without a target, Act looks for the hero afresh and starts the attack anew if he is in
    // range.
    m_TargetHero = {};
    ChangeState(ENEMY_STATE::Move);
}

void Scr_Enemy::Act() {
    if (!GameManager::IsRunning()) return ChangeState(ENEMY_STATE::Move);

    Scr_Hero& hero = *GameManager::S->p_Hero;
    const bool in_range = std::abs(object().position.x - hero.object().position.x) <= m_RAN;
    if (m_TargetHero) {
        if (!in_range) Rise();
    } else if (in_range) {
        m_TargetHero = hero;
        ChangeState(ENEMY_STATE::Attack);
    } else {
        ChangeState(ENEMY_STATE::Move);
        Walk();
    }
}

// Roads

const Road& Scr_Enemy::road() const {
    return GameManager::S->road(m_EnemyRoot, m_EnemyType);
}

void Scr_Enemy::Walk() {
    Vec3& position = object().position;
    const Vec2 next = move_towards(position, p_MoveGridTrans, m_Power.speed * frame_time());
    position = {next, m_DefaultZOrderVal + depth_at(next.y)};
    // A rush has already set its own target through GoJump; taking the next road point as well
    // would overwrite it.
    if (flat_distance(next, p_MoveGridTrans) < kArrival && !m_Skill->SkillCheck(ENEMY_SKILL::Rush)) UpdateNextRoot();
}

// On a road of three points the index runs 0, 1, 2, then LastRoot sets it to 3, and arriving there
// starts the attack. On an empty road the index of -1 leads straight to LastRoot.
void Scr_Enemy::UpdateNextRoot() {
    const int points = static_cast<int>(road().size());
    if (p_RootMoveIndex == points) {
        ChangeState(ENEMY_STATE::Attack);
    } else if (p_RootMoveIndex + 1 == points) {
        LastRoot();
    } else {
        p_MoveGridTrans = centre_of(road()[++p_RootMoveIndex]);
    }
}

// Past its road, it makes for one of the two cells in front of the hero.
void Scr_Enemy::LastRoot() {
    // random_int excludes its upper bound, so the row is 1 or 2.
    p_MoveGridTrans = centre_of({random_int(1, 3), kGoalColumn});
    p_RootMoveIndex = static_cast<int>(road().size());
}

// Reactions

bool Scr_Enemy::CanBeMoved() const {
    return !is_dead() && m_EnemyType != ENEMY_TYPE::Big && m_EnemyType != ENEMY_TYPE::Boss;
}

Tween Scr_Enemy::Hop(Vec2 to) {
    // Two hops at once would both write the position.
    hop_.stop();
    return hop_ = tween::jump(object(), {to, m_DefaultZOrderVal + depth_at(to.y)}, kHopHeight, kHopSeconds);
}

void Scr_Enemy::GoStern(float seconds) {
    // A shorter stun does not cut a longer one: with 2 seconds left, 0.5 changes nothing. The big
    // kind can be stunned, though CanBeMoved spares it from throws.
    if (!is_dead() && m_EnemyType != ENEMY_TYPE::Boss) m_SturnTime = std::max(m_SturnTime, seconds);
}

void Scr_Enemy::GoBack(int index) {
    if (!CanBeMoved() || road().empty()) return;
    // On a road of six points an index of 9 becomes 5. The limit also brings back an enemy that
    // has left its road, whose index equals the number of points.
    p_RootMoveIndex = std::min(index < 0 ? p_RootMoveIndex : index, static_cast<int>(road().size()) - 1);
    p_MoveGridTrans = centre_of(road().at(p_RootMoveIndex));
    // The stun is longer than the hop, so the enemy does not walk while the tween moves it.
    GoStern(kThrownStun);
    Hop(p_MoveGridTrans + kThrowDistance);
}

void Scr_Enemy::GoBack(Vec3 position) {
    if (!CanBeMoved()) return;
    float nearest = std::numeric_limits<float>::max();
    for (const ENEMY_ROOT root : members_of<ENEMY_ROOT>()) {
        const Road& points = GameManager::S->road(root, m_EnemyType);
        for (int index = 0; index < std::ssize(points); ++index) {
            const float distance = flat_distance(centre_of(points[index]), position);
            // Of equally near points the last one found wins. The root changes along with the
            // index, so the enemy may go on along another road.
            if (distance > nearest) continue;
            nearest = distance;
            m_EnemyRoot = root;
            p_RootMoveIndex = index;
            p_MoveGridTrans = centre_of(points[index]);
        }
    }
    GoStern(kThrownStun);
    Hop(position).then([this] {
        // It may have been killed in the air, and a change to Move would bring it back to life.
        if (!is_dead()) ChangeState(ENEMY_STATE::Move);
    });
}

void Scr_Enemy::GoJump() {
    ChangeState(ENEMY_STATE::Move);
    LastRoot();
    Hop(p_MoveGridTrans);
}

// Attacks

Sequence Scr_Enemy::DelayAttack_Cor() {
    for (;;) {
        m_Anim->play("attack");
        // The interval is read anew each frame, so a change of attack speed also affects a wait
        // that has begun.
        for (float waited = 0; waited < m_Power.interval; waited += frame_time()) co_await next_frame();
    }
}

void Scr_Enemy::AttackTarget() {
    // The target may have been dropped between the start of the clip and its hit moment.
    if (m_TargetHero) CreateAttackBullet(m_Power.attack, 1);
}

void Scr_Enemy::CreateAttackBullet(std::int64_t damage, float rate) {
    // The skill counts this attack and may fire in addition; the ordinary bullet follows in either
    // case.
    m_Skill->AttackCheck();
    const bool shoots = m_RAN >= kShootingRange;
    Scr_Bullet& bullet = shoots ? spawn_bullet(m_RangedBullet, m_AttackTrans->world_position())
                                : spawn_bullet(m_MeleeBullet, m_TargetHero->object().position);
    bullet.SetBulletTarget(object(), {damage, rate, m_CRIRATE, m_CRIDAMG, m_ACC}, *m_TargetHero);
    Scr_Sound::PlayEfm(shoots ? EFM::MonRangeAtk : EFM::MonMeleeAtk);
}

// Damage

void Scr_Enemy::DamageActive(std::string_view amount) {
    if (!is_dead() && !m_INV) TakeDamage(parse_long(amount));
}

void Scr_Enemy::DamageActivePercent(bool of_current, float fraction, Ref<Object> font) {
    if (is_dead() || m_INV || m_EnemyType == ENEMY_TYPE::Boss) return;
    const std::int64_t base = of_current ? m_CurrHP : m_Hp;
    // A float cannot hold every large number; a blow of the whole must still leave nothing.
    const std::int64_t amount = fraction == 1 ? base : scaled(base, fraction);
    if (font) Scr_FontManager::S->UseFontManager(amount, Scr_FontManager::FontStyle::Skill, font);
    TakeDamage(amount);
}

// Healing arrives as a negative amount, causes no flinch and is cut to the maximum at the end: 100
// of 1000 healed by 950 gives 1000, not 1050.
void Scr_Enemy::TakeDamage(std::int64_t amount) {
    m_HpBar->show();
    m_CurrHP -= amount;
    if (amount > 0) flinch_ = 1;
    // Comes before the death check, so a skill that mends the enemy can still save it from a fatal
    // blow.
    m_Skill->HitSkillCheck();
    if (m_CurrHP <= 0) start(EnemyDie());
    m_CurrHP = std::min(m_CurrHP, m_Hp);
}

Sequence Scr_Enemy::EnemyDie() {
    // Clears any overkill, so that a revival counts up from zero.
    m_CurrHP = 0;
    ChangeState(ENEMY_STATE::Die);
    // A reviving enemy gives no kill or experience yet. The skill accepts once, so its second
    // death goes on below.
    if (m_Skill->SkillCheck(ENEMY_SKILL::Berserker)) co_return;

    m_HpBar->hide();
    m_SlowEffect->hide();
    // The effect grows with figures taller than 2 units: a height of 3 gives 1.5, while 2 or less
    // stays at 1.
    show_effect(m_DeathEffect, object().position, kCorpseSeconds).scale = Vec2(std::max(1.0f, m_Height / 2));
    GameManager::S->StageAddKillCount();
    if (m_EXP > 0) GameManager::S->p_Hero->AddEXP(m_EXP);
    co_await seconds(kCorpseSeconds);
    hide();
}
