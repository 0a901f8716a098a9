/*
 * Builds the widgets of the mail box and the chat and hands them to the components that run them.
 * Each builder first adds its component, then binds taps to that component's methods and stores
 * the widgets in its fields. Live content comes later: the mail box is given a function that
 * builds one row, while the chat gets all its message rows at once, empty and hidden.
 */
#include "online/scenes/main_screen_parts.h"

#include "frame/model/save_data.h"
#include "frame/scenes/main_scene.h"
#include "kit/screen.h"
#include "online/chat_box.h"
#include "online/mail_box.h"
#include "online/server_manager.h"

namespace {

using namespace theme;

constexpr std::size_t kLongestChatText = 60;

// Serves as the mail box's prefab: it fills the object it is given with one empty mail and leaves
// the changing parts in the Row component, through which they are set later.
void mail_row(Object& object) {
    object.name = "mail";
    const auto card = kit::View<Image>(object.add<Image>()).look(kCardShape).across().gap(14).pad(kGap, kGap, 14, kGap);
    auto& row = object.add<Scr_MailPort::Row>();

    const auto reward = card.well().size(112, 96).pad(6).gap(0).align(Align::Center);
    row.icon = reward.icon("ui/gift", 60);
    row.count = reward.label({}, 18).width(100);

    const auto words = card.column(4).grow();
    row.title = words.label({}, 22).left().literal();
    row.text = words.paragraph({}, 18).left().literal().color(kCardMuted);
    const auto expiry = words.row(6);
    expiry.icon("ui/clock", 20);
    row.expiry = expiry.note();
    expiry.note("까지");

    row.receive = card.button("receive", "받기", kGoodButton).width(120);
}

// The result is grouped as the whole row, the portrait, and then the sender with the text, so the
// order in the braces must follow the members of BigMsgBoxClass.
Scr_ChatMan::BigMsgBoxClass message_box(const kit::Builder& list) {
    const auto box = list.row().align(Align::Start).hidden();
    const auto portrait = box.raised().named("Profile").size(60, 60).pad(4).icon("menu/profile", 52);
    const auto words = box.column(3).grow();
    const auto sender = words.label({}, kSmallText).named("Info").left().literal();
    return {box, portrait, {sender, words.card().named("Msg").pad(14, 8).paragraph({}, 19).left().literal()}};
}

}  // namespace

void build_mail_box(const MainHud& hud, const kit::View<Button>& button) {
    using enum REWARD_NAME;
    // The position in this list, and not the value of REWARD_NAME, is the index into
    // m_MailRewardList: slot 0 holds the diamond's sprite and slot 9 the VIP medal's. Reordering
    // the list changes which picture a slot shows.
    constexpr std::array kRewards = {DIAMOND,   GOLD,      IRON,   RUNE_PIECE, LUCKY_COIN,
                                     HERO_COIN, CHAR_COIN, SCROLL, POTION,     VIPMEDAL};

    auto& box = hud.scene.add<Scr_MailPort>();
    for (std::size_t i = 0; i < kRewards.size(); ++i)
        box.m_MailRewardList[i] = SaveModel::m_RewardSprList[index_of(kRewards[i])];
    box.m_Button = button.on_tap(box, &Scr_MailPort::OpenUI);

    const auto popup = kit::popup(hud.popups, "mail_box", "우편함", 860, 560);
    popup.close.on_tap(box, &Scr_MailPort::CloseUI);
    const auto well = popup.body.well().grow();
    box.m_MailPortContent = well.scroll_column(8);
    const auto empty = well.column().at(kit::kCenter).align(Align::Center).ghost();
    empty.icon("menu/mail", 96)->alpha = 0.6f;
    empty.label("받을 우편이 없습니다.").color(kMuted);
    box.m_EmptyNote = empty;
    box.m_MailPrefab = mail_row;
    box.m_NoTouchPanel = popup.root.blocker();
    box.m_UI = popup.root;
}

void build_chat(const MainHud& hud) {
    // The chat box's own object is the place of the line; the window lies over the rest of the screen's buttons.
    const auto place =
        hud.canvas.stack().named("chat").at(kit::kBottomLeft, {kGap, -kMenuBarHeight - 6}).size(308, kControl);
    auto& chat = place.object().add<Scr_ChatMan>();

    const auto line = place.tile("open", {kWell.with_alpha(0.7f), 16}).across().pad(kGap, 0).gap(8);
    line.on_tap(chat, &Scr_ChatMan::SwitchChatBox).icon("menu/chat", 32);
    chat.m_SmallBox_Msg = line.paragraph("채팅", kSmallText).left().literal().grow().height(kControl - 8);

    const auto popup = kit::popup(hud.popups, "chat_window", "채팅", 720, 640);
    popup.close.on_tap(chat, &Scr_ChatMan::SwitchChatBox);
    const auto list = popup.body.well().grow().scroll_column();
    // One row for each message the server manager keeps, so showing messages needs no new rows.
    for (std::size_t i = 0; i < Scr_ServerManager::kMessagesKept; ++i)
        chat.m_BigBox_MsgList.push_back(message_box(list));
    // After this, index 0 is the row created last, which is the lowest, and the highest index is
    // the top row.
    std::ranges::reverse(chat.m_BigBox_MsgList);  // the newest stands at the bottom

    const auto entry = popup.body.row();
    const auto input = entry.input("message", {}).grow();
    input->max_length = kLongestChatText;
    input->submitted.connect(chat, &Scr_ChatMan::SendMessage);
    // Submitting from the keyboard also gives the field the focus again, so that several messages
    // can be typed in a row. The send button only sends.
    input->submitted.connect(*input, &InputField::focus);
    chat.m_InputField = input;
    chat.m_InputFieldHolderText = input->hint;
    chat.m_InputFieldSendButton =
        entry.price_button("send", "ui/send", "전송").width(130).on_tap(chat, &Scr_ChatMan::SendMessage);
    chat.m_BigBox_MsgSV = list;
    // The closed line is entry 0 and the window entry 1. A tap on the line and the window's close
    // button both call SwitchChatBox.
    chat.m_ChatBoxList = {line, popup.root};
}
