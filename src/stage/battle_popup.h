#pragma once

#include "engine/ui/graphics.h"
#include "stage/model/stage_type.h"

// The popup that leads into a dungeon's lobby, or the one that leads out of its cleared stage.
class Scr_BattlePopUp : public Component {
public:
    enum class POPUP_TYPE { CHOICE, CLEAR };
    static constexpr float kClearSeconds = 3;

    explicit Scr_BattlePopUp(POPUP_TYPE type) : m_Type(type) {}

    Ref<Text> MaterialCounter, m_BossBestText, m_LabyrinthBestText;
    Ref<Text> m_RemainTimeText;

    void EntranceDungeon(STAGE_TYPE dungeon);
    void SetPopUp(float seconds) { p_WaitTime = seconds; }
    void ExitBattle();

protected:
    void OnShow() override { UI_Update(); }
    void OnFrame() override;

private:
    void UI_Update();

    const POPUP_TYPE m_Type;
    float p_WaitTime = kClearSeconds;
};

// A text that runs to the left through its parent, without end.
class Scr_FlashText : public Component {
protected:
    void OnFrame() override;
};
