/*
 * Runs the entry screens of three dungeons: the boss, the labyrinth and the mines. ShowStage
 * clears the studio, lets the subclass film its enemies through ShowEnemies, and then fills in the
 * scenery, stats, element and reward. Buttons that change the floor, the mine or the difficulty
 * set the new value first and then call ShowStage again. GoDungeon leads on to the main scene once
 * enter_dungeon agrees.
 */
#include "stage/lobby.h"

#include "engine/core/text.h"
#include "frame/data.h"
#include "frame/move_scene.h"
#include "frame/sound.h"
#include "online/server_manager.h"
#include "stage/game_manager.h"
#include "stage/studio.h"

namespace {

// GameManager derives from StageTables, so the live controller serves as the tables. It must exist
// before a lobby is created.
const StageTables& tables() {
    return *GameManager::S;
}

int boss_kind() {
    // Steps count from 1 and the bosses come round again: if there were 5, steps 1 and 6 would
    // both give kind 0.
    return (Scr_Data::s_BossStep - 1) % kBossCount;
}

std::string evasion_text(STAGE_TYPE dungeon) {
    return fmt::format("회피 {}", enemy_stats(tables(), dungeon).evasion);
}

void describe(const EnemyDetails& details, const CustomDic& kind, std::string_view caption) {
    details.name->set_text(kind.m_Key);
    details.caption->set_text(caption);
    details.skill->set_text(enemy_skill_text(kind));
}

}  // namespace

void DungeonLobby::OnCreate() {
    ++usage_count_;
    for (const Ref<Object>& shortcut : m_TestObjectList) shortcut->set_shown(Scr_ServerManager::m_IsTestVersion);
    UI_Update();
    ShowStage();
}

void DungeonLobby::OnDestroy() {
    // The studio may be gone already when the scene closes, so it is tested here, though ShowStage
    // relies on it.
    if (Scr_StudioManager::S) Scr_StudioManager::S->ClearStudio(Scr_StudioManager::kEverySlot);
}

void DungeonLobby::ShowStage() {
    // Has to come before ShowEnemies, which fills the slots; later it would remove the new
    // figures.
    Scr_StudioManager::S->ClearStudio(Scr_StudioManager::kEverySlot);
    ShowEnemies();
    m_Scenery->picture = stage_background(m_Dungeon, m_Difficulty);
    const EnemyStats stats = enemy_stats(tables(), m_Dungeon, m_Difficulty);
    m_AttackText->set_text(grouped_text(stats.attack));
    m_DefenceText->set_text(grouped_text(stats.defence));
    m_HitPointsText->set_text(grouped_text(stats.hit_points));
    m_PropImage->picture = Scr_Data::m_GamePropSprList.at(index_of(tables().element(m_Dungeon, m_Difficulty)));
    m_Reward.show(dungeon_reward(tables(), m_Dungeon, m_Difficulty));
}

// Does two jobs: it puts the figure into the slot and returns the row of its kind. Callers that
// seem only to read a name are therefore also spawning the enemy.
const CustomDic& DungeonLobby::Film(int slot, int kind, bool full) const {
    Scr_StudioManager::S->SpawnSlot(slot, GameManager::S->m_EnemyPrefab(m_Dungeon, kind), full);
    return row_of(tables().kinds(m_Dungeon), kind);
}

void DungeonLobby::UI_Update() {
    const Tickets tickets = tickets_of(m_Dungeon);
    // The ticket text is optional. A screen without it passes on the plain kill count, while one
    // with it shows the progress towards the next ticket and the number held.
    if (!m_TicketCountText) return m_EnemyKillCount->set_count(tickets.kills, tickets.kills_each);

    const int kills = tickets.kills_towards_next();
    // The casts keep the fraction: 30 kills of 100 fill 0.3 of the bar, where whole-number
    // division would give 0.
    m_EnemyKillCount->set(static_cast<float>(kills) / static_cast<float>(tickets.kills_each),
                          fmt::format("적 처치 : {} / {}", kills, tickets.kills_each));
    m_TicketCountText->set_text(fmt::format("{} / {}", tickets.held(), tickets.most));
}

void DungeonLobby::OpenPanel(Ref<Object> panel) {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    panel->show();
}

void DungeonLobby::ClosePanel(Ref<Object> panel) {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    panel->hide();
}

void DungeonLobby::TicketBuy() {
    // A refused purchase leaves the pop-up open.
    if (!tickets_of(m_Dungeon).buy()) return Scr_Sound::PlayEfm(EFM::Falt);
    Scr_Sound::PlayEfm(EFM::GetReward);
    m_TicketBuyPopUp->hide();
}

