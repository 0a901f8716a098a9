#pragma once

#include "growth/growth_screen.h"
#include "growth/model/treasures.h"
#include "kit/widgets.h"

// The screen of the three treasures: upgrades and promotions for gold, appraisals for rune pieces. Closing it saves.
class Scene_Treasure : public GrowthScreen {
public:
    const Table TreasureUpgradeInfoList = Scr_CsvReader::Read(CSVLIST::TreasureUpGradeInfo);

    void SwitchMenu(int index);
    // The main button, which asks before a promotion, and the answer.
    void UpgradeButton();
    void UpgradePopUpActive();
    void AppraiseButton();
    void SwitchAppraise(int tab);

    // Set by the scene.
    std::vector<Ref<Button>> m_MenuImgList;
    Ref<Image> m_TreasureGradeImage;
    Ref<Text> m_TreasureGradeName, m_TreasureGradeText, m_TreasureUpgradeText;
    Ref<Text> m_TreasureGradeForStatNameText, m_TreasureGradeForStatText;
    Ref<Text> m_TreasureGradeForCostText, m_TreasureUpgradeBtnText;
    Ref<Object> m_UpgradeButtonPopUp;
    Ref<Text> m_UpgradeButtonPopUpText;

    Ref<kit::Tabs> m_AppraiseMenu;
    Ref<Text> m_AppraiseNameText, m_AppraiseNeedText, m_AppraiseCostText, m_AppraiseEffectText;
    Ref<kit::Gauge> m_AppraiseProcessBar;
    std::vector<Ref<Object>> m_TreasureAppraiseCountList;  // by step, as the next
    std::vector<Ref<Text>> m_AppraiseEffectList;

    Ref<Object> m_UpgradeGuide, m_CloseGuide;

protected:
    void OnStart() override { UI_Update(); }
    void OnFrame() override;

private:
    Treasure treasure() const { return {TreasureUpgradeInfoList, m_CurrMenu}; }
    void UI_Update();
    void DrawAppraisal();
    void ShowAppraisalPoints(int points);

    int m_CurrMenu = 0;
};
