#pragma once

#include "kit/widgets.h"
#include "online/client/backend_client.h"

// The sign-in service for accounts with a name and a passphrase: a sheet over the title, where the player enters
// one or creates one. Such an account works on any device.
class SignInSheet : public Component {
public:
    enum Mode { Enter, Create };

    Ref<Object> m_UI;
    Ref<kit::Tabs> m_Modes;
    Ref<InputField> m_Name, m_Passphrase, m_Repeat;
    Ref<Text> m_Advice, m_Error;
    Ref<Button> m_Submit;
    Ref<Object> m_Indicator;

    // `on_game_shown` is told false when the sheet covers the game, and true when it goes.
    void Initialize(BackendClient& client, const std::function<void()>& on_ready,
                    std::function<void(bool)> on_game_shown);
    // The game is in front and may be asked for a login.
    void Activate() { activated_ = true; }

    // `on_result` is called when the sheet closes; there is an identity then, unless the player gave up.
    void LogIn(std::function<void()> on_result);
    void LogOut() { identity_.reset(); }
    const std::optional<Identity>& identity() const { return identity_; }

    void SelectMode(int mode);
    void Submit();
    void Close();

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    std::string_view Complaint() const;
    void Answer(const backend::Reply& reply);

    BackendClient* client_ = nullptr;
    std::function<void(bool)> on_game_shown_;
    std::function<void()> on_result_;
    std::optional<Identity> identity_;
    bool activated_ = false;
};
