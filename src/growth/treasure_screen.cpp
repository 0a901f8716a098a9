/*
 * Upgrades, promotes and appraises the treasure that m_CurrMenu points at. Each action builds a
 * Treasure from the table and that index, tries the change, and on success redraws everything
 * through UI_Update; a refused one leaves the texts as they were. The tutorial's guides are not
 * part of that redraw and follow the tutorial step every frame.
 */
#include "growth/treasure_screen.h"

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/core/tween.h"
#include "equipment/model/forge.h"
#include "frame/model/tutorial.h"
#include "kit/ui.h"
#include "stage/hero_logic.h"

namespace {

constexpr int kTutorialLevel = 5;
constexpr int kGradeShownAsMax = 10;
constexpr float kPointsSeconds = 0.5f, kPointsRise = 110;

// With a maximum of 10, 9 gives "9", while 10 and anything above it give "MAX".
std::string number_or_max(int number, int max) {
    return number >= max ? "MAX" : std::to_string(number);
}

}  // namespace

void Scene_Treasure::OnFrame() {
    m_UpgradeGuide->set_shown(tutorial::step() == tutorial::UpgradeTreasure);
    m_CloseGuide->set_shown(tutorial::step() == tutorial::CloseTreasures);
}

void Scene_Treasure::SwitchMenu(int index) {
    Scr_Sound::PlayEfm(EFM::Menu);
    m_CurrMenu = index;
    UI_Update();
}

void Scene_Treasure::SwitchAppraise(int tab) {
    click(tab != m_AppraiseMenu->selected());
    m_AppraiseMenu->select(tab);
}

void Scene_Treasure::UpgradeButton() {
    Treasure shown = treasure();
    // A promotion only opens the question here; the answer arrives in UpgradePopUpActive, which
    // makes the actual advance. A treasure at its maximum is kept out, as it has no next cost to
    // ask about.
    if (shown.needs_promotion() && !shown.at_maximum()) {
        m_UpgradeButtonPopUpText->set_text(std::to_string(shown.next_cost()));
        return OpenPanel(m_UpgradeButtonPopUp);
    }
    if (!shown.advance()) return refuse();
    Scr_Sound::PlayEfm(EFM::FineSound);
    // Compares with "at least", so that a treasure already beyond level 5 still passes the step:
    // level 4 does not, level 5 or 7 does.
    if (shown.level >= kTutorialLevel) tutorial::pass(tutorial::UpgradeTreasure);
    UI_Update();
}

void Scene_Treasure::UpgradePopUpActive() {
    // On a refusal the popup stays open, because it is hidden only after the advance has worked.
    if (!treasure().advance()) return refuse();
    Scr_Sound::PlayEfm(EFM::GoodSound);
    m_UpgradeButtonPopUp->hide();
    UI_Update();
}

void Scene_Treasure::AppraiseButton() {
    Treasure shown = treasure();
    if (shown.fully_appraised()) return refuse();
    // Too low a grade ends the attempt without the refusal, and before anything is paid.
    if (!shown.grade_allows_appraisal()) return;
    // The payment is the last check, so rune pieces are asked for only when the appraisal can go
    // ahead.
    if (!ForgePrice{.rune_pieces = shown.appraisal_cost()}.pay()) return refuse();
    const int points = appraisal_points(random_int(1, 101));
    Scr_Sound::PlayEfm(shown.add_progress(points) ? EFM::GoodSound : EFM::HardShipReset);
    ShowAppraisalPoints(points);
    UI_Update();
}

void Scene_Treasure::ShowAppraisalPoints(int points) {
    // Each appraisal gets a label of its own on the gauge. Its rise and its life both last half a
    // second, so quick repeats overlap without disturbing one another.
    const auto text = kit::Ui(*m_AppraiseProcessBar).label(fmt::format("+{}", points), theme::kTitleText);
    Object& rising = text.color(theme::kGold).pin(kit::kTop, kit::kBottom).object();
    tween::move(rising, {0, -kPointsRise, 0}, kPointsSeconds).ease(Ease::Linear);
    rising.destroy(kPointsSeconds);
}

void Scene_Treasure::UI_Update() {
    for (int i = 0; i < kTreasureCount; ++i) {
        Button& tab = *m_MenuImgList.at(i);
        tab.icon->picture = Treasure(TreasureUpgradeInfoList, i).picture();
        tab.icon->alpha = i == m_CurrMenu ? 1 : 0.5f;
        tab.icon->object().scale = Vec2(i == m_CurrMenu ? 1 : 0.8f);
        tab.outline.enabled = i == m_CurrMenu;
    }

    const Treasure shown = treasure();
    // Runs before the stat text below reads its number from Scr_Logic; in the other order the text
    // could show the value from before an upgrade.
    Scr_Logic::S->TreasureLogic();
    m_TreasureGradeName->set_text(shown.name());
    m_TreasureGradeImage->picture = shown.picture();
    m_TreasureGradeText->set_text(number_or_max(shown.grade, kGradeShownAsMax));
    m_TreasureUpgradeText->set_text(number_or_max(shown.level, kTreasureMaxLevel));
    m_TreasureGradeForStatNameText->set_text(shown.stat_name());
    m_TreasureGradeForStatText->set_text(std::to_string(Scr_Logic::treasures().flat.at(m_CurrMenu)));
    m_TreasureGradeForCostText->set_text(shown.at_maximum() ? " - " : std::to_string(shown.next_cost()));
    m_TreasureUpgradeBtnText->set_text(shown.at_maximum() ? "최대" : shown.needs_promotion() ? "승급" : "강화");
    DrawAppraisal();
}

void Scene_Treasure::DrawAppraisal() {
    // `appraisals` counts the finished steps and is also the index of the next one. With 2
    // finished, marks 0 and 1 are lit, the texts speak of step 3 and grade 3, and the effect is
    // looked up at index 2.
    const Treasure shown = treasure();
    for (int step = 0; step < std::ssize(m_AppraiseEffectList); ++step) {
        m_TreasureAppraiseCountList.at(step)->set_shown(step < shown.appraisals);
        m_AppraiseEffectList[step]->color = step < shown.appraisals ? colors::kWhite : theme::kInactive;
    }

    // Once all steps are finished there is no next one, so its effect and cost are not looked up
    // and fixed texts take their place.
    const bool done = shown.fully_appraised();
    const int step = shown.appraisals + 1;
    m_AppraiseNameText->set_text(done ? "최대 감정" : fmt::format("감정 ({}단계)", step));
    m_AppraiseNeedText->set_text(done ? "감정 완료" : fmt::format("보물 등급 {} 이상", step));
    m_AppraiseNeedText->color = done || shown.grade_allows_appraisal() ? theme::kInk : theme::kDangerButton.lip;
    m_AppraiseEffectText->set_text(done ? "감정 완료"
                                        : appraisal_effect_text(TreasureUpgradeInfoList, shown.appraisals));
    m_AppraiseCostText->set_text(done ? " - " : std::to_string(shown.appraisal_cost()));
    // A finished treasure shows a full gauge whatever its stored progress is.
    m_AppraiseProcessBar->set_count(done ? kAppraisalPoints : shown.progress, kAppraisalPoints);
}
