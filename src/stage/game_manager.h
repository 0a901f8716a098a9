#pragma once

#include <optional>

#include "engine/core/object.h"
#include "engine/gfx/camera.h"
#include "stage/model/kills.h"
#include "stage/model/stages.h"
#include "stage/model/waves.h"

class Scr_Char;
class Scr_Enemy;
class Scr_Hero;
class Scr_Trap1;
class StageHud;

// The stage controller of the main scene: sets up the field, runs stage after stage, and pays for the kills.
class GameManager : public Component, public StageTables {
public:
    using STAGE_TYPE = ::STAGE_TYPE;
    using GAME_PROP = ::GAME_PROP;
    using ENEMY_ROOT = ::ENEMY_ROOT;
    enum class GAME_SATE { GAME_READY, GAME_START };

    static inline Ref<GameManager> S;
    // A stage runs. Units, enemies and traps act only then.
    static bool IsRunning() { return S && S->m_GameState == GAME_SATE::GAME_START; }

    // Set by the scene.
    std::vector<Ref<Camera>> m_CamList;
    Ref<Sprite> m_BackGround;
    Ref<StageHud> m_Hud;
    Prefab m_HeroPrefab, m_Shadow, m_SummonPrefab;
    std::function<Prefab(PieceType, int kind)> m_PiecePrefab;
    std::function<Prefab(STAGE_TYPE, int kind)> m_EnemyPrefab;
    Vec3 m_HeroSpawnPoint{0};
    std::array<Vec3, kGridRows> m_EnemyRootSpawnPointArrary{};

    GAME_SATE m_GameState = GAME_SATE::GAME_READY;
    GAME_PROP m_GameProp = GAME_PROP::PAPER;  // the element of the stage's enemies
    float m_CurrTimer = 0;
    int m_CurrKillEnemyCount = 0;  // kills still needed
    float p_SpawnEnemyPosZVal = 0;

    Ref<Scr_Hero> p_Hero;                          // none until its stats are known
    std::vector<Ref<Scr_Enemy>> m_SpawnEnemyList;  // the dead too
    std::vector<Ref<Scr_Char>> m_SpawnCharList;
    std::vector<Ref<Scr_Trap1>> m_SpawnTrap1List;
    std::vector<Ref<Object>> m_SpawnBulletList;

    // The field (battlefield.cpp)
    // A new player has none until the formation editor has searched them. That holds up the dungeons too.
    static bool has_roads();
    void ActionHero();
    // A screen that covers the battle switches its cameras off, and on again when it closes.
    void ActiveCamList(bool active);
    // A random one. With `except` and only one living enemy it finds none, whichever that is.
    Ref<Scr_Enemy> FindAliveEnemy(Ref<Scr_Enemy> except = {}) const;
    void ShowGuidePanel();
    const Road& road(ENEMY_ROOT root, ENEMY_TYPE walker) const;

    // The cycle of stages (stage_cycle.cpp)
    // Also the dungeons' give-up button, so it works before the stage has begun, but not once it is over.
    void Stage_Fail();
    // Back to the chapter played last.
    static void LeaveDungeon();

    // Waves (spawner.cpp)
    void SpawnEnemySummon(int count);

    // Kills and earnings (kill_rewards.cpp)
    void StageAddKillCount();
    std::int64_t GetStageGoldValue(STAGE_TYPE type) const;
    std::int64_t GetStageRunePieceValue(STAGE_TYPE type) const;
    std::int64_t GetEnemyExp(STAGE_TYPE type) const;

protected:
    void OnCreate() override;
    void OnFrame() override { Stage_Update(); }

private:
    void Init();
    void OpenCamList();
    void CloseCamList();

    Sequence StageStart(float delay);
    void SetStage();
    void ResetStage(bool stop_music);
    void ShowStage();
    void StartStage();
    void Stage_Update();
    void EndStage();
    void Stage_Clear();
    Sequence RestartGame(bool is_clear);

    Sequence SpawnEnemyCor(int count);
    int NextSpawnEnemyOrderIndex();
    void Stage_SpawnEnemy();
    Scr_Enemy& SpawnEnemy(const Prefab& prefab, const CustomDic& kind, const EnemyStats& stats);

    void AddKillCountPointUp();
    void PayKillCounters();
    void PayDrop(Drop drop);
    void OfflineReward();

    StagePlan plan_;
    STAGE_TYPE stage_type_ = STAGE_TYPE::NORMAL_1;  // of the stage on the field
    std::array<Road, kGridRows> m_EnemyRootPathList, m_FlyEnemyRootPathList;
    std::vector<int> m_LABYRINTHStageDataList;
    int p_SpawnEnemyIndex = 0;
    bool p_Isfirst = true;
    bool stage_is_over_ = false;  // cleared or failed, and the next has not begun
    SequenceHandle starting_, spawning_;
};
