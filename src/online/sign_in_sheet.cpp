/*
 * Runs the account sheet from its opening to the identity that the caller reads afterwards. LogIn
 * shows the sheet and keeps the callback, Submit checks the input and sends the request, and
 * Answer shows the refusal or stores the identity and closes. Close is the way out with or without
 * an identity, so it is there that the game is shown again and the callback runs. The sheet opens
 * only after Initialize and Activate.
 */
#include "online/sign_in_sheet.h"

#include "backend/rules.h"
#include "engine/host/input.h"

namespace {

constexpr std::string_view kNameRule = "아이디는 특수기호 없이 3~20자로 입력해 주세요.";
constexpr std::string_view kPassphraseRule = "비밀번호는 8~64자로 입력해 주세요.";
constexpr std::string_view kStrongPassphraseRule = "너무 흔하거나 한 글자만 되풀이한 비밀번호는 쓸 수 없습니다.";

// An error that is not listed reads the same as a server that does not answer.
std::string_view refusal_text(std::string_view error) {
    if (error == backend::error::kWrongCredentials) return "아이디 또는 비밀번호가 맞지 않습니다.";
    if (error == backend::error::kNameTaken) return "이미 사용 중인 아이디입니다.";
    if (error == backend::error::kWeakPassphrase) return kStrongPassphraseRule;
    // The wait grows with the attempts, and a busy server refuses the same way.
    if (error == backend::error::kThrottled) return "시도가 너무 많습니다. 잠시 후 다시 시도해 주세요.";
    return "서버가 응답하지 않습니다. 잠시 후 다시 시도해 주세요.";
}

}  // namespace

void SignInSheet::Initialize(BackendClient& client, const std::function<void()>& on_ready,
                             std::function<void(bool)> on_game_shown) {
    client_ = &client;
    on_game_shown_ = std::move(on_game_shown);
    // Comes last, because the callback may activate the sheet at once, and LogIn relies on both
    // members above.
    on_ready();
}

void SignInSheet::LogIn(std::function<void()> on_result) {
    // Before activation the sheet stays closed and the caller is answered at once, just as if the
    // player had given up.
    if (!activated_) return on_result();
    on_result_ = std::move(on_result);
    m_Indicator->hide();
    m_UI->show();
    SelectMode(Enter);
    on_game_shown_(false);
}

void SignInSheet::SelectMode(int mode) {
    const bool creating = mode == Create;
    m_Modes->select(mode);
    // The visibility of this field also records the mode: Complaint and OnFrame read it to tell
    // whether an account is being created.
    m_Repeat->set_shown(creating);
    m_Advice->set_text(creating ? "비밀번호를 잊으면 계정을 되찾을 수 없습니다."
                                : "다른 기기에서도 이어서 할 수 있는 계정입니다.");
    m_Submit->label->set_text(creating ? "계정 만들기" : "로그인");
    m_Error->set_text("");
    m_Name->focus();
}

// Gives the first rule that the input breaks, or an empty text if it may be sent. The views refer
// to constants, so they stay valid after the call.
std::string_view SignInSheet::Complaint() const {
    if (!backend::is_valid_identity_name(m_Name->text())) return kNameRule;
    if (!backend::is_valid_passphrase(m_Passphrase->text())) return kPassphraseRule;
    // Only a new identity: an old one signs in with the passphrase that it was made with.
    const bool creating = m_Repeat->is_shown();
    if (creating && !backend::is_strong_passphrase(m_Passphrase->text())) return kStrongPassphraseRule;
    if (creating && m_Repeat->text() != m_Passphrase->text()) return "두 비밀번호가 서로 다릅니다.";
    return {};
}

void SignInSheet::Submit() {
    m_Error->set_text(Complaint());
    // The indicator doubles as a lock: while a request is out, a second submit sends nothing.
    if (!Complaint().empty() || m_Indicator->is_shown()) return;

    m_Indicator->show();
    const char* type = m_Modes->selected() == Create ? backend::call::kCreateIdentity : backend::call::kProveIdentity;
    client_->send({type, "", {{"name", m_Name->text()}, {"passphrase", m_Passphrase->text()}}},
                  [sheet = Ref<SignInSheet>(this)](const backend::Reply& reply) {
                      // The reply may come after the sheet was destroyed, which empties the Ref,
                      // or closed, which hides m_UI. In both cases it is dropped.
                      if (sheet && sheet->m_UI->is_shown()) sheet->Answer(reply);
                  });
}

void SignInSheet::Answer(const backend::Reply& reply) {
    m_Indicator->hide();
    if (!reply.ok()) return m_Error->set_text(refusal_text(reply.error));
    identity_ = {std::string(backend::field(reply.fields, "user_id")),
                 std::string(backend::field(reply.fields, "token"))};
    Close();
}

void SignInSheet::Close() {
    m_Passphrase->set_text("");
    m_Repeat->set_text("");
    m_UI->hide();
    on_game_shown_(true);
    // Runs last, when the sheet is hidden and time runs again, since the callback may start the
    // login at the backend.
    on_result_();
}

void SignInSheet::OnFrame() {
    if (!m_UI->is_shown() || std::ranges::count(input().keys, "Tab") == 0) return;
    // Tab goes from name to passphrase and back to name; while an account is created, the repeat
    // field comes between the two.
    const bool to_repeat = m_Passphrase->focused() && m_Repeat->is_shown();
    (m_Name->focused() ? m_Passphrase : to_repeat ? m_Repeat : m_Name)->focus();
}

// A notice can replace the title while the sheet is up.
void SignInSheet::OnDestroy() {
    // Without this, time would stay stopped in the next scene. The test covers a sheet that was
    // never initialized.
    if (on_game_shown_) on_game_shown_(true);
}
