#pragma once

#include "kit/widgets.h"
#include "units/model/skill_trial.h"

// The trial: paid attempts move along a track, whose end unlocks every mercenary's second skill.
// It stays loaded, since the rewards on the way count in battle.
class Scr_SkillTest : public Component {
public:
    struct TrackCell {
        Ref<Image> tile, mark;
    };
    struct RewardTexts {
        int step;
        Ref<Text> caption, effect;
    };

    static inline Ref<Scr_SkillTest> S;

    HeroEquipItemAddStatClass m_SkillTestAddStatList;

    Ref<Object> m_Canvas, m_NoTouchPanel, m_IsSkillTestPopUp, m_IsResetPopUp;
    std::array<TrackCell, kTrialSteps> m_GridImgList;
    RewardTexts m_AttackReward, m_AccuracyReward, m_SkillReward;
    Ref<Button> m_ButtonImage;
    Ref<Text> m_SkillTestTicketCountText;
    Ref<Text> m_IsSkillTestPopUp_Asset1Text, m_IsSkillTestPopUp_Asset2Text;  // rune pieces, gold
    Ref<Text> m_HeldRunePiecesText, m_HeldGoldText;

    void OpenScene(bool clicked);
    void CloseScene(bool clicked);

    void ActiveIsSkillTestPopUp();
    void UnActiveSkillTestPopUp(bool clicked);
    void GoSkillTest();
    void ActiveIsResetPopUp();
    void UnActiveIsResetPopUp(bool clicked);
    void GoReset();

private:
    void OnCreate() override;
    void OnFrame() override;
    void UpdateUI();
    void show_cell(int index, bool reached);
    Sequence GoSkillTestCor();

    TrialTerms terms_;
};
