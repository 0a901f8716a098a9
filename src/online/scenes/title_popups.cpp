/*
 * Builds the popups of the title screen and wires them to the server manager, which holds their
 * roots, input fields and labels and decides when each is shown. The sign-in form is the
 * exception: a SignInSheet of its own runs it, and the server manager only gets a reference to the
 * sheet. Buttons play the click sound first and then call the method that does the work. Steps
 * that may take a while have an indicator over their window, which blocks further taps until it is
 * hidden again.
 */
#include "online/scenes/title_popups.h"

#include "backend/rules.h"
#include "frame/sound.h"
#include "kit/screen.h"
#include "online/server_manager.h"
#include "online/sign_in_sheet.h"

namespace {

using namespace theme;
using Server = Scr_ServerManager;

// Longer than a nickname may be, so that the player is told why and is not just cut off.
constexpr std::size_t kLongestNicknameEntry = 16;

void click() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
}

// Covers its parent and swallows taps. It starts hidden.
kit::View<Image> indicator(const kit::Builder& parent, std::string_view text, float radius = kPopupShape.radius) {
    // The cover takes the corner radius of what it lies on, by default that of a popup, so that
    // the dimming does not stick out at rounded corners. The caller keeps the returned view, as it
    // is the handle for showing and hiding the indicator.
    const auto cover = parent.box({kDim.with_alpha(0.45f), radius}).named("indicator").cover().hidden();
    const auto pill = cover.box(kPopupShape).across().at(kit::kCenter).pad(26, kPadding);
    pill.icon("ui/reset", 36).object().add<kit::Spin>(-300.0f);
    pill.label(text, 22);
    return cover;
}

void build_agreement(const kit::Builder& canvas, Server& server) {
    const auto popup = kit::popup(canvas, "agreement", "이용 동의", 860);
    popup.close.on_tap(click).on_tap(server, &Server::DismissAgreePopUp);
    // Adds one consent with its toggle and a button for the full page. Toggles are appended in the
    // order of the calls, so the terms are entry 0 of m_AgreePopUpToggleList and privacy is entry
    // 1. There is no confirm button: each change of a toggle goes to AgreeToggleOn.
    const auto add_item = [&](const char* name, std::string_view title, std::string_view text,
                              void (Server::*open_page)()) {
        const auto card = popup.body.card().pad(kPadding, 12).gap(6);
        card.paragraph(text, 18).left();
        const auto row = card.row();
        server.m_AgreePopUpToggleList.push_back(
            row.toggle(name, title).on_tap(click).on_change(server, &Server::AgreeToggleOn));
        row.spacer();
        row.button(std::string(name) + "_page", "자세히").size(130, kControl).on_tap(click).on_tap(server, open_page);
    };
    add_item("terms", "이용 약관에 동의합니다",
             "닉네임과 채팅은 같은 서버의 다른 플레이어에게 보입니다.\n"
             "비매너 행위를 하면 운영자가 게임 이용을 정지할 수 있습니다.",
             &Server::Agree1_LinkButton);
    // This text tells the player what is stored, the level-up statistics included, so it has to
    // change whenever the stored data does.
    add_item("privacy", "정보 저장에 동의합니다",
             "계정(아이디, 비밀번호의 해시), 닉네임, 임의로 만든 기기 번호, 게임 진행 기록, 채팅,\n"
             "그리고 레벨이 오를 때의 이용 통계를 게임 서버로 보내 저장합니다.\n"
             "서버를 따로 설정하지 않았다면 모두 이 기기 안에만 저장됩니다.",
             &Server::Agree2_LinkButton);
    popup.body.note("두 항목에 모두 동의하면 바로 이어집니다.");
    server.m_AgreePopUp = popup.root;
}

void build_sign_in_sheet(const kit::Builder& canvas, Server& server) {
    // The sheet is added to the scene and not to the popup, whose root it holds as m_UI.
    auto& sheet = canvas.object().scene().add<SignInSheet>();
    const auto popup = kit::popup(canvas, "sign_in", "네 갈래 길 계정");
    popup.window.object().get<kit::PopIn>().set_enabled(false);  // time stands still while the sheet is up
    popup.close.on_tap(click).on_tap(sheet, &SignInSheet::Close);

    sheet.m_Modes = popup.body.tabs("mode", {"계정이 있어요", "새로 만들래요"});
    // The tab group's own handler below only selects the mode, so the sound is connected to each
    // tab by itself.
    for (const Ref<Button>& tab : sheet.m_Modes->buttons) tab->tapped.connect(click);
    sheet.m_Modes->on_tap(sheet, &SignInSheet::SelectMode);
    sheet.m_Advice = popup.body.note();

    // All three fields submit the form on Enter, just as the button does. The upper limits come
    // from the backend's rules, so the form and the backend cannot drift apart. The lower ones, 3
    // and 8 characters, appear here only as hints.
    const auto add_field = [&](const char* name, std::string_view hint, std::size_t longest, bool masked) {
        const auto field = popup.body.input(name, hint);
        field->max_length = longest;
        field->masked = masked;
        field->submitted.connect(sheet, &SignInSheet::Submit);
        return field;
    };
    sheet.m_Name = add_field("name", "아이디 (3~20자)", backend::kMaxIdentityNameLength, false);
    sheet.m_Passphrase = add_field("passphrase", "비밀번호 (8자 이상)", backend::kMaxPassphraseLength, true);
    sheet.m_Repeat = add_field("repeat", "비밀번호 확인", backend::kMaxPassphraseLength, true);
    sheet.m_Error = popup.body.label({}, 18).color(kBad).height(26);
    // The button has no text yet, and neither has the advice above, because one form serves both
    // signing in and creating an account.
    sheet.m_Submit = popup.body.main_button("submit", {}).on_tap(click).on_tap(sheet, &SignInSheet::Submit);
    sheet.m_Indicator = indicator(popup.window, "확인 중...");
    sheet.m_UI = popup.root;
    server.m_SignInSheet = sheet;
}

