#pragma once

#include "engine/core/object.h"

// Shows a red dot exactly while something waits behind its button. It belongs on an object that is never hidden,
// since other badges sum up the dots of closed menus.
class Badge : public Component {
public:
    using Condition = std::function<bool()>;

    Badge(Ref<Object> dot, Condition lights) : m_RedDot(dot), lights_(std::move(lights)) {}

protected:
    void OnFrame() override { m_RedDot->set_shown(lights_()); }

private:
    Ref<Object> m_RedDot;
    Condition lights_;
};

// The conditions. Those that need tables read them once, when they are made.
Badge::Condition Scr_BtnAchieve();
Badge::Condition Scr_BtnBlueMarvel();
Badge::Condition Scr_BtnCharEquip();
Badge::Condition Scr_BtnChuSeokMission();
Badge::Condition Scr_BtnDestiny();
Badge::Condition Scr_BtnDonate();
Badge::Condition Scr_BtnGrowFund();
Badge::Condition Scr_BtnHero();
Badge::Condition Scr_BtnHeroEquip();
Badge::Condition Scr_BtnLoginReward();
Badge::Condition Scr_BtnMail();
Badge::Condition Scr_BtnMission();
Badge::Condition Scr_BtnRoulette();
// For the buttons of the content, event and shop menus.
Badge::Condition any_dot_of(std::vector<Ref<Object>> dots);
