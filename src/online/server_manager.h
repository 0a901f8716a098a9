#pragma once

#include <deque>

#include "engine/ui/controls.h"
#include "online/model/connectivity.h"
#include "online/model/online_settings.h"
#include "online/model/records.h"

class BackendClient;
class Connection;
class SignInSheet;
struct HttpResponse;
struct Identity;

// The one component that talks to the outside world. It runs the title, and stays for the whole run to save to the
// cloud, read the mail and carry the chat. Each topic has a file of its own, named below.
class Scr_ServerManager : public Component {
public:
    // SO is an account with a name and a passphrase, MK this device's own account; AP has no service.
    enum class LOGIN_PLATFORM { SO, MK, AP, NumOf };
    using MailClass = ::MailClass;

    static constexpr const char* SERVER_LOGININFO_HEKY = "SERVER_LOGININFO_HEKY";
    // 1 from the moment an upload leaves until the cloud has taken the newest one. It stays on this device.
    static constexpr const char* SERVER_UPLOAD_OWED_HKEY = "SERVER_UPLOAD_OWED_HKEY";
    static constexpr std::size_t kMessagesKept = 20;

    static inline Ref<Scr_ServerManager> S;
    static inline bool m_IsTestVersion = false;
    static inline std::string m_UserNickName;

    // The login flag. Nothing is saved while it is not 1.
    static bool IsSignedIn();
    static void SetLoginFlag(int flag);
    // Both are "GUEST" while nobody is signed in.
    static std::string WhatName();
    static std::string WhatID();

    Scr_ServerManager();
    ~Scr_ServerManager() override;

    Connection& connection() { return *connection_; }

    // The title's widgets, which go away with it.
    Ref<Text> m_VersionText;
    Ref<Object> m_FailurePanel;
    Ref<Text> m_FailureText;
    std::vector<Ref<Object>> m_TestToolList;
    Ref<Object> m_LoginBtnListObj;
    std::array<Ref<Button>, 4> m_LoginBtnList;  // guest, MK, SO, AP
    Ref<Object> m_LoginWaitPanel;
    Ref<Object> m_AgreePopUp;
    std::vector<Ref<Toggle>> m_AgreePopUpToggleList;
    Ref<SignInSheet> m_SignInSheet;
    Ref<Image> m_NoTouchPanel;
    Ref<Object> m_GoTouchPanel;
    Ref<Object> m_CreateNickNamePopUp, m_CreateNickNamePopUp_Indiecator;
    Ref<InputField> m_CreateNickNamePopUp_InputField;
    Ref<Text> m_CreateItemNickNamePopUp_ErrorCode;
    Ref<Object> m_CopyLocalToServerPopUp, m_CopyLocalToServerPopUp_Indiecator;
    Ref<Object> m_CopyServerToLocalPopUp, m_CopyServerToLocalPopUp_Indiecator;
    Ref<Text> m_CopyServerToLocalPopUp_ID, m_CopyServerToLocalPopUp_Name;
    Ref<Object> m_ForceUpdatePanel;
    // Outlives the title: a quiet line while the server is away for a moment, or the cloud keeps refusing the
    // uploads.
    Ref<Object> m_CloudSaveTrouble;
    Ref<Text> m_CloudSaveTroubleText;

    std::vector<MailClass> m_MailList;
    std::deque<std::string> m_MsgQueue;  // newest first

    // sign_in.cpp
    void GuestLogin();
    void ActiveAgreePopUp(int platForm);
    void AgreeToggleOn();
    void DismissAgreePopUp();
    void Agree1_LinkButton();
    void Agree2_LinkButton();
    // Both sign out; the first quits too.
    void LogOut();
    void LogOut2();

    // start_tap.cpp
    void CreateNickNameCheck();
    void CreateUserNickName();
    void UnActiveCreateNickNamePopUp();

