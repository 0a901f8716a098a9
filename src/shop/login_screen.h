#pragma once

#include "shop/model/login_calendar.h"
#include "shop/prize_view.h"

// The login reward's screen. Opening it on a day that is due pays at once.
class Scr_LoginEvent8 : public Component {
public:
    struct LoginEvent8GridClass {
        Ref<Text> m_RewardNameText;
        Ref<Image> m_RewardImg;
        Ref<Text> m_RewardCountText;
        Ref<Object> m_LockImg;  // the mark of a day that has been paid
    };

    std::vector<LoginEvent8GridClass> m_LoginEvent8GridList;
    PrizePopUp m_LoginRewardOKPopUp;
    Ref<Text> m_RewardPopUpDayText;

    void CloseLoginRewardPopUp();

protected:
    void OnStart() override;

private:
    void InitLoginEvent8();
    void LoginEvent8Update();
    void OKLoginReward();

    LoginCalendar calendar_;
};
