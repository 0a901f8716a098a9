/*
 * Derives the boost from two saved values, a running flag and a kill count, and reads them anew in
 * every frame. The bonus, the indicator and the open panel all follow from them, so whoever
 * changes the saved values need not tell this component.
 */
#include "units/booster.h"

#include "frame/model/save_data.h"
#include "frame/sound.h"
#include "kit/theme.h"

void Scr_HeroBooster::OpenUI() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_UI->show();
}

void Scr_HeroBooster::CloseUI() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_UI->hide();
}

void Scr_HeroBooster::OnFrame() {
    const bool running = SaveModel::s_IsHeroBooster == 1;
    m_HeroBoosterAddStatList = running ? kBonus : HeroEquipItemAddStatClass();
    m_Indiecator->set_shown(running);
    if (m_UI->is_shown()) show_state(running);

    // Comes last, so the full count is still shown once, and the bonus goes in the next frame.
    if (running && SaveModel::s_HeroBoosterCurrCount >= p_HeroBoosterMaxCount) {
        SaveModel::s_IsHeroBooster = 0;
        SaveModel::s_HeroBoosterCurrCount = 0;
    }
}

void Scr_HeroBooster::show_state(bool running) {
    if (running) {
        const int kills = SaveModel::s_HeroBoosterCurrCount;
        // Without the cast, integer division would give 0 until the very end. 125000 kills give
        // 0.25.
        m_Progress->set(static_cast<float>(kills) / p_HeroBoosterMaxCount,
                        fmt::format("{} / {}", kills, p_HeroBoosterMaxCount));
    } else {
        m_Progress->set(0, "- / -");
    }
    m_Progress->label->color = running ? colors::kWhite : theme::kMuted;
    m_TitleText->color = running ? theme::kGold : theme::kMuted;
    m_StateText->color = running ? theme::kGood : colors::kWhite;
    m_StateText->set_text(running ? "활성화" : "비활성화");
}
