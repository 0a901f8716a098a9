#pragma once

#include "equipment/model/hero_bonus.h"
#include "kit/widgets.h"

// A bought boost of experience and gold, which runs for a number of kills in the chapters.
class Scr_HeroBooster : public Component {
public:
    static constexpr int p_HeroBoosterMaxCount = 500000;
    static constexpr HeroEquipItemAddStatClass kBonus{.m_AddGold = 4, .m_AddExp = 100};

    static inline Ref<Scr_HeroBooster> S;

    HeroEquipItemAddStatClass m_HeroBoosterAddStatList;

    Ref<Object> m_UI;
    Ref<Text> m_TitleText, m_StateText;
    Ref<kit::Gauge> m_Progress;
    Ref<Object> m_Indiecator;

    void OpenUI();
    void CloseUI();

private:
    void OnCreate() override { S = this; }
    void OnFrame() override;
    void show_state(bool running);
};
