/*
 * Drives the main screen's menus and the path from a chapter to a stage. ChapterPopUp fills the
 * chapter cards and their enemy previews, and OnFrame keeps records and locks current while that
 * popup is open. StageChoicePopUp stores the chapter in m_ChoiceStage, which IsRowOpen and
 * ChoiceStage then rely on, so a chapter has to be chosen before a row. ChoiceStage takes the
 * scrolls, writes the new stage and changes the scene.
 */
#include "frame/main_menu.h"

#include "engine/core/text.h"
#include "frame/data.h"
#include "frame/move_scene.h"
#include "frame/sound.h"
#include "stage/game_manager.h"
#include "stage/studio.h"

namespace {

// ChapterChangeInfo; the key is the stage.
enum class MoveCol { Scrolls };

constexpr int kStageThatOpensNextChapter = 3000;
constexpr int kEnemiesInChapter = 8;

// The first chapter is always open. A later one looks at the record of the chapter before it:
// chapter 2 opens once the best stage at index 1 reaches 3000.
bool is_chapter_open(int chapter) {
    return chapter == 0 || Scr_Data::s_NormalBestStage_VALUE.at(chapter - 1) >= kStageThatOpensNextChapter;
}

}  // namespace

void Scr_MainMenu::OnStart() {
    m_MoveScrollCostList = Scr_CsvReader::Read(CSVLIST::ChapterChangeInfo);
    UI_Start();
}

void Scr_MainMenu::UI_Start() {
    UI_SetActive(is_chapter(Scr_Data::us_WhatStageType));
}

void Scr_MainMenu::UI_SetActive(bool in_chapter) {
    for (const Ref<Object>& button : m_MainMenuButtonList) button->set_shown(in_chapter);
    m_FailButton->set_shown(!in_chapter);
}

void Scr_MainMenu::OnFrame() {
    if (!m_ChapterPopUp->is_shown()) return;
    for (int chapter = 0; chapter < kChapterCount; ++chapter) {
        const ChapterCard& card = m_ChapterButton[chapter];
        card.button->outline.enabled = chapter == index_of(Scr_Data::us_WhatStageType);
        card.best->set_text(fmt::format("최고기록 : {}", Scr_Data::s_NormalBestStage_VALUE[chapter]));
        card.lock->set_shown(!is_chapter_open(chapter));
    }
    m_MoveScroll->set_text(std::to_string(Scr_Data::s_MoveScroll));
}

void Scr_MainMenu::MenuPopUp(int index) {
    // Hiding the whole list first leaves at most one of these menus open.
    for (const Ref<Object>& popup : m_ButtonPopUpList) popup->hide();
    m_ButtonPopUpList.at(index)->show();
    Scr_Sound::PlayEfm(EFM::ButtonSound);
}

void Scr_MainMenu::ChoiceDungeon() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_DungeonButtonPopUp->set_shown(!m_DungeonButtonPopUp->is_shown());
}

void Scr_MainMenu::ClosePanel(Ref<Object> panel) {
    // The previews stand in the studio and not in the popup, so hiding the popup alone would leave
    // them there.
    if (panel == m_ChapterPopUp) Scr_StudioManager::S->ClearStudio(Scr_StudioManager::kEverySlot);
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    panel->hide();
}

void Scr_MainMenu::EntranceButtonInPopUp(Ref<Object> button, Ref<Object> menu) {
    const Ref<Scr_MoveScene> mover = button->find<Scr_MoveScene>();
    // A button without a scene mover does nothing, and its menu stays open.
    if (!mover) return;
    mover->AddScene();
    ClosePanel(menu);
}

void Scr_MainMenu::ChapterPopUp() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    Scr_StudioManager& studio = *Scr_StudioManager::S;
    // The popup can be asked for again while it is open, so the slots are emptied before they are
    // filled.
    studio.ClearStudio(Scr_StudioManager::kEverySlot);
    for (int chapter = 0; chapter < kChapterCount; ++chapter) {
        const auto type = static_cast<STAGE_TYPE>(chapter);
        for (int k = 0; k < kPreviewsPerChapter; ++k) {
            // Each chapter has eight enemy numbers in a row and previews the first four: chapter 2
            // puts enemies 16 to 19 into slots 8 to 11.
            const Prefab enemy = GameManager::S->m_EnemyPrefab(type, kEnemiesInChapter * chapter + k);
            studio.SpawnSlot(kPreviewsPerChapter * chapter + k, enemy, false);
        }
        m_ChapterButton[chapter].element->picture =
            Scr_Data::m_GamePropSprList.at(index_of(GameManager::S->element(type)));
    }
    m_ChapterPopUp->show();
}

// A row opens when the best stage of the chosen chapter reaches the row's own key; row 0 needs no
// record.
bool Scr_MainMenu::IsRowOpen(int row) const {
    return row == 0 || Scr_Data::s_NormalBestStage_VALUE.at(index_of(m_ChoiceStage)) >=
                           row_of(m_MoveScrollCostList, row).key_int64();
}

void Scr_MainMenu::StageChoicePopUp(int chapter) {
    // A locked chapter is ignored without a sound, and the earlier choice stays in place.
    if (!is_chapter_open(chapter)) return;
    m_ChoiceStage = static_cast<STAGE_TYPE>(chapter);
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_ChapterStagePopUp->show();
    m_ChoiceChapterNameText->set_text(Scr_Data::m_ChapterNameList.at(chapter));
    for (int i = 0; i < kStageButtons; ++i) {
        // Button i stands for table row i, and ChoiceStage expects that same number.
        const CustomDic& row = row_of(m_MoveScrollCostList, i);
        const StageButton& button = m_StageButtonList[i];
        button.stage->set_text(fmt::format("Stage\n<color=#FF8500>{}</color>", row.m_Key));
        button.cost->set_text("X " + row.text(MoveCol::Scrolls));
        button.lock->set_shown(!IsRowOpen(i));
        button.lock_text->set_text(fmt::format("Stage\n{}\n완료", row.m_Key));
    }
}

void Scr_MainMenu::ChoiceStage(int row) {
    const CustomDic& choice = row_of(m_MoveScrollCostList, row);
    const int price = choice.int32(MoveCol::Scrolls);
    // The price is tested before the lock, so a locked row plays the fault sound when scrolls are
    // short, and otherwise only clicks. Nothing is spent or changed until both tests have passed.
    if (Scr_Data::s_MoveScroll < price) return Scr_Sound::PlayEfm(EFM::Falt);
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    if (!IsRowOpen(row)) return;
    Scr_Data::s_NormalStage_VALUE.at(index_of(m_ChoiceStage)) = choice.key_int64();
    ++Scr_Data::s_BigData_UseMoveStage;
    Scr_Data::s_MoveScroll -= price;
    // The chapter and its stage are set before the scene changes, so that the next scene finds
    // them in place.
    Scr_Data::us_WhatStageType = m_ChoiceStage;
    change_scene(Scene_Name::Scene_Main);
}

void Scr_MainMenu::ActiveProperInfoPopUp() {
    m_ProperInfoPopUp->show();
    Scr_Sound::PlayEfm(EFM::ButtonSound);
}
