// From a login button, through the agreement and a sign-in service, to a session at the backend.
#include "backend/secrets.h"
#include "engine/core/enum_names.h"
#include "engine/core/time.h"
#include "engine/host/device.h"
#include "online/client/connection.h"
#include "online/links.h"
#include "online/server_manager.h"
#include "online/sign_in_sheet.h"

void Scr_ServerManager::GuestLogin() {
    m_LoginBtnListObj->hide();
    ShowStartPanel();
}

void Scr_ServerManager::ActiveAgreePopUp(int platForm) {
    m_FailurePanel->hide();
    // While this is up, OnServerConnected changes nothing on the title, so a server that comes
    // back does not disturb the login.
    m_LoginWaitPanel->show();
    for (const Ref<Toggle>& toggle : m_AgreePopUpToggleList) toggle->set_on(false);
    if (platForm >= 0 && platForm < count_of<LOGIN_PLATFORM>) p_IsLoginPlatForm = static_cast<LOGIN_PLATFORM>(platForm);
    m_AgreePopUp->show();
}

// Does nothing until the last toggle is on, then starts the service that ActiveAgreePopUp noted.
// The wait panel stays up behind the closed pop-up while the login runs.
void Scr_ServerManager::AgreeToggleOn() {
    if (!std::ranges::all_of(m_AgreePopUpToggleList, [](const Ref<Toggle>& toggle) { return toggle->on(); })) return;
    switch (p_IsLoginPlatForm) {
        case LOGIN_PLATFORM::MK: MarketLogin(); break;
        case LOGIN_PLATFORM::SO: SocialLogin(); break;
        default: FailLogin("지원하지 않는 로그인 방식입니다."); break;
    }
    UnActiveAgreePopUp();
}

void Scr_ServerManager::UnActiveAgreePopUp() {
    m_AgreePopUp->hide();
}

void Scr_ServerManager::DismissAgreePopUp() {
    UnActiveAgreePopUp();
    m_LoginWaitPanel->hide();
}

void Scr_ServerManager::Agree1_LinkButton() {
    open_link(settings_.terms_url);
}

void Scr_ServerManager::Agree2_LinkButton() {
    open_link(settings_.privacy_url);
}

void Scr_ServerManager::SocialLogin() {
    // Clears the identity of an earlier login. Otherwise a player who closes the sheet without
    // signing in would leave the old one there, and AuthCallback would log in with it.
    m_SignInSheet->LogOut();
    m_SignInSheet->LogIn([this] { AuthCallback(); });
}

void Scr_ServerManager::AuthCallback() {
    if (const auto& identity = m_SignInSheet->identity()) return ServerLogin(LOGIN_PLATFORM::SO, *identity);
    DismissAgreePopUp();
}

void Scr_ServerManager::MarketLogin() {
    // The key is the only way into this account, so it must be on the disk before the account is used.
    const Credentials& credentials = connection_->credentials();
    if (!credentials.save()) return FailLogin("기기에 계정을 저장하지 못했습니다. 저장 공간을 확인해 주세요.");
    // The user id is computed from the device key, and the key itself serves as the token, so the
    // same key leads to the same account again.
    ServerLogin(LOGIN_PLATFORM::MK, {backend::device_user_id(credentials.device_key), credentials.device_key});
}

void Scr_ServerManager::InitCallBack() {
    m_SignInSheet->Activate();
}

// The sheet calls this with false when it opens, which stops scaled time, and with true when it
// goes.
void Scr_ServerManager::OnHideGame(bool isGameShown) {
    set_time_scale(isGameShown ? 1 : 0);
}

void Scr_ServerManager::LogOut() {
    LogOut2();
    quit_game();
}

void Scr_ServerManager::LogOut2() {
    // Comes first, so that a login reply still on its way cannot carry on after the sign-out.
    AbandonAttempt();
    // The sheet belongs to the title and is gone once the game has started.
    if (m_SignInSheet) m_SignInSheet->LogOut();
    client().sign_out();
}

// Tries to log in first. If that fails, it registers the same name and token, and a successful
// registration is followed by a second login. A new player thus makes three calls and a returning
// one a single call, all within the one ten-second wait begun here.
void Scr_ServerManager::ServerLogin(LOGIN_PLATFORM platform, const Identity& identity) {
    // A remembered login that could not be resumed says nothing about the account that is signing in now.
    if (IsSignedIn()) SetLoginFlag(0);
    AbandonAttempt();
    BeginWait();

    // The platform's name in front keeps the accounts of the two services apart, even if their
    // user ids were equal.
    const std::string user_name = fmt::format("{}_{}", name_of(platform), identity.user_id);
    const auto authenticate = [this, user_name, token = identity.token](ReplyHandler then) {
        // Each step goes through Awaited, so abandoning the attempt stops the chain wherever it
        // stands.
        client().authenticate(user_name, settings_.password, token, Awaited(std::move(then)));
    };
    const auto registered = [this, authenticate](const Reply& reply) {
        if (!reply.ok()) return FinishLogin(reply);
        authenticate([this](const Reply& second) {
            if (second.ok()) UnActiveCreateNickNamePopUp();
            FinishLogin(second);
        });
    };
    authenticate([this, registered, user_name, token = identity.token](const Reply& first) {
        // Any failure leads to registration, so the error that the player sees then comes from
        // that call or from the second login.
        if (first.ok()) return FinishLogin(first);
        client().register_account(backend::kDefaultDisplayName, settings_.password, user_name, token,
                                  Awaited(registered));
    });
}

// Both login paths end here. The errors with a text of their own are tested before the general
// one, which shows the error itself. Success does not end the wait here, but goes on to look for a
// cloud copy.
void Scr_ServerManager::FinishLogin(const Reply& reply) {
    if (reply.error == backend::error::kUnreachable) return FailUnanswered();
    if (reply.error == backend::error::kMaintenance)
        return FailLogin("현재 서버 점검중입니다. 점검이 끝난 뒤에 다시 시도해 주세요.");
    if (reply.error == backend::error::kThrottled)
        return FailLogin("요청이 너무 많습니다. 잠시 후 다시 시도해 주세요.");
    if (!reply.ok()) return FailLogin(fmt::format("서버에 로그인하지 못했습니다. ({})", reply.error));
    m_LoginBtnListObj->hide();
    IsDataInServerChecking();
}
