#pragma once

#include "shop/goal_view.h"
#include "shop/prize_view.h"

// The harvest festival's missions. Every claim saves at once.
class Scr_ChuSeok : public Component {
public:
    std::vector<GoalView> m_ChuSeokPanelList;
    Ref<Object> m_TestBt;
    PrizePopUp m_RewardPopUp;
    Ref<Object> m_AlertPopUp;  // the bag is full

    void GetReward(int mission);
    void UnActivePopUp(Ref<Object> popup);
    void TestButton();

protected:
    void OnStart() override;
    void OnFrame() override { UI_Update(); }

private:
    void UI_Update();
    static PrizeLook Pay(int mission);
    void ActiveAlertPopUp();
};
