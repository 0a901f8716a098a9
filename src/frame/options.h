/*
 * Declares one component that serves two screens: the options, whose handlers store settings, and
 * the power-saving screen, which OnFrame drives while it is shown.
 */
#pragma once

#include "engine/core/date_time.h"
#include "engine/ui/controls.h"

// The options screen, and the power-saving screen that it leads to.
class Scr_Option : public Component {
public:
    // Indexes m_RecordTextList, whose size is NumOf, so a new record goes before NumOf and needs a
    // text of its own.
    enum Record { Time, Progress, Kills, Gold, Iron, RunePieces, Whetstones, NumOf };

    static inline Ref<Scr_Option> S;

    Ref<Text> m_NickNameText;
    Ref<Button> m_ServerLogOutBtn;
    Ref<Toggle> m_EfmMuteToggle, m_BgmMuteToggle;
    Ref<Slider> m_EfmSlider, m_BgmSlider;
    Ref<Toggle> m_EnemyInfoToggle, m_CharInfoToggle, m_DamageFontToggle, m_ChatBoxOffToggle;

    Ref<Object> m_SaveScreenImage;
    Ref<Image> m_HighSaveScreenImage;  // the black of deep power saving
    Ref<Image> m_SwichScreenImage;     // follows the drag that leaves
    std::array<Ref<Text>, NumOf> m_RecordTextList;
    Ref<Text> m_TimerText;

    void EfmMute();
    void BgmMute();
    void EfmValue();
    void BgmValue();
    void EnemyInfoToggle();
    void CharInfoToggle();
    void DamageInfoToggle();
    void ChatBoxOffToggle();
    void Close();
    void LogOutButton();
    void GameQuit();
    void CafeLinkButton();

    // Power saving (power_saving.cpp)
    void SaveScreenMode();
    // Counts a kill while the power-saving screen is shown, and ignores it otherwise.
    void AddKillCount();

protected:
    void OnCreate() override { S = this; }
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    static constexpr float kSecondsUntilDark = 5;

    void Click() const;
    void StartDrag();
    void FollowDrag();
    void ShowRecord();
    Sequence SaveScreenSet(bool darken);

    bool m_IsFirst = true;
    std::int64_t p_KillCount = 0;
    // When the power-saving screen was last toggled; the play time shown is counted from here.
    Instant p_time;
    // Seconds left until the screen goes black. Touches refill it.
    float p_SaveTime = kSecondsUntilDark;
    // True while a fade runs, which keeps a second one from starting.
    bool p_isScreenSwitch = false;
    Vec2 p_DragStartPoint{0}, p_DragPoint{0};
};
