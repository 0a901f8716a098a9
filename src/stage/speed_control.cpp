/*
 * Lets the player choose the game speed in a popup and shows the chosen one on the button. Steps
 * count from 1, while the tables and buttons count from 0. The choice lives in Scr_Data, where the
 * spawner's waits also pick it up through chosen_speed.
 */
#include "stage/speed_control.h"

#include "frame/data.h"
#include "frame/sound.h"
#include "growth/vip_medals.h"
#include "kit/theme.h"
#include "stage/model/waves.h"

namespace {

bool is_allowed(int step) {
    return Scr_VipMedalBuff::S->m_CurrVipStep >= kSpeedSteps.at(step - 1).vip_step;
}

}  // namespace

void Scr_SppedUp::UI_Update() {
    m_BtnText->set_text(chosen_speed().label);
}

void Scr_SppedUp::OpenSpeedUpPopUp() {
    ++Scr_Data::s_BigData_ClickBtn_GameSpeed;
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    for (int step = 1; step <= std::ssize(m_StepButtons); ++step) {
        Button& button = *m_StepButtons[step - 1];
        const auto dress = [&](std::string_view text, const Shape& shape) {
            button.label->set_text(text);
            button.shape = shape;
        };
        // Tested first, so the current step reads as in use whatever the VIP step allows.
        if (step == Scr_Data::s_SpeedUpStepVal) {
            dress("사용중", theme::kGoodButton);
        } else if (is_allowed(step)) {
            dress("선택하기", theme::kOtherButton);
        } else {
            dress("사용불가", theme::kPlainButton);
        }
    }
    m_SpeedUpPopUp->show();
}

void Scr_SppedUp::ChangeSpeedUp(int step) {
    // The buttons stay tappable even when dressed as unavailable, so the refusal happens here and
    // leaves the popup open.
    if (!is_allowed(step)) return Scr_Sound::PlayEfm(EFM::Falt);
    Scr_Data::s_SpeedUpStepVal = step;
    Scr_Sound::PlayEfm(EFM::SpeedButton);
    m_SpeedUpPopUp->hide();
    UI_Update();
}

void Scr_SppedUp::CloseSpeedUpPopUp() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_SpeedUpPopUp->hide();
}
