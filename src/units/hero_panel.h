#pragma once

#include "engine/core/object.h"
#include "kit/widgets.h"
#include "units/model/hero_rules.h"

// The hero's side of the battle screen: level, bars, stats, skill slots, potions and the stage's information.
// Potions are drunk here, and only ever automatically.
class UI_Hero : public Component {
public:
    struct SkillSlot {
        Ref<Object> skill, lock;
        Ref<Text> name, hits_left, lock_text;
    };
    struct StatTexts {
        Ref<Text> attack, range, interval, crit_rate, crit_damage, accuracy, evasion, defence, reduction;
    };
    struct StageTexts {
        Ref<Text> attack, defence, hit_points, evasion, gold, rune_pieces, experience;
    };

    static inline Ref<UI_Hero> S;

    Ref<Text> m_LevelText, m_NickNameText;
    Ref<kit::Gauge> m_HPImage, m_ExpImage;
    StatTexts m_StatTexts;
    std::array<SkillSlot, kHeroSkillSlotCount> m_SkillSlotList;

    Ref<Text> m_PotionText, m_PopUpPotionText, m_PotionAutoCheckText, m_PotionAutoBtnText;
    Ref<Image> m_PotionCoolTimeImg;
    Ref<Object> m_PotionAutoIndicator, m_PotionSettingPopUp;
    std::array<Ref<Toggle>, kPotionThresholds.size()> m_PotionSettingPopUp_AutoPercentCheckToggleList;

    Ref<Object> m_StageInfo;
    Ref<Text> m_StageNameText, m_StageText;
    StageTexts p_InfoTextList;
    Ref<Image> m_StagePopUpPropImage, m_StagePropImage;

    void UI_Update();
    void UpdateStageInfo();

    void ActivePotionSettingPopUp();
    void ChangeAutoPotionCheck();
    void PotionToggleCheck();
    void ShowStageInfo();
    void ClosePanel(Ref<Object> panel);

private:
    static constexpr float p_PotionMaxCoolTime = 0.2f;

    void OnCreate() override { S = this; }
    void OnStart() override;
    void OnFrame() override;
    void show_stats();
    void SkillCoolTimeUpdate(int slot);
    void PotionCheck();

    bool p_IsPitionPanelFirst = true;  // the popup sets its own toggles, which makes no sound
    bool m_IsPotion = true;            // false during the cool-down
    float p_PotionCoolTime = p_PotionMaxCoolTime;
};
