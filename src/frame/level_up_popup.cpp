/*
 * Runs the level-up popup as a timed sequence: it opens with the old level, the animation calls
 * LevelUpEffect to reveal the new one and unlock the close button, and after five seconds it
 * closes by itself.
 */
#include "frame/level_up_popup.h"

#include "frame/data.h"
#include "frame/model/level_up.h"

void Scr_LevelUpPopUpManager::OnStart() {
    SkillInfoList = Scr_CsvReader::Read(CSVLIST::HeroSkillInfo);
    CharacterInfoList = Scr_CsvReader::Read(CSVLIST::SoldierInfo);
    TrapInfoList = Scr_CsvReader::Read(CSVLIST::TrapInfo);
}

void Scr_LevelUpPopUpManager::ActiveLevelUpPopUp() {
    m_LevelUpPopUp->hide();
    // Without this stop, the timer of an earlier celebration would close the new one too soon.
    p_Cor.stop();
    p_Cor = start(LevelUpPopUpCor());
}

Sequence Scr_LevelUpPopUpManager::LevelUpPopUpCor() {
    m_CloseButton->interactable = false;
    // The level has already risen by now, so at level 10 this shows 9.
    m_LevelText->set_text(std::to_string(Scr_Data::s_Hero_Lv_VALUE - 1));
    m_LevelUpPopUpDisText->set_text("");
    m_LevelUpPopUp->show();
    m_Ani->play(kAnimation);
    co_await seconds(5);
    ClosePanel();
}

void Scr_LevelUpPopUpManager::LevelUpEffect() {
    const std::int64_t level = Scr_Data::s_Hero_Lv_VALUE;
    m_LevelText->set_text(std::to_string(level));
    m_CloseButton->interactable = true;
    m_LevelUpPopUpDisText->set_text(level_up_news(level, SkillInfoList, CharacterInfoList, TrapInfoList));
}

void Scr_LevelUpPopUpManager::ClosePanel() {
    m_CloseButton->interactable = false;
    m_LevelUpPopUp->hide();
}
