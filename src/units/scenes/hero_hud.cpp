/*
 * Lays out the hero's part of the battle screen in the areas that MainHud offers: bars, stats,
 * skill slots, potion button, and popups for the potion, the stage and the booster. It holds no
 * game logic: widgets are stored in UI_Hero, UI_SkillInfo and Scr_HeroBooster, and taps are wired
 * to methods of UI_Hero and Scr_HeroBooster. UI_Hero is created first, because the builders other
 * than the booster's write into it.
 */
#include "units/scenes/hero_hud.h"

#include "engine/core/text.h"
#include "frame/scenes/main_scene.h"
#include "kit/screen.h"
#include "units/booster.h"
#include "units/hero_panel.h"
#include "units/skill_icons.h"

namespace {

using namespace theme;

constexpr float kSlotSide = 84;
constexpr float kTinyText = 15;
// Tints the lower of two stacked pictures, so that the part not yet filled looks dark.
constexpr Color kUncharged = colors::kWhite.shaded(0.4f);

void build_panel(const MainHud& hud, UI_Hero& ui) {
    const auto title = hud.hero_panel.row(4).height(22);
    title.label("Lv", kSmallText).color(kGold);
    ui.m_LevelText = title.label().color(kGold).pad(0, 0, 4, 0);
    ui.m_NickNameText = title.label({}, 18).literal().left().grow();
    ui.m_HPImage = hud.hero_panel.gauge(kHitPoints, 23);
    ui.m_ExpImage = hud.hero_panel.gauge(kExperience, 21);
}

// Beside the left buttons, over the skyline.
void build_stats(const MainHud& hud, UI_Hero& ui) {
    const auto sheet = hud.canvas.box({kWell.with_alpha(0.62f), 10}).across().gap(12).pad(kGap, 4).ghost();
    sheet.at(kit::kTopLeft, {98, 106});
    auto& texts = ui.m_StatTexts;
    // An inner array is one column of the sheet, read downwards. It holds addresses, so the loop
    // below stores the labels directly in m_StatTexts.
    for (const auto& lines : {std::array{&texts.attack, &texts.defence, &texts.interval},
                              std::array{&texts.crit_rate, &texts.crit_damage, &texts.reduction},
                              std::array{&texts.accuracy, &texts.evasion, &texts.range}}) {
        const auto column = sheet.column(0);
        for (Ref<Text>* line : lines) *line = column.label({}, kTinyText).left();
    }
}

void build_skill_slots(const MainHud& hud, UI_Hero& ui) {
    // UI_SkillInfo gets the pictures and UI_Hero the texts of the same slots, so index i has to
    // mean the same slot in both.
    auto& icons = hud.scene.add<UI_SkillInfo>();
    for (int i = 0; i < kHeroSkillSlotCount; ++i) {
        UI_Hero::SkillSlot& view = ui.m_SkillSlotList[i];
        // Names count from 1 and the lists from 0: skill_1 is index 0.
        const auto slot =
            hud.skills.box(kWellShape).named(fmt::format("skill_{}", i + 1)).layered().pad(0).width(kSlotSide);

        // The dark picture lies below and the bright one, its child, fills from the bottom over
        // it. The counter and the name are children too, so hiding this one picture clears the
        // whole skill from the slot.
        const auto skill = slot.image().color(kUncharged).hidden();
        const auto charge = skill.image();
        charge->fill_from = Image::FillFrom::Bottom;
        icons.m_SlotBGImageList[i] = skill;
        icons.m_SlotFillImageList[i] = charge;
        view.skill = skill;
        view.hits_left = skill.label({}, kTitleText).at(kit::kTopRight, {-8, 3});
        view.name = skill.paragraph({}, kTinyText).at(kit::kBottom, {0, -3}).span(1, kAuto);

        // The lock is a sibling of the picture and not its child, so it can be shown while the
        // skill is hidden.
        const auto lock = slot.column(0).centered().align(Align::Center);
        lock.icon("ui/lock", 30);
        view.lock_text = lock.note();
        view.lock = lock;
    }
}

void build_potion(const MainHud& hud, UI_Hero& ui) {
    const auto button = hud.skills.tile("potion", kGoodButton).layered().width(kSlotSide);
    button.on_tap(ui, &UI_Hero::ActivePotionSettingPopUp);
    // The same pair as in a skill slot: a dark picture, and over it a bright one that fills from
    // the bottom.
    button.image("reward/potion").color(kUncharged);
    ui.m_PotionCoolTimeImg = button.image("reward/potion");
    ui.m_PotionCoolTimeImg->fill_from = Image::FillFrom::Bottom;
    ui.m_PotionText = button.label({}, 18).at(kit::kBottomRight, {-7, -7});
    const auto indicator = button.box({kWell, 100, kGold, 2}).pad(8, 1).at(kit::kTop, {0, -6}).hidden();
    indicator.label("AUTO", kTinyText).color(kGold);
    ui.m_PotionAutoIndicator = indicator;
}

void build_potion_popup(const MainHud& hud, UI_Hero& ui) {
    const auto popup = kit::popup(hud.popups, "potion_settings", "포션 설정");
    // Has to be set before the close button is wired, since ClosePanel is handed this member as
    // the panel to close.
    ui.m_PotionSettingPopUp = popup.root;
    popup.close.on_tap(ui, &UI_Hero::ClosePanel, ui.m_PotionSettingPopUp);

    const auto state = popup.body.well().across().pad(kPadding, kGap).align(Align::Center);
    state.icon("reward/potion", 72);
    const auto words = state.column(2).grow();
    ui.m_PotionAutoCheckText = words.label({}, kLargeText).left();
    const auto stock = words.row(6);
    stock.note("남은 포션");
    ui.m_PopUpPotionText = stock.label();
    // Only the label is kept, as its text starts empty and is to follow the state of the switch.
    ui.m_PotionAutoBtnText =
        state.main_button("switch", {}).width(120).on_tap(ui, &UI_Hero::ChangeAutoPotionCheck)->label;

    // The 10% is plain text, tied to no constant; a change of the healing has to be repeated here.
    popup.body.paragraph("체력이 아래 비율보다 낮아지면 포션을 마시고\n최대 체력의 10%를 회복합니다.", 18);
    const auto choices = popup.body.grid(3, {kAuto, kControl}).named("thresholds").pad(kPadding, 0, 0, 0);
    // The radios share one group, so that choosing a threshold clears the former choice. A new
    // group for each would let several be on at once.
    const auto group = std::make_shared<ToggleGroup>();
    // Toggle i belongs to kPotionThresholds[i], so the toggle list needs a place for each
    // threshold. The values are fractions: 0.3 is shown as 30%.
    for (std::size_t i = 0; i < kPotionThresholds.size(); ++i) {
        ui.m_PotionSettingPopUp_AutoPercentCheckToggleList[i] =
            choices.radio(std::to_string(i), fmt::format("{:.0f}%", kPotionThresholds[i] * 100), group)
                .on_change(ui, &UI_Hero::PotionToggleCheck);
    }
}

void build_stage_info(const MainHud& hud, UI_Hero& ui) {
    const auto button = hud.tools.icon_button("stage_info", "menu/stage_info").on_tap(ui, &UI_Hero::ShowStageInfo);
    // The element appears twice, in this badge on the button and in the larger icon of the popup,
    // so a change of stage concerns both.
    ui.m_StagePropImage = button.icon({}, 28).at(kit::kBottomRight, {4, 4});

    const auto popup = kit::popup(hud.popups, "stage_facts", "스테이지 정보", 520);
    ui.m_StageInfo = popup.root;
    popup.close.on_tap(ui, &UI_Hero::ClosePanel, ui.m_StageInfo);
    const auto head = popup.body.row().pad(6, 0);
    ui.m_StageNameText = head.heading();
    ui.m_StageText = head.label().left().grow();
    head.note("적 속성");
    ui.m_StagePopUpPropImage = head.icon({}, 48);

    // A reference, so that the rows below are stored in `ui`; a copy would be lost on return.
    UI_Hero::StageTexts& texts = ui.p_InfoTextList;
    const auto enemy = popup.body.card();
    texts.attack = enemy.stat_row("적 공격력", "stat/attack");
    texts.defence = enemy.stat_row("적 방어력", "stat/defence");
    texts.hit_points = enemy.stat_row("적 체력", "stat/hp");
    texts.evasion = enemy.stat_row("적 회피", "stat/evasion");
    popup.body.note("적을 처치하면 얻을 수 있는 보상").left().pad(6, 0);
    const auto rewards = popup.body.card();
    texts.gold = rewards.stat_row("골드", "reward/gold");
    texts.rune_pieces = rewards.stat_row("룬 조각", "reward/rune_piece");
    texts.experience = rewards.stat_row("경험치", "stat/exp");
}

// The booster has a component of its own, created here, and needs nothing from UI_Hero.
void build_booster(const MainHud& hud) {
    auto& booster = hud.scene.add<Scr_HeroBooster>();
    const auto button = hud.tools.icon_button("booster", "menu/booster").on_tap(booster, &Scr_HeroBooster::OpenUI);
    booster.m_Indiecator = button.icon("ui/check", 26).at(kit::kBottomRight, {4, 4}).hidden();

    const auto popup = kit::popup(hud.popups, "booster_panel", "부스터", 520);
    popup.close.on_tap(booster, &Scr_HeroBooster::CloseUI);
    booster.m_UI = popup.root;
    const auto head = popup.body.well().across().pad(kPadding, kGap);
    head.icon("menu/booster", 72);
    booster.m_TitleText = head.label("영웅 부스터", kLargeText).left().grow();
    booster.m_StateText = head.label({}, kLargeText);

    const auto effects = popup.body.card();
    // The amounts come from kBonus, so the text follows the constants. Experience is a percentage,
    // gold a plain number.
    effects.stat_row("경험치 획득량", "stat/exp")->set_text(fmt::format("+{}%", Scr_HeroBooster::kBonus.m_AddExp));
    effects.stat_row("골드 획득량", "reward/gold")->set_text(fmt::format("+{}", Scr_HeroBooster::kBonus.m_AddGold));
    booster.m_Progress = popup.body.gauge(kTimer, 34);
    popup.body
        .paragraph(fmt::format("챕터에서 적을 {}마리 처치할 때까지 이어집니다.\n상점에서 구매할 수 있습니다.",
                               grouped_text(Scr_HeroBooster::p_HeroBoosterMaxCount)),
                   kSmallText)
        .color(kMuted);
}

}  // namespace

void build_hero_hud(const MainHud& hud) {
    auto& ui = hud.scene.add<UI_Hero>();
    build_panel(hud, ui);
    build_stats(hud, ui);
    // Skill slots and potion share hud.skills, as stage info and booster share hud.tools, so the
    // order of these calls is the order in which their widgets are added.
    build_skill_slots(hud, ui);
    build_potion(hud, ui);
    build_potion_popup(hud, ui);
    build_stage_info(hud, ui);
    build_booster(hud);
}
