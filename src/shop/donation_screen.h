#pragma once

#include "shop/goal_view.h"

// The donation event: every video pays gold, and fills four gift boxes by a step.
class Scr_Donate : public Component {
public:
    static inline Ref<Scr_Donate> S;

    std::vector<GoalView> m_DonateBoxList;  // the first is the donation itself

    void ViewAd();
    void Donate_1();
    // The claim button of one of the gift boxes.
    void Donate(int box);

protected:
    void OnCreate() override { S = this; }
    void OnStart() override { UI_Update(); }
    void OnFrame() override;

private:
    void Celebrate(int box);
    void UI_Update();
};
