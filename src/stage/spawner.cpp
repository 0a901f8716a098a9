// The stage controller's waves.

#include "engine/core/random.h"
#include "frame/data.h"
#include "stage/enemy.h"
#include "stage/game_manager.h"

namespace {

constexpr float kSpawnSeconds = 0.8f;
constexpr float kDepthStep = 0.1f;                              // each enemy lies a little nearer than the one before
constexpr std::array kShadowScales = {0.8f, 1.2f, 1.5f, 1.8f};  // by ENEMY_SIZE
constexpr BUFF_CLASS kSummonedHaste{
    .p_EntityType = buff_id(ENEMY_SKILL::Summon), .p_MoveSpeed = 0.5f, .p_LeftTime = kLastingBuff};

// A damaged save may have no open road; the enemy then walks straight at the goal.
int draw_open_road(const std::array<Road, kGridRows>& roads) {
    std::array<int, kGridRows> open{};
    int count = 0;
    for (int row = 0; row < kGridRows; ++row) {
        if (!roads[row].empty()) open[count++] = row;
    }
    return open[random_int(0, count)];
}

}  // namespace

// Continues from p_SpawnEnemyIndex, which it does not reset; the caller must do so for a new wave.
// The speed is read afresh for each wait, so a change takes effect with the next enemy.
Sequence GameManager::SpawnEnemyCor(int count) {
    p_SpawnEnemyPosZVal = 0;
    while (p_SpawnEnemyIndex < count) {
        co_await seconds(kSpawnSeconds * chosen_speed().wait_factor);
        // Raised before the spawn, so the index counts from 1; NextSpawnEnemyOrderIndex subtracts
        // 1 to reach the first list entry.
        ++p_SpawnEnemyIndex;
        Stage_SpawnEnemy();
        p_SpawnEnemyPosZVal -= kDepthStep;
    }
}

int GameManager::NextSpawnEnemyOrderIndex() {
    switch (stage_type_) {
        case STAGE_TYPE::BOSS: return boss_floor().int32(BossCol::Kind);
        case STAGE_TYPE::MATERIAL: return mine(Scr_Data::m_Material_Difficulty).int32(MineCol::Kind);
        case STAGE_TYPE::LABYRINTH: return m_LABYRINTHStageDataList.at(p_SpawnEnemyIndex - 1);
        default: return chapter_spawn(*this, stage_type_, p_SpawnEnemyIndex);
    }
}

// One kind number picks both the look and the row of values, so the prefab tables and the data
// tables must keep the same order.
void GameManager::Stage_SpawnEnemy() {
    const int kind = NextSpawnEnemyOrderIndex();
    SpawnEnemy(m_EnemyPrefab(stage_type_, kind), row_of(kinds(stage_type_), kind),
               enemy_stats(*this, stage_type_, Scr_Data::m_Material_Difficulty));
}

void GameManager::SpawnEnemySummon(int count) {
    // The last row of the labyrinth's table is the summoned enemy, matching the last row of the
    // prefab roster. Summoned enemies leave p_SpawnEnemyIndex alone and so use up none of the
    // wave.
    const int kind = static_cast<int>(LabyrinthMonsterInfoList.size()) - 1;
    for (int i = 0; i < count; ++i) {
        SpawnEnemy(m_SummonPrefab, row_of(LabyrinthMonsterInfoList, kind), summoned_stats(*this))
            .InsertBuff(kSummonedHaste);
    }
}

Scr_Enemy& GameManager::SpawnEnemy(const Prefab& prefab, const CustomDic& kind, const EnemyStats& stats) {
    const int open_road = draw_open_road(m_EnemyRootPathList);
    const int entrance = random_int(0, kGridRows);
    Object& made = spawn(prefab, {Vec2(m_EnemyRootSpawnPointArrary[entrance]), p_SpawnEnemyPosZVal});

    auto& enemy = made.get<Scr_Enemy>();
    enemy.m_NAME = kind.m_Key;
    enemy.m_RAN = kind.real(KindCol::Range);
    enemy.m_EnemyType = enemy_type_named(kind.text(KindCol::Word)).value_or(enemy.m_EnemyType);
    // Must follow the line that sets the type. A flyer keeps the row it entered by, while the
    // others take an open road: entering at row 3 with road 1 drawn, a walker follows road 1.
    enemy.m_EnemyRoot = static_cast<ENEMY_ROOT>(enemy.m_EnemyType == ENEMY_TYPE::Fly ? entrance : open_road);
    enemy.m_DefaultZOrderVal = p_SpawnEnemyPosZVal;
    made.add_child(m_Shadow).scale = Vec2(kShadowScales.at(index_of(enemy.m_EnemySize)));
    m_SpawnEnemyList.emplace_back(enemy);
    // Comes last, once the name, range, type, road and depth are set.
    enemy.InitEnemy(stats);
    return enemy;
}
