// What the stage controller pays: for each kill, and for the time away.

#include "engine/core/random.h"
#include "equipment/hero_equip.h"
#include "equipment/rune.h"
#include "frame/data.h"
#include "frame/options.h"
#include "growth/symbol_screen.h"
#include "growth/vip_medals.h"
#include "online/server_manager.h"
#include "stage/game_manager.h"
#include "stage/hero_logic.h"
#include "stage/road_trap.h"
#include "stage/stage_hud.h"
#include "stage/time_manager.h"
#include "units/hero.h"

namespace {

const std::string& reward_name(REWARD_NAME kind) {
    return Scr_Data::m_RewardNameList[index_of(kind)];
}

}  // namespace

void GameManager::StageAddKillCount() {
    // Kills beyond the stage's need pay nothing, and the count cannot fall below 0.
    if (m_CurrKillEnemyCount < 1) return;
    PayKillCounters();
    --m_CurrKillEnemyCount;
    AddKillCountPointUp();
    // The booster's count and the random drop belong to chapters. In a dungeon a kill still moves
    // the other counters and the traps.
    if (is_chapter(stage_type_)) {
        if (Scr_Data::s_IsHeroBooster == 1) ++Scr_Data::s_HeroBoosterCurrCount;
        PayDrop(drop_at(MonsterDropRateInfoList, stage_type_, random_int(0, kDropScale)));
    }
    for (const Ref<Scr_Trap1>& trap : m_SpawnTrap1List) trap->AddKillCount();

    // Comes after the decrement: the first kill of a stage with 10 enemies passes 9 and 10.
    m_Hud->ShowCount(m_CurrKillEnemyCount, plan_.enemy_count);
    // A bullet still in the air may kill the last enemy of a stage that has just been failed.
    if (m_CurrKillEnemyCount < 1 && IsRunning()) Stage_Clear();
}

// The functions called here do their own counting, and their results tell whether an item is due.
// The festival's count reports nothing.
void GameManager::PayKillCounters() {
    const bool test_build = Scr_ServerManager::m_IsTestVersion;
    count_towards_festival(test_build);
    if (count_towards_rice_cake()) m_Hud->ItemDropMassage(reward_name(REWARD_NAME::RICECAKE));
    if (count_towards_potion(stage_type_)) m_Hud->ItemDropMassage(reward_name(REWARD_NAME::POTION));
    if (const auto gift = count_towards_gift(test_build)) {
        Scr_HeroEquip& equipment = *Scr_HeroEquip::S;
        // Creating the item also yields the text to show. The bag is saved last, with the item
        // already made.
        m_Hud->ItemDropMassage(equipment.CreateHeroEquiItem(gift->type, gift->rarity, 1, 0));
        equipment.HeroEquipUpdate();
        equipment.SaveHeroEquiItemBag();
    }
}

// OfflineReward calls this too, once for each kill earned while away, so whatever is added here
// may run many times in one frame.
void GameManager::AddKillCountPointUp() {
    if (Scr_Option::S) Scr_Option::S->AddKillCount();
    count_towards_goals(Scr_VipMedalBuff::S->m_CurrVipStep, Scr_ServerManager::m_IsTestVersion);
}

void GameManager::PayDrop(Drop drop) {
    // Gold comes on top of the item and not in its place: a drop can pay gold and a stone, or gold
    // with DropKind::Nothing.
    if (drop.gold) Scr_Data::s_Gold_VALUE += GetStageGoldValue(stage_type_);
    switch (drop.kind) {
        case DropKind::HeroItem: return m_Hud->ItemDropMassage(Scr_HeroEquip::S->CreateHeroEquipItem(stage_type_));
        case DropKind::Symbol: return m_Hud->ItemDropMassage(Scr_CharEquip::S->CreateSymbol());
        case DropKind::RunePieces:
            // The pieces are added first, so the rune update runs with the new total in place.
            Scr_Data::m_RunePiece += GetStageRunePieceValue(stage_type_);
            return Scr_Rune::S->MakeRuneUpdate();
        case DropKind::Stone: ++Scr_Data::s_Stone; return m_Hud->ItemDropMassage(reward_name(REWARD_NAME::STONE));
        case DropKind::Nothing: return;
    }
}

// Takes the stage as an argument, so it can answer for one that is not on the field. The hero's
// gold bonus is that of the latest sum.
std::int64_t GameManager::GetStageGoldValue(STAGE_TYPE type) const {
    return gold_per_kill(*this, type, Scr_Logic::us_AddGoldVal);
}

std::int64_t GameManager::GetStageRunePieceValue(STAGE_TYPE type) const {
    return rune_pieces_per_drop(*this, type, Scr_Logic::us_AddRunePiece);
}

// No bonus of the hero's is passed in here, unlike for gold and rune pieces.
std::int64_t GameManager::GetEnemyExp(STAGE_TYPE type) const {
    return experience_per_kill(*this, type);
}

// Once in a run of the game.
void GameManager::OfflineReward() {
    // Until the tutorial is finished, the minutes gathered so far are thrown away and nothing is
    // marked as paid.
    if (Scr_Data::s_IsGameTutorial < Scr_Data::m_GameTutorialMaxCount) {
        Scr_TimeManager::m_OfflineRewardTotalMin = 0;
        return;
    }
    // Set further down even when no minutes were found, so one completed check ends the matter for
    // this run.
    if (Scr_TimeManager::m_IsSavePrevTime) return;
    // Without the clock the time away cannot be told, and must not be written over; a later stage will pay.
    if (!Scr_TimeManager::m_IsServerTimeCheck) return;

    Scr_TimeManager::OfflineTimeCheck();
    // Taken and set to zero in one step, so the same minutes cannot be paid twice.
    const int minutes = std::exchange(Scr_TimeManager::m_OfflineRewardTotalMin, 0);
    Scr_TimeManager::m_IsSavePrevTime = true;
    if (minutes <= 0) return;

    const OfflineEarnings earned =
        offline_earnings(*this, stage_type_, minutes, Scr_Logic::us_AddGoldVal, Scr_Logic::us_AddRunePiece);
    Scr_Data::s_Gold_VALUE += earned.gold;
    Scr_Data::m_RunePiece += earned.rune_pieces;
    Scr_Data::s_Emerald_VALUE += earned.iron;
    p_Hero->AddEXP(earned.experience);
    // These kills move the goals but skip PayKillCounters and PayDrop: 300 of them bring no gift,
    // potion or rice cake from there.
    for (std::int64_t kill = 0; kill < earned.kills; ++kill) AddKillCountPointUp();
    m_Hud->ShowOfflineEarnings(earned);
}
