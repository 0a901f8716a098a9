#pragma once

#include "shop/goal_view.h"
#include "shop/model/achievements.h"

// The achievements screen: three pages of the chain, of which the later ones have to be earned.
class Scene_Achievements : public Component {
public:
    Ref<kit::Tabs> m_AchieveMenuTabs;
    std::vector<GoalView> m_AchieveList;  // the icon of a claim button is its lock
    Ref<Object> m_WarningPopUp;
    Ref<Text> m_WarningText;

    void ChangeList(int page);
    void GetReward(int index);
    void CloseUI(Ref<Object> popup) { popup->hide(); }

protected:
    void OnStart() override;
    void OnFrame() override { UI_Update(); }

private:
    void WarningPopUp(int page);
    void UI_Update();

    AchievementChain chain_;
    int m_CurrMenu = 0;
};
