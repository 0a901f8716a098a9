#pragma once

#include "engine/anim/animator.h"
#include "engine/ui/controls.h"
#include "frame/model/table.h"

// Celebrates a level: first the old number, then the new one with what it brings.
class Scr_LevelUpPopUpManager : public Component {
public:
    static constexpr const char* kAnimation = "level_up";
    static inline Ref<Scr_LevelUpPopUpManager> S;

    Ref<Object> m_LevelUpPopUp;
    Ref<Button> m_CloseButton;
    Ref<Animator> m_Ani;
    Ref<Text> m_LevelText, m_LevelUpPopUpDisText;

    // Starts over if it is showing.
    void ActiveLevelUpPopUp();
    // The reveal, called by the animation.
    void LevelUpEffect();
    void ClosePanel();

protected:
    void OnCreate() override { S = this; }
    void OnStart() override;

private:
    Sequence LevelUpPopUpCor();

    Table SkillInfoList, CharacterInfoList, TrapInfoList;
    SequenceHandle p_Cor;
};