    // cloud_copy.cpp
    void CloudSave();
    void CopyLocalToServerPopUp_Yes();
    void CopyLocalToServerPopUp_No();
    void CopyServerToLocalPopUp_Yes();
    void CopyServerToLocalPopUp_No();
    void GoStoreLink();

    // messages.cpp
    void BanCheck();
    void SendMessageServer(std::string_view text);

protected:
    void OnCreate() override;
    void OnStart() override;
    // Late, so that what the frame asked for leaves with it.
    void OnLateFrame() override;
    void OnQuit() override;

private:
    using Reply = backend::Reply;
    using ReplyHandler = std::function<void(const Reply&)>;

    // server_manager.cpp
    BackendClient& client();
    void InternetCheck();
    void Checked(const HttpResponse& response, Instant sent);
    void OnServerConnected(bool isConnected);
    bool IsOnTitle() const;
    void ShowStartPanel();
    void ShowNotice(std::string message);
    // Every wait on the title ends: by EndWait, or after some seconds by `give_up`.
    void BeginWait(void (Scr_ServerManager::*give_up)() = &Scr_ServerManager::FailUnanswered);
    void EndWait();
    void WaitTimedOut();
    // Drops what the title has asked for so far: handlers made by Awaited no longer run.
    void AbandonAttempt();
    ReplyHandler Awaited(ReplyHandler handler);
    // Back to the login buttons, saying why.
    void FailLogin(std::string_view reason);
    void FailUnanswered();

    // sign_in.cpp
    void UnActiveAgreePopUp();
    void SocialLogin();
    void AuthCallback();
    void MarketLogin();
    void InitCallBack();
    static void OnHideGame(bool isGameShown);
    void ServerLogin(LOGIN_PLATFORM platform, const Identity& identity);
    void FinishLogin(const Reply& reply);

    // start_tap.cpp
    void StartGame(std::string nickname);
    void FailStart();
    void LeaveTitle();
    void ActiveCreateNickNamePopUp();
    void FailNickname();

    // cloud_copy.cpp
    void IsDataInServerChecking();
    void CheckData(const Reply& reply);
    void FailCloudCopy(const Reply& reply);
    void Claim(std::function<void()> claimed, std::function<void()> refused = {});
    void ChangeDeviceCloudSave();
    // `owned`: this device holds the copy already, so a refused claim leaves the player on the local state.
    void CloudLoad(bool owned = false);
    void AskVersion();
    void CheckVersion(const Reply& reply);
    Sequence CloudLoadCor(bool owned);
    void PlayOnLocalCopy();
    static bool IsUploadOwed();
    void Upload(int upload);
    void UploadAcknowledged(int upload, int attempt);
    void UploadFailed(int upload);
    void RetryUpload();
    // Once the server answers again, what it missed goes at once.
    void RetryUploadNow();
    void ShowCloudSaveTrouble();
    void EndCloudSaveTrouble();
    void ShowQuietNote();
    void ActiveCopyLocalToServerPopUp();
    void UnActiveCopyLocalToServerPopUp();
    void ActiveCopyServerToLocalPopUp();
    void UnActiveCopyServerToLocalPopUp();
    void DeclineCopy();

    // messages.cpp
    void SetMail();
    Sequence ReadRecords(std::function<void(RecordReading&)> use);
    void JoinChatTeam();
    void RecieveMessage(const std::string& message);

    OnlineSettings settings_;
    std::unique_ptr<Connection> connection_;
    LOGIN_PLATFORM p_IsLoginPlatForm = LOGIN_PLATFORM::NumOf;
    int p_CurrCloudLoadCount = 0;
    // Uploads are numbered in the order they are asked for; only the newest one settles what is owed.
    int uploads_asked_ = 0;
    int upload_acknowledged_ = 0;
    float retry_pause_ = 0;
    bool cloud_save_trouble_ = false;
    ConnectivityWatch connectivity_;
    bool server_away_ = false;

    int attempt_ = 0;
    void (Scr_ServerManager::*give_up_)() = nullptr;
    bool starting_ = false;
    bool left_title_ = false;
};
