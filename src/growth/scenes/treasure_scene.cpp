/*
 * Builds the treasure screen from three columns: tabs that choose a treasure, a showcase with its
 * grade and upgrade button, and the appraisal panel. Each builder stores the widgets that change
 * in fields of the Screen component and ties the buttons to its methods. The promotion dialog and
 * the two guides come last, because the guides point at widgets that the columns have made.
 */
#include "engine/core/text.h"
#include "frame/scenes/asset_bar_view.h"
#include "growth/treasure_screen.h"
#include "kit/guide.h"

namespace {

using namespace theme;
using Screen = Scene_Treasure;

void build_tabs(Screen& treasures, const kit::Builder& parent) {
    const auto tabs = parent.column(kPadding).named("treasures").width(170);
    // The counter i is the tile's name, the argument of SwitchMenu and the tab's place in
    // m_MenuImgList at once, so the order of the captions decides which treasure a tab stands for:
    // 0 is "무기", 2 is "투구".
    for (int i = 0; const char* caption : {"무기", "갑옷", "투구"}) {
        const auto tab = tabs.tile(std::to_string(i), kPlainButton).grow().on_tap(treasures, &Screen::SwitchMenu, i);
        tab->icon = tab.image().grow();
        tab.label(caption, 22);
        treasures.m_MenuImgList.push_back(tab);
        ++i;
    }
}

// Returns the main button.
kit::View<Button> build_showcase(Screen& treasures, const kit::Builder& parent) {
    const auto panel = parent.panel().grow();
    treasures.m_TreasureGradeName = panel.label({}, kTitleText).color(kGold);
    const auto stage = panel.well().layered().grow();
    stage->clips = true;
    stage.rays(420).color(kGold.with_alpha(0.25f));
    treasures.m_TreasureGradeImage = stage.stack().pad(0, kGap, 0, 40).image();
    const auto stars = stage.row(2).at(kit::kBottom, {0, -8});
    // There is one star for each row of TreasureUpgradeInfoList, so the table must be filled
    // before this runs. The list keeps the inner "ui/star" image, not the empty star that holds
    // it; hiding an entry leaves the empty star in view.
    for (std::size_t step = 0; step < treasures.TreasureUpgradeInfoList.size(); ++step) {
        treasures.m_TreasureAppraiseCountList.push_back(stars.icon("ui/star_empty", 30).image("ui/star"));
    }

    const auto card = panel.card();
    treasures.m_TreasureGradeText = card.stat_row("등급", "ui/crown");
    treasures.m_TreasureUpgradeText = card.stat_row("강화 단계", "menu/enhance");
    // This row starts without a caption. Both its value and its caption are kept, so the name of
    // the stat can be written as well as the number.
    const auto stat = card.stat_row({}, "ui/arrow_up");
    treasures.m_TreasureGradeForStatText = stat;
    treasures.m_TreasureGradeForStatNameText = kit::caption_of(*stat);

    const auto actions = panel.row();
    treasures.m_TreasureGradeForCostText = actions.price_tag("reward/gold").grow()->label;
    const auto upgrade = actions.main_button("upgrade", {}).grow().on_tap(treasures, &Screen::UpgradeButton);
    treasures.m_TreasureUpgradeBtnText = upgrade->label;
    return upgrade;
}

void build_appraisal(Screen& treasures, const kit::Builder& parent) {
    const auto panel = parent.panel().grow();
    const auto tabs = panel.tabs("tabs", {"감정", "감정 효과"});

    const auto work = panel.column().grow();
    const auto stage = work.well().grow().pad(kPadding);
    treasures.m_AppraiseNameText = stage.heading();
    stage.image("reward/rune_piece").grow();
    stage.paragraph("감정할 때마다 1~3점이 쌓이고,\n100점을 모으면 효과를 얻습니다.", 18).color(kMuted);
    treasures.m_AppraiseProcessBar = work.gauge(kExperience, 34);
    const auto card = work.card();
    treasures.m_AppraiseNeedText = card.stat_row("조건", "ui/unlock");
    treasures.m_AppraiseEffectText = card.stat_row("효과", "ui/star");
    const auto actions = work.row();
    treasures.m_AppraiseCostText = actions.price_tag("reward/rune_piece").grow()->label;
    actions.button("appraise", "감정하기").grow().on_tap(treasures, &Screen::AppraiseButton);

    const auto effects = panel.column(5).grow();
    const Table& grades = treasures.TreasureUpgradeInfoList;
    // Uses the same table as the stars in the showcase, so both have the same number of entries.
    // Row 0 reads "1단계".
    for (int step = 0; step < std::ssize(grades); ++step) {
        const auto line = effects.well().layered().grow().pad(kPadding, 0);
        treasures.m_AppraiseEffectList.push_back(
            line.label(fmt::format("{}단계 : {}", step + 1, appraisal_effect_text(grades, step))).left());
    }

    // The pages stand in the order of the captions given to panel.tabs: work belongs to "감정" and
    // effects to "감정 효과". Change both lists together. They are set before select(0), which needs a
    // first page to open.
    tabs->pages = {work, effects};
    tabs->on_tap(treasures, &Screen::SwitchAppraise);
    tabs->select(0);
    treasures.m_AppraiseMenu = tabs;
}

void build_treasures(Scene& scene) {
    auto& treasures = scene.add<Screen>();
    const auto screen = kit::screen(scene, "보물", "menu/treasure");
    build_asset_bar(screen.header);
    close_by_unloading(screen, Scene_Name::Scene_Treasure);
    build_tabs(treasures, screen.body);
    // The button is kept because the first guide below has to point at it.
    const auto upgrade = build_showcase(treasures, screen.body);
    build_appraisal(treasures, screen.body);

    const auto promotion = kit::dialog(screen.root, "promotion", "보물 승급",
                                       "등급이 하나 오르고, 강화 단계는 0부터 다시 시작합니다.\n승급하시겠습니까?");
    // The dialog's root is stored for the component and is also the argument that the cancel
    // button gives to ClosePanel, so cancelling closes this dialog.
    treasures.m_UpgradeButtonPopUp = promotion.root;
    promotion.buttons.button("cancel", "취소", kPlainButton)
        .grow()
        .on_tap(treasures, &Screen::ClosePanel, promotion.root);
    treasures.m_UpgradeButtonPopUpText = promotion.buttons.price_button("ok", "reward/gold")
                                             .grow()
                                             .on_tap(treasures, &Screen::UpgradePopUpActive)
                                             ->label;

    const auto lesson =
        kit::guide(screen.root, "guide",
                   "보물을 골드로 강화하면 영웅이 더 강해져요.\n'강화'를 눌러 5단계까지 올려 볼까요?", upgrade);
    // Lights the parent of the upgrade text along with the button. The field is set in
    // build_showcase, so this must stay after that call.
    lesson->lit.push_back(treasures.m_TreasureUpgradeText->parent());
    treasures.m_UpgradeGuide = lesson;
    treasures.m_CloseGuide = kit::guide(
        screen.root, "guide", "훌륭해요! 골드가 모이면 갑옷과 투구도 강화해 주세요. 이제 닫기 버튼을 눌러 돌아가요.",
        screen.close);
}

const SceneEntry kEntry{"Scene_Treasure", build_treasures};

}  // namespace
