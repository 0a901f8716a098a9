#pragma once

#include "engine/ui/controls.h"
#include "frame/model/table.h"
#include "growth/growth_screen.h"

// A screen to read about the road traps, one at a time.
class Scene_Trap : public GrowthScreen {
public:
    const Table TranInfoList = Scr_CsvReader::Read(CSVLIST::TrapInfo);

    void SwitchMenu(int trap);

    // Set by the scene.
    std::vector<Ref<Button>> m_Buttons;  // by TRAP1_NAME
    Ref<Image> m_TrapImage;
    Ref<Text> m_TrapName, m_TrapOpen, m_TrapCost, m_TrapSize, m_TrapCoolTime, m_TrapDis;

protected:
    void OnCreate() override;

private:
    void ShowTrap(int trap);
};
