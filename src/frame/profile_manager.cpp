/*
 * Lets the player try out profile pictures and keep one. ActiveUI fills the window and marks the
 * saved picture, ChangeProfile changes the preview and the pending choice, and OkProfile stores
 * that choice in Scr_Data and closes the window. Closing it without OkProfile leaves the saved
 * picture as it was.
 */
#include "frame/profile_manager.h"

#include "frame/data.h"
#include "frame/sound.h"
#include "kit/theme.h"
#include "online/server_manager.h"

void Scr_ProfileManager::OnStart() {
    // Kept for UnlockCheck, since Read parses the file anew on every call.
    CharacterInfoList = Scr_CsvReader::Read(CSVLIST::SoldierInfo);
    ChangeProfile(Scr_Data::s_UserProfile);
    ShowMainPicture();
}

void Scr_ProfileManager::ShowMainPicture() {
    // A code without a picture leaves the present one standing.
    if (const auto picture = profile_picture(Scr_Data::s_UserProfile)) m_ProfileMain->picture = *picture;
}

void Scr_ProfileManager::ActiveUI() {
    // The window is still hidden here, so SwitchTap and ChangeProfile make no sound of their own
    // and the opening is heard once.
    SwitchTap(0);
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_Info_NickName->set_text(Scr_ServerManager::S->WhatName());
    m_Info_Level->set_text(std::to_string(Scr_Data::s_Hero_Lv_VALUE));
    m_Info_ProfileCount->set_text(std::to_string(UnlockCheck()));
    // Drops a choice that was left unconfirmed the last time.
    ChangeProfile(Scr_Data::s_UserProfile);
    m_UI->show();
}

// Returns how many pictures are open.
int Scr_ProfileManager::UnlockCheck() {
    int open_count = 0;
    for (const ProfileButton& entry : m_ProfileList) {
        const bool open = entry.profile.is_open(CharacterInfoList);
        entry.m_Btn->interactable = open;
        entry.m_Lock->set_shown(!open);
        open_count += open;
    }
    return open_count;
}

void Scr_ProfileManager::SwitchTap(int tab) {
    if (m_UI->is_shown()) Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_Tabs->select(tab);
    m_Tabs->buttons.at(tab)->label->color = theme::kGood;
}

void Scr_ProfileManager::ChangeProfile(const std::string& code) {
    if (m_UI->is_shown()) Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_SelectedProfileIndex = code;
    for (const ProfileButton& entry : m_ProfileList) {
        entry.m_Btn->color = entry.profile.code() == code ? colors::kGreen : colors::kGray;
    }
    if (const auto picture = profile_picture(code)) m_ProfileImg->picture = *picture;
}

void Scr_ProfileManager::OkProfile() {
    Scr_Data::s_UserProfile = m_SelectedProfileIndex;
    ShowMainPicture();
    Scr_Sound::PlayEfm(EFM::FineSound);
    UnActiveUI();
}
