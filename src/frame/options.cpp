/*
 * Carries the options screen's controls to and from the settings in Scr_Data. OnStart sets the
 * controls from the stored values, and from then on the handler of a toggle or slider writes its
 * new value back at once. Click gives the button sound for the handlers and stays silent until
 * OnStart has finished.
 */
#include "frame/options.h"

#include "engine/core/scene.h"
#include "engine/host/device.h"
#include "engine/host/settings.h"
#include "frame/data.h"
#include "frame/sound.h"
#include "online/chat_box.h"
#include "online/links.h"
#include "online/server_manager.h"
#include "stage/game_manager.h"

void Scr_Option::OnStart() {
    // The server manager must exist by now, since its S is used without a check.
    m_NickNameText->set_text(Scr_ServerManager::S->WhatName());
    m_ServerLogOutBtn->set_shown(Scr_ServerManager::IsSignedIn());
    m_ChatBoxOffToggle->set_shown(Scr_ServerManager::IsSignedIn());
    m_EfmMuteToggle->set_on(Scr_Data::s_OptionMute_EFM == 1);
    m_EfmSlider->set_value(Scr_Data::s_OptionVolume_EFM);
    m_BgmMuteToggle->set_on(Scr_Data::s_OptionMute_BGM == 1);
    m_BgmSlider->set_value(Scr_Data::s_OptionVolume_BGM);
    m_EnemyInfoToggle->set_on(Scr_Data::s_Option_ShowEnemyInfo_Check == 1);
    m_CharInfoToggle->set_on(Scr_Data::s_Option_ShowCharInfo_Check == 1);
    m_DamageFontToggle->set_on(Scr_Data::s_Option_ShowDamageFont_Check == 1);
    m_ChatBoxOffToggle->set_on(Scr_Data::s_Option_ShowChatBox_Check == 1);
    // This has to come after the last set_on, or the handlers run by the setup would sound.
    m_IsFirst = false;
    Scr_Data::ServerSave();
}

// Setting the toggles up runs their handlers too, which should not be heard.
void Scr_Option::Click() const {
    if (!m_IsFirst) Scr_Sound::PlayEfm(EFM::ButtonSound);
}

void Scr_Option::EfmMute() {
    Scr_Data::s_OptionMute_EFM = m_EfmMuteToggle->on();
    // The click sounds when muting is turned off, and after the setting has been written.
    if (!m_EfmMuteToggle->on()) Click();
}

void Scr_Option::BgmMute() {
    Scr_Data::s_OptionMute_BGM = m_BgmMuteToggle->on();
}

void Scr_Option::EfmValue() {
    Scr_Data::s_OptionVolume_EFM = m_EfmSlider->value();
}

void Scr_Option::BgmValue() {
    Scr_Data::s_OptionVolume_BGM = m_BgmSlider->value();
}

void Scr_Option::EnemyInfoToggle() {
    Click();
    Scr_Data::s_Option_ShowEnemyInfo_Check = m_EnemyInfoToggle->on();
}

void Scr_Option::CharInfoToggle() {
    Click();
    Scr_Data::s_Option_ShowCharInfo_Check = m_CharInfoToggle->on();
}

void Scr_Option::DamageInfoToggle() {
    Click();
    Scr_Data::s_Option_ShowDamageFont_Check = m_DamageFontToggle->on();
}

void Scr_Option::ChatBoxOffToggle() {
    // The toggle is hidden from players who are not signed in, but OnStart still sets it, so the
    // handler has to turn them away itself.
    if (!Scr_ServerManager::IsSignedIn()) return;
    Click();
    Scr_Data::s_Option_ShowChatBox_Check = m_ChatBoxOffToggle->on();
    // On means that the chat box is hidden: a stored 1 in s_Option_ShowChatBox_Check goes with
    // UnActiveChatBox. Without a chat box the setting is still stored.
    if (Scr_ChatMan::S) m_ChatBoxOffToggle->on() ? Scr_ChatMan::S->UnActiveChatBox() : Scr_ChatMan::S->ActiveChatBox();
}

void Scr_Option::Close() {
    Click();
    scenes::close(name_of(Scene_Name::Scene_Option));
    if (GameManager::S) GameManager::S->ActiveCamList(true);
}

void Scr_Option::LogOutButton() {
    Click();
    Scr_Data::LogOutStopAutoSave();
}

void Scr_Option::GameQuit() {
    Click();
    quit_game();
}

void Scr_Option::CafeLinkButton() {
    Click();
    open_link(settings::get("forum_url"));
}
