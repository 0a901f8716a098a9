/*
 * Fills in a unit's bar, rereading the attack through m_ReadAttack every 0.2 seconds while the
 * coroutine runs.
 */
#include "units/info_bar.h"

#include "frame/model/save_data.h"

void Scr_CharInfoBar::SetPropIcon(GAME_PROP element) {
    m_PropImage->picture = Picture(SaveModel::m_GamePropSprList.at(index_of(element)));
}

void Scr_CharInfoBar::follow_option() {
    const int option = SaveModel::s_Option_ShowCharInfo_Check;
    // Option values other than 0 and 1 leave the bar as it was.
    if (option == 0 || option == 1) set_shown(option == 1);
    object().mirrored = object().parent()->mirrored;  // undoes the carrier's turn
}

Sequence Scr_CharInfoBar::UpdateCor() {
    while (true) {
        m_AtkText->set_text(SaveModel::GetThousandCommaText(m_ReadAttack()));
        co_await seconds(0.2f);
    }
}
