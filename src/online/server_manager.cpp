// The manager's life, the connectivity check, and the waits of the title.
#include "online/server_manager.h"

#include "engine/core/scene.h"
#include "engine/host/device.h"
#include "engine/store/store.h"
#include "frame/data.h"
#include "frame/single.h"
#include "online/client/connection.h"
#include "online/model/versions.h"
#include "online/sign_in_sheet.h"

namespace {

constexpr float kPatienceSeconds = 10;
// Given to the connection's finish() when the game quits.
constexpr std::chrono::seconds kQuitGrace{2};
constexpr const char* kGuest = "GUEST";

}  // namespace

Scr_ServerManager::Scr_ServerManager() = default;
Scr_ServerManager::~Scr_ServerManager() = default;

bool Scr_ServerManager::IsSignedIn() {
    return store().get_int(SERVER_LOGININFO_HEKY) == 1;
}

void Scr_ServerManager::SetLoginFlag(int flag) {
    store().set_int(SERVER_LOGININFO_HEKY, flag);
}

std::string Scr_ServerManager::WhatName() {
    return IsSignedIn() ? m_UserNickName : kGuest;
}

std::string Scr_ServerManager::WhatID() {
    return IsSignedIn() ? S->client().player_id() : kGuest;
}

BackendClient& Scr_ServerManager::client() {
    return connection_->backend();
}

void Scr_ServerManager::OnCreate() {
    // When another manager already holds the place, this one switches itself off before
    // connection_ is made, which is why OnQuit tests that pointer.
    if (!become_single(*this)) return set_enabled(false);
    m_UserNickName.clear();
    m_LoginBtnListObj->hide();
    settings_ = OnlineSettings::read();
    // The connection is built from settings_, so the settings have to be read first.
    connection_ = std::make_unique<Connection>(
        settings_, Connection::Device{device().data_folder, [] { return device().now(); }, device().headless});
}

void Scr_ServerManager::OnStart() {
    m_IsTestVersion = is_test_version(device().app_version);
    m_VersionText->set_text(fmt::format("Ver.{}{}", device().app_version, m_IsTestVersion ? ".Test" : ""));
    // Only a tester may play as a guest, whose progress is never saved.
    const std::array offered = {m_IsTestVersion, true, true, false};
    // The entries follow the order of m_LoginBtnList: guest, MK, SO, AP. Outside a test version
    // they are {false, true, true, false}, so just MK and SO are offered.
    for (std::size_t i = 0; i < offered.size(); ++i) m_LoginBtnList[i]->set_shown(offered[i]);
    if (!m_IsTestVersion) {
        for (const Ref<Object>& tool : m_TestToolList) tool->hide();
    }

    client().on_availability = [this](bool available) { OnServerConnected(available); };
    m_SignInSheet->Initialize(
        client(), [this] { InitCallBack(); }, OnHideGame);
    call_every(0, 1, &Scr_ServerManager::InternetCheck);
    // Unless this wait is ended or replaced within ten seconds, FailUnanswered brings up the login
    // buttons with a message, so a silent server cannot hold the title.
    BeginWait();
}

void Scr_ServerManager::OnLateFrame() {
    connection_->pump();
}

// The next start loads the cloud copy over the store, so a save that is not uploaded now is lost.
void Scr_ServerManager::OnQuit() {
    // Comes before finish(), so that a reply to the title which arrives during the grace time no
    // longer runs its handler.
    AbandonAttempt();
    if (connection_) connection_->finish(kQuitGrace);
}

void Scr_ServerManager::InternetCheck() {
    // `sent` is read when the check leaves, so that Checked can give the watch both the start and
    // the end of the round trip.
    connection_->check_connectivity(
        [this, sent = device().now()](const HttpResponse& response) { Checked(response, sent); });
}

// A server that restarts or is upgraded is away for a few seconds: the player plays on, told quietly, and only a
// connection that stays gone ends the run.
void Scr_ServerManager::Checked(const HttpResponse& response, Instant sent) {
    // The narrower case has to come first, because the next test matches it too. Neither consults
    // connectivity_: a certificate that cannot be verified ends the run on the first check.
    if (response.failure == HttpResponse::Failure::Unverified && connection_->authority_unreadable()) {
        return ShowNotice("서버 인증서 파일을 읽을 수 없습니다.\n설정의 server_authority 경로를 확인해 주세요");
    }
    if (response.failure == HttpResponse::Failure::Unverified) {
        return ShowNotice("서버의 인증서를 확인할 수 없습니다.\n기존 접속을 종료합니다");
    }
    const ConnectivityWatch::State state = connectivity_.checked(sent, response.ok(), device().now());
    if (state == ConnectivityWatch::State::Gone)
        return ShowNotice("인터넷 연결이 불안정합니다.\n기존 접속을 종료합니다");
    const bool away = state == ConnectivityWatch::State::Away;
    // Stores the new state and goes on only if it differs from the old one. With checks that give
    // away, away, back, the first shows the note, the second returns here, and the third updates
    // the note and retries the upload.
    if (std::exchange(server_away_, away) == away) return;
    ShowQuietNote();
    if (!away) RetryUploadNow();
}

