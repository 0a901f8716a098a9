/*
 * Mirrors the hero, the potion stock and the stage in the interface and drinks potions
 * automatically. Each frame UI_Update copies the static values and saved counts into texts and
 * gauges, then PotionCheck advances the cool-down or heals through the hero. The potion popup
 * edits two saved settings, the on/off choice and the threshold index, which PotionCheck reads
 * afresh. Stage information is not polled but filled in when UpdateStageInfo is called.
 */
#include "units/hero_panel.h"

#include "engine/core/time.h"
#include "frame/model/save_data.h"
#include "frame/sound.h"
#include "kit/theme.h"
#include "online/server_manager.h"
#include "stage/game_manager.h"
#include "stage/hero_logic.h"
#include "units/hero.h"
#include "units/model/unit_tables.h"

namespace {

// The casts keep the division from truncating: 50 of 200 fills 0.25, where integers would give 0.
void show_share(kit::Gauge& gauge, std::int64_t part, std::int64_t whole) {
    gauge.set(static_cast<float>(part) / static_cast<float>(whole), fmt::format("{} / {}", part, whole));
}

}  // namespace

void UI_Hero::OnStart() {
    m_NickNameText->set_text(Scr_ServerManager::S->WhatName());
}

void UI_Hero::OnFrame() {
    UI_Update();
    PotionCheck();
}

void UI_Hero::UI_Update() {
    if (!Scr_Hero::S) return;
    m_LevelText->set_text(std::to_string(SaveModel::s_Hero_Lv_VALUE));
    show_share(*m_HPImage, Scr_Hero::m_CurrHP, Scr_Logic::us_Hero_HP);
    show_share(*m_ExpImage, SaveModel::s_Hero_Exp_VALUE, Scr_Hero::m_MaxExp);
    show_stats();
    if (Scr_Hero::S->has_skill_records()) {
        for (int slot = 0; slot < kHeroSkillSlotCount; ++slot) SkillCoolTimeUpdate(slot);
    }

    const std::string potions = std::to_string(SaveModel::s_Potion_VALUE);
    // The battle screen caps the count at three digits, so 1000 shows as 999+, while the popup
    // shows it exactly.
    m_PotionText->set_text(SaveModel::s_Potion_VALUE < 1000 ? potions : "999+");
    m_PopUpPotionText->set_text(potions);
    m_PotionAutoIndicator->set_shown(SaveModel::s_IsPotionAuto == 1);
}

void UI_Hero::show_stats() {
    m_StatTexts.attack->set_text(fmt::format("ATK : {}", Scr_Logic::us_Hero_ATK));
    m_StatTexts.range->set_text("RAN : " + general_text(Scr_Logic::us_Hero_RAN));
    m_StatTexts.interval->set_text("ATS : " + general_text(Scr_Logic::us_Hero_ATS));
    m_StatTexts.crit_rate->set_text(fmt::format("CRR : {} %", Scr_Logic::us_Hero_CRIRATE));
    m_StatTexts.crit_damage->set_text(fmt::format("CRD : {} %", Scr_Logic::us_Hero_CRIDAMG));
    m_StatTexts.accuracy->set_text(fmt::format("ACC : {}", Scr_Logic::us_Hero_ACC));
    m_StatTexts.evasion->set_text(fmt::format("EVA : {}", Scr_Logic::us_Hero_EVA));
    m_StatTexts.defence->set_text(fmt::format("DEF : {}", Scr_Logic::us_Hero_DEF));
    m_StatTexts.reduction->set_text(fmt::format("DRD : {} %", Scr_Logic::us_Hero_DRD));
}

// The icon and its fill are UI_SkillInfo's.
void UI_Hero::SkillCoolTimeUpdate(int slot) {
    const SkillSlot& view = m_SkillSlotList[slot];
    const Table& skills = Scr_Hero::S->m_HeroSkillLevelInfoList;
    const HERO_SKILL skill = slotted_skill(slot);
    const bool empty = skill == HERO_SKILL::NONE;
    view.skill->set_shown(!empty);
    view.lock->set_shown(empty);
    if (empty) {
        // An empty slot names the unlock level of the first skill listed for it.
        view.lock_text->set_text("Lv." + row_of(skills, kSlotSkills[slot][0]).text(SkillCol::UnlockLevel) + "\n 해금");
        return;
    }
    const SKILL_CLASS& charge = Scr_Hero::S->m_HeroSkillInfoList.at(index_of(skill));
    // At 10 hits needed and 7 counted the slot shows 3; at zero the text goes blank.
    const int hits_left = charge.m_HeroSkillMaxCount - charge.m_HeroSkillCurrCount;
    view.name->set_text(row_of(skills, skill).text(SkillCol::Name));
    view.hits_left->set_text(hits_left > 0 ? std::to_string(hits_left) : "");
}

