// The stage controller's field: the formation, the roads, the hero and the cameras.

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "frame/data.h"
#include "stage/enemy.h"
#include "stage/game_manager.h"
#include "stage/model/dungeons.h"
#include "stage/road_trap.h"
#include "stage/stage_hud.h"
#include "units/hero.h"
#include "units/mercenary.h"

void GameManager::OnCreate() {
    S = this;
    stage_type_ = Scr_Data::us_WhatStageType;
    // Coming back from a dungeon's formation, or from its cleared stage, the player finds its lobby open again.
    const int last_map = std::exchange(Scr_Data::m_EditorGridInfoMainVal, 0);
    // The exchange above has already reset the stored map, so a lobby is reopened once and not
    // again on the next visit to a chapter.
    for (const STAGE_TYPE dungeon : kDungeons) {
        if (is_chapter(stage_type_) && last_map == map_kind_of(dungeon)) scenes::open(name_of(lobby_of(dungeon)));
    }
    ReadTables();
    plan_ = plan_stage(*this, stage_type_);
    m_BackGround->picture = plan_.background;
    m_GameProp = plan_.element;
    ShowStage();
    // Without roads the formation cannot be built, so Init is left out and the HUD shows its
    // waiting state.
    if (!has_roads()) return m_Hud->ShowWaiting();
    m_Hud->BlackOut();
    Init();
}

// The first road of map 0 stands for the whole road table.
bool GameManager::has_roads() {
    return !Scr_Data::s_EditorRoot_VALUE[0][0].empty();
}

void GameManager::Init() {
    const int map = map_kind_of(stage_type_);
    for (const auto& [type, kind, anchor] : parse_formation(Scr_Data::s_EditorGridInfo_VALUE[map])) {
        const Object& piece = spawn(m_PiecePrefab(type, kind), {anchor.x(), anchor.y(), 0});
        // A piece is sorted by the component it carries, not by the type in the formation; one
        // with neither component is spawned but not listed.
        if (const auto mercenary = piece.find<Scr_Char>()) m_SpawnCharList.push_back(mercenary);
        if (const auto trap = piece.find<Scr_Trap1>()) m_SpawnTrap1List.push_back(trap);
    }
    for (int row = 0; row < kGridRows; ++row) {
        // Both lists are filled in row order, because road() indexes them by the number of the
        // ENEMY_ROOT.
        m_EnemyRootPathList[row] = walking_road(Scr_Data::s_EditorRoot_VALUE[map][row]);
        m_FlyEnemyRootPathList[row] = flying_lane(row);
    }
}

const Road& GameManager::road(ENEMY_ROOT root, ENEMY_TYPE walker) const {
    return (walker == ENEMY_TYPE::Fly ? m_FlyEnemyRootPathList : m_EnemyRootPathList).at(index_of(root));
}

void GameManager::ActionHero() {
    // The hero has to exist before the stage runs: a running stage's enemies dereference p_Hero
    // without a check.
    p_Hero = spawn(m_HeroPrefab, m_HeroSpawnPoint).get<Scr_Hero>();
    starting_ = start(StageStart(0));
}

void GameManager::ActiveCamList(bool active) {
    // Pending calls are dropped first, or a close asked for less than half a second ago would
    // switch the cameras off again after this opening.
    cancel_call(&GameManager::OpenCamList);
    cancel_call(&GameManager::CloseCamList);
    if (active) {
        OpenCamList();
    } else {
        call_after(0.5f, &GameManager::CloseCamList);
    }
}

void GameManager::OpenCamList() {
    for (const Ref<Camera>& camera : m_CamList) camera->set_enabled(true);
}

void GameManager::CloseCamList() {
    for (const Ref<Camera>& camera : m_CamList) camera->set_enabled(false);
}

Ref<Scr_Enemy> GameManager::FindAliveEnemy(Ref<Scr_Enemy> except) const {
    std::vector<Ref<Scr_Enemy>> living = m_SpawnEnemyList;
    std::erase_if(living, [](const Ref<Scr_Enemy>& enemy) { return enemy->is_dead(); });
    // With an exception given, two must be living, so that one is left to choose after the erase.
    // random_int excludes its upper bound, which makes the size a valid limit for the index.
    if (living.size() < (except ? 2 : 1)) return {};
    std::erase(living, except);
    return living[random_int(0, static_cast<int>(living.size()))];
}

void GameManager::ShowGuidePanel() {
    m_Hud->m_GuidePanel->show();
}
