#pragma once

#include "stage/model/waves.h"
#include "stage/stage_hud.h"

// What the three lobbies share: the next stage's enemies and reward, the tickets, and the way in.
class DungeonLobby : public Component {
public:
    const STAGE_TYPE m_Dungeon;

    Ref<Text> m_Title;
    Ref<Image> m_Scenery, m_PropImage;
    Ref<Text> m_AttackText, m_DefenceText, m_HitPointsText;
    RewardView m_Reward;
    Ref<kit::Gauge> m_EnemyKillCount;
    Ref<Object> m_PropInfo;
    std::vector<Ref<Object>> m_TestObjectList;
    // The mine has none of these.
    Ref<Text> m_TicketCountText;
    Ref<Object> m_TicketBuyPopUp;

    void PropInfoPopUp() { OpenPanel(m_PropInfo); }
    void TicketBuyPopUp() { m_TicketBuyPopUp->show(); }
    void TicketBuy();
    void ClosePanel(Ref<Object> panel);
    void GoDungeon();
    // The player closed it, and does not want to find it open on the next main screen.
    void Leave();

protected:
    DungeonLobby(STAGE_TYPE dungeon, int& usage_count) : m_Dungeon(dungeon), usage_count_(usage_count) {}

    void OnCreate() override;
    void OnFrame() override { UI_Update(); }
    void OnDestroy() override;

    void ShowStage();
    virtual void ShowEnemies() = 0;
    // Returns the kind's row.
    const CustomDic& Film(int slot, int kind, bool full) const;
    void OpenPanel(Ref<Object> panel);

    Difficulty m_Difficulty = Difficulty::Easy;

private:
    void UI_Update();

    int& usage_count_;
};

// A closer look at one enemy.
struct EnemyDetails {
    Ref<Object> panel;
    Ref<Text> name, caption, skill;
};

class Scene_Boss : public DungeonLobby {
public:
    static constexpr int kDetailSlot = 1;

    Scene_Boss();

    Ref<Text> m_NameText;
    EnemyDetails m_InfoPopUp;

    void BossInfoButton();
    void TestButton(int floors);

private:
    void ShowEnemies() override;
};

class Scene_Labyrinth : public DungeonLobby {
public:
    static constexpr int kDetailSlot = kLabyrinthKindCount;

    Scene_Labyrinth();

    std::array<Ref<Text>, kLabyrinthKindCount> m_MonCounTextList, m_MonTypeTextList;
    Ref<Text> m_ExtraDetail;
    EnemyDetails m_MonInfoPanel;

    void MonsterInfoButton(int troop);
    void TestButton(int floors);

private:
    void ShowEnemies() override;
};

class Scene_Material : public DungeonLobby {
public:
    using Difficulty = ::Difficulty;

    Scene_Material();

    Ref<Text> m_NameText;
    Ref<kit::Tabs> DifficultyButton;

    void SetDifficulty(int difficulty);
    void TestButton();

private:
    void ShowEnemies() override;
};
