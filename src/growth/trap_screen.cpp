/*
 * Shows one trap at a time by highlighting its button and copying its table row into the texts.
 * Opening the screen and tapping a button both end in the same drawing method.
 */
#include "growth/trap_screen.h"

#include "frame/model/save_data.h"
#include "kit/theme.h"
#include "units/model/unit_tables.h"

void Scene_Trap::OnCreate() {
    ++SaveModel::s_BigData_ClickBtn_Trap;
    // The editor's choice holds for one visit.
    const TRAP1_NAME chosen = std::exchange(SaveModel::m_EditorSelectedTrapInfoName, TRAP1_NAME::NumOf);
    // NumOf stands for no choice, and then the first trap is shown.
    ShowTrap(chosen == TRAP1_NAME::NumOf ? 0 : index_of(chosen));
}

void Scene_Trap::SwitchMenu(int trap) {
    click();
    ShowTrap(trap);
}

void Scene_Trap::ShowTrap(int trap) {
    for (int i = 0; i < std::ssize(m_Buttons); ++i) {
        Button& button = *m_Buttons[i];
        button.outline.enabled = i == trap;
        button.icon->alpha = i == trap ? 1 : 0.6f;
        button.label->color = i == trap ? colors::kWhite : theme::kMuted;
    }
    const CustomDic& row = row_of(TranInfoList, trap);
    // The picture is taken from the button, so the buttons must stand in the same order as the
    // table's rows.
    m_TrapImage->picture = m_Buttons.at(trap)->icon->picture;
    m_TrapName->set_text(row.m_Key);
    m_TrapCost->set_text(row.text(TrapCol::Cost));
    m_TrapSize->set_text(row.text(TrapCol::Width) + " X " + row.text(TrapCol::Height));
    m_TrapOpen->set_text(row.text(TrapCol::UnlockLevel));
    m_TrapCoolTime->set_text(row.text(TrapCol::CoolTime) + " 초");
    m_TrapDis->set_text(row.text(TrapCol::Description));
}