void UI_Hero::PotionCheck() {
    constexpr float kHealedShare = 0.1f;
    m_PotionCoolTimeImg->fill = p_PotionCoolTime / p_PotionMaxCoolTime;
    if (!m_IsPotion) {
        // The time is compared before this frame's is added, so the potion turns ready on the
        // frame after the cool-down fills and can be drunk one frame later still.
        m_IsPotion = p_PotionCoolTime >= p_PotionMaxCoolTime;
        p_PotionCoolTime += frame_time();
        return;
    }
    // A condition that fails here leaves the potion ready, so it is drunk on the first frame when
    // they all hold.
    if (SaveModel::s_Potion_VALUE <= 0 || SaveModel::s_IsPotionAuto == 0 || !GameManager::IsRunning()) return;
    if (!needs_potion(Scr_Hero::m_CurrHP, Scr_Logic::us_Hero_HP, SaveModel::s_PotionAutoCheckVal)) return;

    --SaveModel::s_Potion_VALUE;
    Scr_Hero::S->DamageActivePercent(false, -kHealedShare, nullptr);
    // The heal can overshoot: 950 of 1000 plus 100 makes 1050, cut back here rather than at the
    // hero's next frame.
    Scr_Hero::m_CurrHP = std::min(Scr_Hero::m_CurrHP, Scr_Logic::us_Hero_HP);
    m_IsPotion = false;
    p_PotionCoolTime = 0;
}

void UI_Hero::ActivePotionSettingPopUp() {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    const bool automatic = SaveModel::s_IsPotionAuto == 1;
    m_PotionAutoCheckText->set_text(automatic ? "자동 포션 ON" : "자동 포션 OFF");
    m_PotionAutoCheckText->color = automatic ? theme::kGold : theme::kMuted;
    // The button names the state that a tap switches to, the opposite of the text above.
    m_PotionAutoBtnText->set_text(automatic ? "OFF" : "ON");

    p_IsPitionPanelFirst = true;
    // The copy matters: setting a toggle can run PotionToggleCheck, which writes the saved index
    // during the loop.
    const int choice = SaveModel::s_PotionAutoCheckVal;
    for (int i = 0; const Ref<Toggle>& toggle : m_PotionSettingPopUp_AutoPercentCheckToggleList) {
        toggle->interactable = automatic;
        if (i++ == choice) toggle->set_on(true);
    }
    p_IsPitionPanelFirst = false;
    m_PotionSettingPopUp->show();
}

void UI_Hero::ChangeAutoPotionCheck() {
    // Any value but 1 counts as off and becomes 1. Reopening the popup then refreshes its texts
    // and whether the toggles can be used.
    SaveModel::s_IsPotionAuto = SaveModel::s_IsPotionAuto == 1 ? 0 : 1;
    Scr_Sound::PlayEfm(EFM::GradeUp);
    ActivePotionSettingPopUp();
}

void UI_Hero::PotionToggleCheck() {
    const auto& toggles = m_PotionSettingPopUp_AutoPercentCheckToggleList;
    const auto chosen = std::ranges::find_if(toggles, [](const Ref<Toggle>& toggle) { return toggle->on(); });
    // With no toggle on, the saved threshold stays as it was.
    if (chosen == toggles.end()) return;
    SaveModel::s_PotionAutoCheckVal = static_cast<int>(chosen - toggles.begin());
    if (!p_IsPitionPanelFirst) Scr_Sound::PlayEfm(EFM::FineSound);
}

void UI_Hero::UpdateStageInfo() {
    const GameManager& stage = *GameManager::S;
    const STAGE_TYPE type = SaveModel::us_WhatStageType;
    m_StagePopUpPropImage->picture = m_StagePropImage->picture =
        SaveModel::m_GamePropSprList.at(index_of(stage.m_GameProp));
    // Other stage types get just the element pictures, since the names and stage numbers below are
    // looked up by chapter.
    if (!is_chapter(type)) return;

    m_StageNameText->set_text(SaveModel::m_ChapterNameList[index_of(type)]);
    m_StageText->set_text(fmt::format("Stage {}", SaveModel::s_NormalStage_VALUE[index_of(type)]));
    const EnemyStats enemy = enemy_stats(stage, type);
    p_InfoTextList.attack->set_text(grouped_text(enemy.attack));
    p_InfoTextList.defence->set_text(grouped_text(enemy.defence));
    p_InfoTextList.hit_points->set_text(grouped_text(enemy.hit_points));
    p_InfoTextList.evasion->set_text(std::to_string(enemy.evasion));
    p_InfoTextList.gold->set_text(grouped_text(stage.GetStageGoldValue(type)));
    p_InfoTextList.rune_pieces->set_text(grouped_text(stage.GetStageRunePieceValue(type)));
    p_InfoTextList.experience->set_text(grouped_text(stage.GetEnemyExp(type)));
}

void UI_Hero::ShowStageInfo() {
    if (!is_chapter(SaveModel::us_WhatStageType)) return;
    UpdateStageInfo();
    m_StageInfo->show();
}

void UI_Hero::ClosePanel(Ref<Object> panel) {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    panel->hide();
}
