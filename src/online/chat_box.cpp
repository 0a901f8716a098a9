#include "online/chat_box.h"

#include "engine/core/text.h"
#include "frame/data.h"
#include "frame/model/profile.h"
#include "frame/sound.h"
#include "kit/screen.h"
#include "kit/theme.h"
#include "online/model/chat_message.h"
#include "online/server_manager.h"

namespace {

constexpr int kLevelToSpeak = 10;
constexpr float kScrollDelay = 0.1f;

// Shrunk to fit the small box, a long message could not be read.
std::string shortened(const std::string& line) {
    constexpr std::size_t kLongest = 34;
    const std::u32string letters = decode_utf8(line);
    return letters.size() <= kLongest ? line : encode_utf8(letters.substr(0, kLongest - 2)) + "...";
}

void show_message(const ChatMessage& message, const Scr_ChatMan::BigMsgBoxClass& box) {
    if (const auto portrait = profile_picture(message.profile)) box.m_ProfileImg->picture = *portrait;
    const auto& [sender, text] = box.m_TextList;
    sender->color = message.nickname() == Scr_ServerManager::WhatName() ? theme::kGood : colors::kWhite;
    sender->set_text(message.sender + " " + message.origin);
    text->set_text(message.text);
    box.m_Box->show();
}

}  // namespace

void Scr_ChatMan::OnStart() {
    if (!Scr_ServerManager::IsSignedIn() || Scr_Data::s_Option_ShowChatBox_Check == 1) hide();
    if (Scr_ServerManager::S) UpdateMsgBox();
}

void Scr_ChatMan::UpdateMsgBox() {
    for (const BigMsgBoxClass& box : m_BigBox_MsgList) box.m_Box->hide();
    const auto& messages = Scr_ServerManager::S->m_MsgQueue;
    for (std::size_t j = 0; j < messages.size(); ++j) {
        const ChatMessage message = ChatMessage::parse(messages[j]).value();
        if (j == 0) m_SmallBox_Msg->set_text(shortened(message.sender + " : " + message.text));
        show_message(message, m_BigBox_MsgList.at(j));
    }
    call_after(kScrollDelay, &Scr_ChatMan::ResetRV);
}

void Scr_ChatMan::SwitchChatBox() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_InputField->set_text("");
    const bool opening = m_ChatBoxList[0]->is_shown();
    m_ChatBoxList[0]->set_shown(!opening);
    m_ChatBoxList[1]->set_shown(opening);

    const bool may_speak = Scr_Data::s_Hero_Lv_VALUE >= kLevelToSpeak;
    m_InputFieldSendButton->interactable = may_speak;
    m_InputFieldHolderText->set_text(may_speak ? "비매너 채팅 시 게임 이용 정지 될 수 있습니다"
                                               : "영웅 레벨 10 미만 시 채팅을 이용할 수 없습니다");
}

void Scr_ChatMan::SendMessage() {
    const std::string text = replace_all(m_InputField->text(), "/", "");
    // The Enter key comes here too, past a send button that is switched off.
    if (text.empty() || !m_InputFieldSendButton->interactable) return Scr_Sound::PlayEfm(EFM::Falt);
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    Scr_ServerManager::S->SendMessageServer(text);
    m_InputField->set_text("");
}

// The field is cleared as the line leaves, so the line comes back unless the player has begun another. The note
// shows over everything, so that it is seen wherever the focus is.
void Scr_ChatMan::TakeBack(const std::string& line) {
    Scr_Sound::PlayEfm(EFM::Falt);
    if (m_InputField->text().empty()) m_InputField->set_text(line);
    kit::toast("채팅을 너무 빨리 보내고 있습니다. 잠시 후 다시 보내 주세요.");
}
