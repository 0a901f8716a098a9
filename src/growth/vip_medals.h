#pragma once

#include "engine/ui/graphics.h"
#include "growth/growth_screen.h"
#include "growth/model/vip.h"

// Turns the medals held into the VIP step and its bonus, every frame, and shows the tiers in a popup.
class Scr_VipMedalBuff : public GrowthScreen {
public:
    struct VipMedalBuffPopUpPanel {
        Ref<Text> m_Title, m_Dis;
    };

    static inline Ref<Scr_VipMedalBuff> S;

    int m_CurrVipStep = 0;
    HeroEquipItemAddStatClass m_VipMedalBuffAddStatList;

    void OpenUI();
    void CloseUI() { ClosePanel(m_UI); }

    // Set by the scene.
    std::vector<int> m_VipMedalBuffCheckList;  // the medals that each tier needs
    std::vector<VipMedalBuffPopUpPanel> m_BUffPanelList;
    Ref<Object> m_UI;
    Ref<Text> m_VipText, m_VipMedalCountText;
    Ref<Image> m_Indiecator;

protected:
    void OnCreate() override { S = this; }
    void OnFrame() override;
};
