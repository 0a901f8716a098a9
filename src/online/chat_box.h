#pragma once

#include "engine/ui/controls.h"

// Shows the newest message in a small box, and the last twenty, with the input line, in a big one.
class Scr_ChatMan : public Component {
public:
    struct BigMsgBoxClass {
        Ref<Object> m_Box;
        Ref<Image> m_ProfileImg;
        std::array<Ref<Text>, 2> m_TextList;  // the sender line and the message
    };

    static inline Ref<Scr_ChatMan> S;

    std::array<Ref<Object>, 2> m_ChatBoxList;  // small and big
    Ref<InputField> m_InputField;
    Ref<Text> m_InputFieldHolderText;
    Ref<Button> m_InputFieldSendButton;
    Ref<Text> m_SmallBox_Msg;
    Ref<ScrollView> m_BigBox_MsgSV;
    std::vector<BigMsgBoxClass> m_BigBox_MsgList;  // newest first

    void UpdateMsgBox();
    void ActiveChatBox() { show(); }
    void UnActiveChatBox() { hide(); }
    void SwitchChatBox();
    void SendMessage();
    // A line that the server refused for coming too fast, to be sent again.
    void TakeBack(const std::string& line);

protected:
    void OnCreate() override { S = this; }
    void OnStart() override;

private:
    void ResetRV() { m_BigBox_MsgSV->set_position(1); }
};
