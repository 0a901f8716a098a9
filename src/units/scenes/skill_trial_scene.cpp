/*
 * Lays out the trial screen and hands its widgets to Scr_SkillTest, which fills and recolours them
 * later. build_skill_trial adds that component first, because the builders store widgets in its
 * fields and bind taps to its methods. The page holds the track, the rewards and the actions; the
 * two popups and the touch blocker sit on the screen's root. Texts that depend on progress are
 * left empty here and set by Scr_SkillTest::UpdateUI.
 */
#include "kit/screen.h"
#include "units/scenes/unit_templates.h"
#include "units/skill_trial.h"

namespace {

using namespace theme;

// Both the track and the reward lines ask here, so a reward bears the same mark as the tile that
// grants it. The three named steps must differ, or the switch will not compile.
const char* mark_of(int step) {
    switch (step) {
        case kTrialAttackStep: return "stat/attack";
        case kTrialAccuracyStep: return "stat/accuracy";
        case kTrialSteps: return "ui/crown";
        default: return "ui/star";
    }
}

void build_track(const kit::Builder& page, Scr_SkillTest& trial) {
    const auto panel = page.panel();
    // The range 1~3 is typed into the text, unlike the two counts, and has to be kept in step with
    // the random_int(1, 4) in Scr_SkillTest::GoSkillTestCor.
    panel.label(
        fmt::format("도전할 때마다 1~3칸 나아갑니다. {}번 안에 {}칸을 모두 지나 보세요!", kTrialTickets, kTrialSteps));
    const auto track = panel.well().across().centered().gap(12).pad(kGap, kPadding, kGap, 6);
    // Steps count from 1 and the list from 0, so step 1 goes to index 0. With a progress of 3,
    // UpdateUI then lights indices 0 to 2, which are steps 1 to 3.
    for (int step = 1; step <= kTrialSteps; ++step) {
        const auto column = track.column(2);
        const auto tile = column.box(kPlainButton).layered().size(kSlot, kSlot).pad(16, 14, 16, 20);
        trial.m_GridImgList[step - 1] = {tile, tile.image(mark_of(step))};
        column.label(std::to_string(step), 18);
    }
}

// Returns the step along with both labels, as UpdateUI compares it with the progress to colour
// them. The braces evaluate from left to right, so the caption is added to the column before the
// effect.
Scr_SkillTest::RewardTexts build_reward(const kit::Builder& panel, int step, std::string_view effect = {}) {
    const auto line = panel.row().align(Align::Center);
    line.icon(mark_of(step), 64);
    const auto words = line.column(2).grow();
    return {step, words.label(fmt::format("{}단계 보상", step), 18).left(), words.label(effect, kLargeText).left()};
}

void build_rewards(const kit::Builder& page, Scr_SkillTest& trial) {
    const auto rewards = page.row(kPadding).grow();
    const auto stats = rewards.column(kPadding).width(400);
    trial.m_AttackReward = build_reward(stats.panel().grow().centered(), kTrialAttackStep);
    trial.m_AccuracyReward = build_reward(stats.panel().grow().centered(), kTrialAccuracyStep);

    const auto skills = rewards.panel().grow();
    // The effect is given here because UpdateUI writes the effect texts of the other two rewards
    // but not of this one.
    trial.m_SkillReward = build_reward(skills, kTrialSteps, "모든 용병의 두 번째 스킬 해금");
    const auto icons = skills.grid(6, Vec2(kAuto), 8).grow().justify(Align::Stretch);
    for (const CHAR_NAME name : members_of<CHAR_NAME, kMercenaryCount>()) {
        const auto pair = icons.well().across().centered().align(Align::Center).gap(2).pad(4);
        pair.icon(piece_icon(PieceType::CharType, index_of(name)), 56);
        pair.icon(second_skill_icon(name), 50);
    }
}

void build_actions(const kit::Builder& page, Scr_SkillTest& trial) {
    const auto actions = page.row(kPadding);
    actions.danger_button("reset", "초기화").width(180).on_tap(trial, &Scr_SkillTest::ActiveIsResetPopUp);
    actions.note(fmt::format("영웅 레벨 {}부터 도전할 수 있습니다.", kTrialHeroLevel)).right().grow();
    const auto tickets = actions.well().across().pad(20, 0);
    tickets.note("남은 도전");
    trial.m_SkillTestTicketCountText = tickets.heading();
    // Has no caption yet: UpdateUI writes one, and disables the button once the trial is complete.
    trial.m_ButtonImage =
        actions.main_button("attempt", {}).width(280).on_tap(trial, &Scr_SkillTest::ActiveIsSkillTestPopUp);
}

void build_attempt_popup(const kit::Builder& root, Scr_SkillTest& trial) {
    const auto popup = kit::dialog(root, "attempt_popup", "시련 도전",
                                   fmt::format("재료를 내고 시련에 도전할까요?\n(영웅 레벨 {} 이상)", kTrialHeroLevel));
    trial.m_IsSkillTestPopUp = popup.root;
    const auto prices = popup.body.row();
    // Moves the new row to the index that the buttons hold, so the prices come before them and not
    // after.
    prices.object().set_sibling_index(popup.buttons.object().sibling_index());
    const auto price = [&](Picture currency) {
        const auto well = prices.well().grow().gap(4);
        // The price is first and the held amount second, both in the pair and in the layout, since
        // braces evaluate in order. The std::tie calls below depend on that order.
        return std::pair<Ref<Text>, Ref<Text>>{well.price_tag(currency)->label, well.note()};
    };
    std::tie(trial.m_IsSkillTestPopUp_Asset1Text, trial.m_HeldRunePiecesText) = price("reward/rune_piece");
    std::tie(trial.m_IsSkillTestPopUp_Asset2Text, trial.m_HeldGoldText) = price("reward/gold");
    // The bound true is the method's clicked argument and makes it play the button sound; calls
    // from code pass false.
    popup.buttons.button("cancel", "취소", kPlainButton)
        .grow()
        .on_tap(trial, &Scr_SkillTest::UnActiveSkillTestPopUp, true);
    // Does not close the popup itself. GoSkillTest closes it when the attempt starts and leaves it
    // open when the level or the materials fall short.
    popup.buttons.main_button("confirm", "도전").grow().on_tap(trial, &Scr_SkillTest::GoSkillTest);
}

void build_reset_popup(const kit::Builder& root, Scr_SkillTest& trial) {
    const auto popup = kit::dialog(
        root, "reset_popup", "시련 초기화",
        fmt::format("진행한 칸과 얻은 보상이 모두 사라지고\n도전 횟수가 {}번으로 돌아옵니다.", kTrialTickets));
    trial.m_IsResetPopUp = popup.root;
    popup.buttons.button("cancel", "취소", kPlainButton)
        .grow()
        .on_tap(trial, &Scr_SkillTest::UnActiveIsResetPopUp, true);
    popup.buttons.danger_button("confirm", "초기화").grow().on_tap(trial, &Scr_SkillTest::GoReset);
}

void build_skill_trial(Scene& scene) {
    auto& trial = scene.add<Scr_SkillTest>();
    const auto screen = kit::screen(scene, "용병의 시련", "menu/skill_trial");
    // Starts out hidden; Scr_SkillTest::OpenScene shows it.
    trial.m_Canvas = screen.root.hidden();
    screen.close.on_tap(trial, &Scr_SkillTest::CloseScene, true);

    const auto page = screen.body.column(kPadding).grow();
    build_track(page, trial);
    build_rewards(page, trial);
    build_actions(page, trial);
    build_attempt_popup(screen.root, trial);
    build_reset_popup(screen.root, trial);
    // Added to the root after the page and the popups, to lie over them all. Scr_SkillTest shows
    // it while an attempt plays out.
    trial.m_NoTouchPanel = screen.root.blocker();
}

const SceneEntry kEntry{"Scene_SkillTest", build_skill_trial};

}  // namespace
