#pragma once

#include "engine/ui/controls.h"
#include "frame/model/table.h"
#include "stage/model/stage_type.h"

// The main screen's buttons and menus, and the choice of chapter and stage.
class Scr_MainMenu : public Component {
public:
    static constexpr int kPreviewsPerChapter = 4;
    static constexpr int kStageButtons = 15;

    struct ChapterCard {
        Ref<Button> button;
        Ref<Text> best;
        Ref<Object> lock;
        Ref<Image> element;
    };
    struct StageButton {
        Ref<Text> stage, cost;
        Ref<Object> lock;
        Ref<Text> lock_text;
    };

    static inline Ref<Scr_MainMenu> S;

    // Shown in the chapters; a dungeon has the fail button in their place.
    std::vector<Ref<Object>> m_MainMenuButtonList;
    Ref<Object> m_FailButton;
    std::vector<Ref<Object>> m_ButtonPopUpList;
    Ref<Object> m_DungeonButtonPopUp;

    Ref<Object> m_ChapterPopUp, m_ChapterStagePopUp, m_ProperInfoPopUp;
    std::array<ChapterCard, kChapterCount> m_ChapterButton;
    std::array<StageButton, kStageButtons> m_StageButtonList;
    Ref<Text> m_MoveScroll, m_ChoiceChapterNameText;

    void UI_Start();
    void UI_SetActive(bool in_chapter);

    void MenuPopUp(int index);
    void ChoiceDungeon();
    void ClosePanel(Ref<Object> panel);
    // Opens the screen of the button's scene mover, and closes the menu that holds the button.
    void EntranceButtonInPopUp(Ref<Object> button, Ref<Object> menu);

    void ChapterPopUp();
    void StageChoicePopUp(int chapter);
    void ChoiceStage(int row);
    void ActiveProperInfoPopUp();

protected:
    void OnCreate() override { S = this; }
    void OnStart() override;
    void OnFrame() override;

private:
    bool IsRowOpen(int row) const;

    STAGE_TYPE m_ChoiceStage = STAGE_TYPE::NORMAL_1;
    Table m_MoveScrollCostList;
};
