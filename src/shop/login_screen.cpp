/*
 * Shows the login rewards and pays the one that is due as the screen starts. The tables are read
 * first, then the cells are labelled and the payment is tried. The marks of paid days are drawn
 * last, so that they are read after the payment.
 */
#include "shop/login_screen.h"

#include <fmt/format.h>

#include "frame/model/save_data.h"
#include "frame/sound.h"
#include "online/server_manager.h"
#include "stage/time_manager.h"

void Scr_LoginEvent8::OnStart() {
    calendar_.ReadTables();
    InitLoginEvent8();
    LoginEvent8Update();
}

void Scr_LoginEvent8::InitLoginEvent8() {
    // A cell's place in the list is its day, counted from 0.
    for (int day = 0; const LoginEvent8GridClass& cell : m_LoginEvent8GridList) {
        const PrizeLook reward = PrizeLook::as_listed(calendar_.reward(day++));
        cell.m_RewardNameText->set_text(reward.name);
        cell.m_RewardImg->picture = reward.picture;
        cell.m_RewardCountText->set_text(reward.amount);
    }
}

void Scr_LoginEvent8::LoginEvent8Update() {
    const bool due = Scr_ServerManager::m_IsTestVersion || LoginCalendar::due(Scr_TimeManager::m_ServerTime);
    // Paying before the date is known would pay a second time once it is.
    if (due && Scr_TimeManager::m_IsServerTimeCheck) OKLoginReward();
    // With an index of 3, cells 0, 1 and 2 get the mark.
    for (int day = 0; const LoginEvent8GridClass& cell : m_LoginEvent8GridList)
        cell.m_LockImg->set_shown(day++ < SaveModel::s_LoginEvent_Day8_Index);
}

void Scr_LoginEvent8::OKLoginReward() {
    const int day = calendar_.pay(Scr_TimeManager::m_ServerTime);
    Scr_Sound::PlayEfm(EFM::GoodSound);
    // The day counts from 0, so the first one reads "-1-".
    m_RewardPopUpDayText->set_text(fmt::format("-{}-", day + 1));
    m_LoginRewardOKPopUp.show(PrizeLook::as_listed(calendar_.reward(day)));
}

void Scr_LoginEvent8::CloseLoginRewardPopUp() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_LoginRewardOKPopUp.root->hide();
}