// Off the title, a returning server only restarts the upload. On the title, a remembered login
// goes on to the cloud check, and anyone else gets the login buttons, unless m_GoTouchPanel shows
// that the player is past them.
void Scr_ServerManager::OnServerConnected(bool isConnected) {
    if (isConnected && !IsOnTitle()) return RetryUploadNow();
    // The wait panel is up for as long as the player is signing in by hand.
    if (!isConnected || !IsOnTitle() || m_LoginWaitPanel->is_shown()) return;
    if (IsSignedIn()) {
        m_LoginBtnListObj->hide();
        IsDataInServerChecking();
    } else if (!m_GoTouchPanel->is_shown()) {
        EndWait();
        m_FailurePanel->hide();
        m_LoginBtnListObj->show();
    }
}

bool Scr_ServerManager::IsOnTitle() const {
    // The panel goes away with the title, but only once the scene is replaced; left_title_ covers
    // the time between the decision to leave and that moment.
    return !left_title_ && m_GoTouchPanel;
}

void Scr_ServerManager::ShowStartPanel() {
    EndWait();
    m_FailurePanel->hide();
    m_NoTouchPanel->set_enabled(false);
    m_GoTouchPanel->show();
}

void Scr_ServerManager::ShowNotice(std::string message) {
    AbandonAttempt();
    server_away_ = false;
    EndCloudSaveTrouble();
    // From here IsOnTitle is false, so neither a pending reply nor a timer can act on the title
    // while the notice loads.
    left_title_ = true;
    Scr_Data::m_ExceptionCheckMsg = std::move(message);
    scenes::load(name_of(Scene_Name::Scene_ExceptionCheck));
}

void Scr_ServerManager::BeginWait(void (Scr_ServerManager::*give_up)()) {
    // There is one timer and one give_up_. Without this, the timer of an earlier wait would fire
    // early and call the newer give_up.
    EndWait();
    m_FailurePanel->hide();
    give_up_ = give_up;
    call_after(kPatienceSeconds, &Scr_ServerManager::WaitTimedOut);
}

void Scr_ServerManager::EndWait() {
    cancel_call(&Scr_ServerManager::WaitTimedOut);
}

void Scr_ServerManager::WaitTimedOut() {
    if (IsOnTitle()) std::invoke(give_up_, this);
}

// Handlers are dropped by number: one made while attempt_ was 3 does nothing once it is 4. This
// also ends the wait and clears starting_, so a caller sets up its own wait and flag afterwards.
void Scr_ServerManager::AbandonAttempt() {
    EndWait();
    ++attempt_;
    starting_ = false;
}

Scr_ServerManager::ReplyHandler Scr_ServerManager::Awaited(ReplyHandler handler) {
    // The number is taken when the handler is made, not when the request is answered, so
    // AbandonAttempt has to come before Awaited in a new attempt.
    return [this, attempt = attempt_, handler = std::move(handler)](const Reply& reply) {
        if (attempt == attempt_ && IsOnTitle()) handler(reply);
    };
}

// Can be called from any stage of the login, so it closes whatever a stage may have opened before
// it shows the buttons. The reason stays up until the next attempt hides m_FailurePanel.
void Scr_ServerManager::FailLogin(std::string_view reason) {
    AbandonAttempt();
    UnActiveCopyLocalToServerPopUp();
    UnActiveCopyServerToLocalPopUp();
    m_LoginWaitPanel->hide();
    m_GoTouchPanel->hide();
    m_NoTouchPanel->set_enabled(true);
    m_LoginBtnListObj->show();
    m_FailureText->set_text(reason);
    m_FailurePanel->show();
}

void Scr_ServerManager::FailUnanswered() {
    FailLogin("서버가 응답하지 않습니다. 잠시 후 다시 시도해 주세요.");
}
