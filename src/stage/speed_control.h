#pragma once

#include "engine/ui/controls.h"

// The game-speed button and its popup. Steps count from 1.
class Scr_SppedUp : public Component {
public:
    Ref<Text> m_BtnText;
    Ref<Object> m_SpeedUpPopUp;
    std::vector<Ref<Button>> m_StepButtons;

    void OpenSpeedUpPopUp();
    void ChangeSpeedUp(int step);
    void CloseSpeedUpPopUp();

protected:
    void OnCreate() override { UI_Update(); }

private:
    void UI_Update();
};
