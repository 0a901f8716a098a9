// The tap that leaves the title, and the nickname that it asks for first.
#include "backend/rules.h"
#include "frame/data.h"
#include "frame/move_scene.h"
#include "online/client/backend_client.h"
#include "online/server_manager.h"

namespace {

// These steps of the tutorial take place in the formation editor.
constexpr int kFirstEditorStep = 1;
constexpr int kLastEditorStep = 3;

}  // namespace

// A guest leaves the title at once, without a request. For an account the display name is fetched
// first, and starting_ swallows further taps until the reply or the failure.
void Scr_ServerManager::CreateNickNameCheck() {
    if (starting_ || !IsOnTitle()) return;
    if (!IsSignedIn()) return LeaveTitle();

    // Has to precede the next line, because it clears starting_, and Awaited, so that the handler
    // carries the new number.
    AbandonAttempt();
    starting_ = true;
    BeginWait(&Scr_ServerManager::FailStart);
    client().send({backend::call::kAccountDetails}, Awaited([this](const Reply& reply) {
                      if (!reply.ok()) return FailStart();
                      // Stops the timer and clears starting_, so that the title takes a tap again
                      // if StartGame stays there to ask for a nickname.
                      AbandonAttempt();
                      StartGame(std::string(backend::field(reply.fields, "display_name")));
                  }));
}

void Scr_ServerManager::StartGame(std::string nickname) {
    // Registration gives each new account this name, so it marks a player who has not chosen one
    // yet.
    if (nickname == backend::kDefaultDisplayName) return ActiveCreateNickNamePopUp();
    LeaveTitle();
    m_UserNickName = std::move(nickname);
    JoinChatTeam();
    client().on_chat_message = [this](const std::string& message) { RecieveMessage(message); };
    SetMail();
}

void Scr_ServerManager::FailStart() {
    AbandonAttempt();
    m_FailureText->set_text("계정 정보를 불러오지 못했습니다. 다시 눌러 주세요.");
    m_FailurePanel->show();
}

void Scr_ServerManager::LeaveTitle() {
    // Set before the scene change, so that late replies and timers leave the title alone from now
    // on.
    left_title_ = true;
    const int step = Scr_Data::s_IsGameTutorial;
    // Steps 1 to 3 open the editor; step 0 or 4, for example, opens the main scene.
    change_scene(step >= kFirstEditorStep && step <= kLastEditorStep ? Scene_Name::Scene_Editor
                                                                     : Scene_Name::Scene_Main);
}

void Scr_ServerManager::ActiveCreateNickNamePopUp() {
    m_CreateNickNamePopUp_InputField->set_text("");
    m_CreateItemNickNamePopUp_ErrorCode->set_text("");
    m_CreateNickNamePopUp_Indiecator->hide();
    m_CreateNickNamePopUp->show();
    m_CreateNickNamePopUp_InputField->focus();
}

void Scr_ServerManager::UnActiveCreateNickNamePopUp() {
    m_CreateNickNamePopUp_Indiecator->hide();
    m_CreateNickNamePopUp->hide();
}

void Scr_ServerManager::CreateUserNickName() {
    const std::string& name = m_CreateNickNamePopUp_InputField->text();
    Text& complaint = *m_CreateItemNickNamePopUp_ErrorCode;
    if (backend::has_special_character(name)) return complaint.set_text("닉네임에 특수기호가 포함될수 없습니다!");
    // The length is counted in UTF-16 units, not bytes: a Hangul syllable is 1 although UTF-8
    // needs 3 bytes for it, and an emoji is at least 2.
    if (name.empty() || backend::utf16_length(name) > backend::kMaxNicknameLength) {
        return complaint.set_text("닉네임은 최대 8자까지 가능합니다!");
    }

    m_CreateNickNamePopUp_Indiecator->show();
    // Replaces any wait still running, so that a timeout is reported inside the pop-up and not on
    // the title.
    BeginWait(&Scr_ServerManager::FailNickname);
    client().send({backend::call::kEvent, backend::event::kNickname, {{"NickName", name}}},
                  Awaited([this](const Reply& reply) {
                      // Tested before EndWait, since FailNickname ends the wait itself.
                      if (reply.error == backend::error::kUnreachable) return FailNickname();
                      EndWait();
                      // A banned player, or anyone during maintenance, gets the notice of the records.
                      if (backend::error::is_suspension(reply.error)) return BanCheck();
                      // The new name is not kept here. The next tap on the title fetches the
                      // account again, finds a name other than the default, and starts the game.
                      if (reply.ok()) return UnActiveCreateNickNamePopUp();
                      m_CreateItemNickNamePopUp_ErrorCode->set_text("사용할 수 없는 닉네임입니다.");
                      m_CreateNickNamePopUp_Indiecator->hide();
                  }));
}

void Scr_ServerManager::FailNickname() {
    // Also drops the request that timed out, so its late reply cannot change a pop-up in which the
    // player is already trying another name.
    AbandonAttempt();
    m_CreateItemNickNamePopUp_ErrorCode->set_text("서버가 응답하지 않습니다.");
    m_CreateNickNamePopUp_Indiecator->hide();
}
