// What reaches the player from outside: mail, bans, maintenance and the chat.
#include "engine/host/device.h"
#include "frame/data.h"
#include "frame/sound.h"
#include "online/chat_box.h"
#include "online/client/backend_client.h"
#include "online/model/chat_message.h"
#include "online/server_manager.h"
#include "stage/time_manager.h"

// The list is empty from here until the reply arrives. If the reply is an error it stays empty,
// and the receipts remain as they were.
void Scr_ServerManager::SetMail() {
    m_MailList.clear();
    start(ReadRecords([this](RecordReading& reading) {
        // Only the mail and the receipts are moved out: ReadRecords still needs the notice after
        // this callback returns.
        m_MailList = std::move(reading.mail);
        Scr_Data::s_RecieveMailIndexList = std::move(reading.received);
    }));
}

void Scr_ServerManager::BanCheck() {
    // Without a callback the mail and receipts of the reading are dropped, and only a ban or
    // maintenance notice has an effect.
    start(ReadRecords({}));
}

// A coroutine that may wait for many frames, so `use` is taken by value: a reference could outlive
// the caller's function object.
Sequence Scr_ServerManager::ReadRecords(std::function<void(RecordReading&)> use) {
    // Until then every record would look live: an old ban would suspend, and old mail would pay.
    while (!Scr_TimeManager::m_IsServerTimeCheck) co_await next_frame();

    const auto read = [this, use](const Reply& reply) {
        if (!reply.ok()) return;
        // The receipts are read when the reply arrives, not when the request is sent, so a mail
        // received in between still counts as received.
        RecordReading reading = read_records(reply, client().player_id(), Scr_TimeManager::ServerInstant(),
                                             Scr_Data::s_RecieveMailIndexList);
        if (use) use(reading);
        if (!reading.notice.empty()) ShowNotice(std::move(reading.notice));
    };
    client().send({backend::call::kEvent, backend::event::kRecords}, read);
}

void Scr_ServerManager::JoinChatTeam() {
    client().join_team(backend::kChatTeam);
}

void Scr_ServerManager::RecieveMessage(const std::string& message) {
    // The parse is only a test that there are enough parts. The queue keeps the message as it
    // came, newest at the front.
    if (!ChatMessage::parse(message)) return;
    m_MsgQueue.push_front(message);
    // One message goes in at a time, so dropping one from the back is enough to hold the limit.
    if (m_MsgQueue.size() > kMessagesKept) m_MsgQueue.pop_back();
    if (Scr_ChatMan::S) Scr_ChatMan::S->UpdateMsgBox();
}

void Scr_ServerManager::SendMessageServer(std::string_view text) {
    const auto message = ChatMessage::compose(Scr_Data::s_UserProfile, m_UserNickName, Scr_Data::s_Hero_Lv_VALUE,
                                              Scr_Data::us_WhatStageType, to_local(device().now()), text);
    // The line is copied into the callback, since `text` is only a view and its characters may be
    // gone when the reply comes.
    client().send_chat(backend::kChatTeam, message.joined(), [this, line = std::string(text)](const Reply& reply) {
        // The error alone does not bring the notice. BanCheck reads the records again to find the
        // ban and show it.
        if (backend::error::is_suspension(reply.error)) return BanCheck();
        if (reply.error == backend::error::kThrottled && Scr_ChatMan::S) Scr_ChatMan::S->TakeBack(line);
    });
}