void add_answers(const kit::Dialog& dialog, Server& server, void (Server::*no)(), std::string_view consent,
                 void (Server::*yes)()) {
    dialog.buttons.button("no", "취소", kPlainButton).grow().on_tap(click).on_tap(server, no);
    dialog.buttons.main_button("yes", consent).grow().on_tap(click).on_tap(server, yes);
}

// The two dialogs cover the two directions of a copy: from this device to an account without a
// record, and from an account's record to this device, which replaces the local one.
void build_copy_popups(const kit::Builder& canvas, Server& server) {
    const auto upload = kit::dialog(canvas, "start_copy", "새 계정",
                                    "이 계정에는 아직 저장된 기록이 없습니다.\n이 기기의 기록으로 모험을 시작할까요?");
    add_answers(upload, server, &Server::CopyLocalToServerPopUp_No, "시작하기", &Server::CopyLocalToServerPopUp_Yes);
    server.m_CopyLocalToServerPopUp = upload.root;
    server.m_CopyLocalToServerPopUp_Indiecator = indicator(upload.window, "저장 중...");

    const auto download =
        kit::dialog(canvas, "load_copy", "기록 불러오기",
                    "이 계정에 저장된 기록을 불러올까요?\n이 기기의 기록은 불러온 기록으로 바뀝니다.");
    download.message.pad(0, kGap);
    const auto account = download.body.card().across().gap(kPadding).centered();
    // The dialog already holds its message, so the card is moved to the front to show whose record
    // it is above the question.
    account.object().set_sibling_index(0);
    account.icon("menu/profile", 64);
    const auto lines = account.column(6);
    server.m_CopyServerToLocalPopUp_ID = lines.label().left().literal();
    server.m_CopyServerToLocalPopUp_Name = lines.label().left().literal();
    add_answers(download, server, &Server::CopyServerToLocalPopUp_No, "불러오기", &Server::CopyServerToLocalPopUp_Yes);
    server.m_CopyServerToLocalPopUp = download.root;
    server.m_CopyServerToLocalPopUp_Indiecator = indicator(download.window, "불러오는 중...");
}

void build_nickname_popup(const kit::Builder& canvas, Server& server) {
    const auto popup = kit::popup(canvas, "nickname", "닉네임 정하기", 640);
    popup.close.on_tap(click).on_tap(server, &Server::UnActiveCreateNickNamePopUp);
    const auto row = popup.body.row(kPadding);
    row.figure("cast/hero", "p1").size(170, 170);
    const auto form = row.column().grow();
    form.label("영웅을 뭐라고 부를까요?", 22).left();
    const auto input = form.input("name", "특수기호 없이 최대 8자");
    input->max_length = kLongestNicknameEntry;
    input->submitted.connect(server, &Server::CreateUserNickName);
    server.m_CreateNickNamePopUp_InputField = input;
    // The fixed height reserves the line even while there is no error to show.
    server.m_CreateItemNickNamePopUp_ErrorCode = form.label({}, 18).left().color(kBad).height(26);
    popup.body.main_button("confirm", "확인").on_tap(click).on_tap(server, &Server::CreateUserNickName);
    server.m_CreateNickNamePopUp_Indiecator = indicator(popup.window, "확인 중...");
    server.m_CreateNickNamePopUp = popup.root;
}

// The only button added leads to the store, so the dialog offers no answer that carries on with
// the old version.
void build_update_panel(const kit::Builder& canvas, Server& server) {
    const auto dialog = kit::dialog(canvas, "update", "업데이트 안내",
                                    "새 버전이 나왔습니다.\n업데이트한 뒤에 모험을 이어 갈 수 있습니다.");
    dialog.buttons.main_button("store", "업데이트하러 가기").grow().on_tap(click).on_tap(server, &Server::GoStoreLink);
    server.m_ForceUpdatePanel = dialog.root;
}

}  // namespace

void build_title_popups(const kit::Builder& canvas, Scr_ServerManager& server) {
    // Built first, so the popups that follow lie over it. It covers the whole canvas and not a
    // window, hence the radius of 0.
    server.m_LoginWaitPanel = indicator(canvas, "로그인 중...", 0);
    build_agreement(canvas, server);
    build_sign_in_sheet(canvas, server);
    build_copy_popups(canvas, server);
    build_nickname_popup(canvas, server);
    build_update_panel(canvas, server);
}
