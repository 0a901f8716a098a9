/*
 * Declares the missions screen, whose state is the mission book and two indexes, one for the open
 * tab and one for the open chapter.
 */
#pragma once

#include "shop/goal_view.h"
#include "shop/model/missions.h"

// The missions screen. The battle goes on counting beneath it, so it redraws every frame.
class Scr_Mission : public Component {
public:
    // These values are also the indexes of the tab buttons.
    enum Menu { kDaily, kWeekly, kChapter };

    Ref<kit::Tabs> m_MenuTabs, m_ChapterTabs;
    // One view for each row, in the order of the book's rows.
    std::vector<GoalView> m_NormalQuestList, m_WeekQuestList, m_ChapterQuestList;
    std::vector<Ref<Image>> m_ChapterQuestPanelImageList;
    std::vector<Picture> m_ChapterQuestPanelSpriteList;  // by chapter

    void SwitchMenu(int index);
    void Mission_03_SwitchMenu(int chapter);
    void ActiveNormalQuest(int row);
    void ActiveWeekQuest(int row);
    void ActiveChapterQuest(int row);

protected:
    void OnCreate() override;
    void OnFrame() override { UI_Update(); }

private:
    void UI_Update();
    void DrawDaily();
    void DrawWeekly();
    void DrawChapter();

    MissionBook book_;
    int m_MenuIndex = kDaily;
    // Kept apart from the tab's index, and set back to 0 when the chapter tab is chosen.
    int m_ChapterQuestIndex = 0;
};