void DungeonLobby::GoDungeon() {
    // The top floor itself can still be entered. Beyond it the button returns before enter_dungeon
    // is called, without a sound.
    if (m_Dungeon == STAGE_TYPE::BOSS && Scr_Data::s_BossStep > kTopFloor) return;
    if (m_Dungeon == STAGE_TYPE::LABYRINTH && Scr_Data::s_LabyrinthStep > kTopFloor) return;
    // The scene changes only after this has succeeded; a refusal keeps the player in the lobby.
    if (!enter_dungeon(m_Dungeon, m_Difficulty, Scr_ServerManager::m_IsTestVersion)) {
        return Scr_Sound::PlayEfm(EFM::Falt);
    }
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    change_scene(Scene_Name::Scene_Main);
}

void DungeonLobby::Leave() {
    Scr_Data::m_EditorGridInfoMainVal = 0;
}

// The boss

Scene_Boss::Scene_Boss() : DungeonLobby(STAGE_TYPE::BOSS, Scr_Data::s_BigData_ClickBtn_Boss) {}

void Scene_Boss::ShowEnemies() {
    m_Title->set_text(fmt::format("{}층", Scr_Data::s_BossStep));
    m_NameText->set_text(Film(0, boss_kind(), false).m_Key);
}

void Scene_Boss::BossInfoButton() {
    OpenPanel(m_InfoPopUp.panel);
    // The pop-up films the boss again into kDetailSlot, this time in full, while the screen's own
    // picture uses slot 0.
    describe(m_InfoPopUp, Film(kDetailSlot, boss_kind(), true), evasion_text(m_Dungeon));
}

void Scene_Boss::TestButton(int floors) {
    ClosePanel(m_InfoPopUp.panel);
    // Stays between 1 and the top floor: from step 3, a change of -10 gives 1.
    Scr_Data::s_BossStep = std::clamp(Scr_Data::s_BossStep + floors, 1, kTopFloor);
    ShowStage();
}

// The labyrinth

Scene_Labyrinth::Scene_Labyrinth() : DungeonLobby(STAGE_TYPE::LABYRINTH, Scr_Data::s_BigData_ClickBtn_Ravy) {}

void Scene_Labyrinth::ShowEnemies() {
    m_Title->set_text(fmt::format("{}층", Scr_Data::s_LabyrinthStep));
    m_ExtraDetail->set_text(evasion_text(m_Dungeon));
    // The slot number ties a troop's figure to its two labels. It is raised in the last statement,
    // so the count must stay the last thing written, and both label lists need an entry for each
    // troop.
    for (int slot = 0; const Troop& troop : labyrinth_troops(tables().labyrinth_floor())) {
        m_MonTypeTextList[slot]->set_text(Film(slot, troop.kind, false).text(KindCol::Word));
        m_MonCounTextList[slot++]->set_text(std::to_string(troop.count));
    }
}

void Scene_Labyrinth::MonsterInfoButton(int troop) {
    OpenPanel(m_MonInfoPanel.panel);
    // The argument is a place in the floor's list and not a kind: 1 describes the enemy that
    // ShowEnemies filmed in slot 1.
    const CustomDic& kind = Film(kDetailSlot, labyrinth_troops(tables().labyrinth_floor()).at(troop).kind, true);
    describe(m_MonInfoPanel, kind, kind.text(KindCol::Word));
}

// Unlike the boss's, it may go past the last floor, whose entry then does nothing.
void Scene_Labyrinth::TestButton(int floors) {
    Scr_Data::s_LabyrinthStep = std::max(Scr_Data::s_LabyrinthStep + floors, 1);
    ShowStage();
}

// The mines

Scene_Material::Scene_Material() : DungeonLobby(STAGE_TYPE::MATERIAL, Scr_Data::s_BigData_ClickBtn_Mate) {}

void Scene_Material::ShowEnemies() {
    // Set from m_Difficulty on each showing, so the selection is right even before a button has
    // been pressed.
    DifficultyButton->select(index_of(m_Difficulty));
    m_Title->set_text(fmt::format("{} ({})", mine_name(), difficulty_name(m_Difficulty)));
    // The enemy's kind comes from the mine's row for the chosen difficulty, so a change of
    // difficulty may change the figure too.
    m_NameText->set_text(Film(0, tables().mine(m_Difficulty).int32(MineCol::Kind), true).m_Key);
}

void Scene_Material::SetDifficulty(int difficulty) {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    // The number must match a value of Difficulty, as the cast checks nothing. It is stored before
    // ShowStage, which reads it for the enemy, scenery, stats and reward.
    m_Difficulty = static_cast<Difficulty>(difficulty);
    ShowStage();
}

void Scene_Material::TestButton() {
    // Goes round: with 3 mines the numbers would run 0, 1, 2 and then 0 again. The difficulty
    // stays as it was.
    Scr_Data::s_MaterialDungeonNum = (Scr_Data::s_MaterialDungeonNum + 1) % kMineCount;
    ShowStage();
}
