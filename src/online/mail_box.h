#pragma once

#include "engine/ui/controls.h"

// Lists the waiting mail, and pays the one that the player receives.
class Scr_MailPort : public Component {
public:
    // The parts of one row, on the row's object.
    struct Row : Component {
        Ref<Image> icon;
        Ref<Text> count, title, text, expiry;
        Ref<Button> receive;
    };

    std::array<Picture, 10> m_MailRewardList;  // in the order of backend::kMailRewards
    Ref<Object> m_Button;
    Ref<Object> m_UI;
    Ref<Object> m_NoTouchPanel;
    Prefab m_MailPrefab;
    Ref<Object> m_MailPortContent;
    Ref<Object> m_EmptyNote;

    void OpenUI();
    void CloseUI();
    void ReceieveMailButton(int index);

protected:
    void OnStart() override;
};
