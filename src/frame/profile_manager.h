/*
 * Declares the profile window, which keeps the picture being tried apart from the saved one until
 * the player confirms.
 */
#pragma once

#include "frame/model/profile.h"
#include "kit/widgets.h"

// The window in which the player picks a profile picture.
class Scr_ProfileManager : public Component {
public:
    struct ProfileButton {
        Profile profile;
        Ref<Button> m_Btn;
        // Shown while the profile is not open, when m_Btn cannot be pressed either.
        Ref<Object> m_Lock;
    };

    static inline Ref<Scr_ProfileManager> S;

    std::vector<ProfileButton> m_ProfileList;
    Ref<Object> m_UI;
    Ref<Image> m_ProfileImg, m_ProfileMain;
    Ref<Text> m_Info_NickName, m_Info_Level, m_Info_ProfileCount;
    Ref<kit::Tabs> m_Tabs;

    void ActiveUI();
    void UnActiveUI() { m_UI->hide(); }
    void SwitchTap(int tab);
    void ChangeProfile(const std::string& code);
    void OkProfile();

protected:
    void OnCreate() override { S = this; }
    void OnStart() override;

private:
    int UnlockCheck();
    void ShowMainPicture();

    // The code of the picture being tried. OnStart replaces this first value with the saved
    // profile.
    std::string m_SelectedProfileIndex = "0_0";
    Table CharacterInfoList;
};
