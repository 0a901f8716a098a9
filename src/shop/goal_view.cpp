/*
 * Draws goals with their claim buttons, and lets a held button go on tapping. A goal's state picks
 * caption, shape and shading. The repeater listens to the button's own signals: a press starts a
 * timed loop, and release or leaving the button stops it.
 */
#include "shop/goal_view.h"

#include "kit/theme.h"

namespace {

constexpr float p_ReceiveContinuousRewardStartWaitTime = 0.5f;
constexpr float p_ReceiveContinuousRewardBetweenWaitTime = 0.1f;

}  // namespace

void ButtonCaption::write_on(Button& button) const {
    button.label->set_text(text);
    button.label->color = color;
}

void draw_claim_button(Button& button, ClaimState state, const ClaimCaptions& captions) {
    // In ClaimState order, as the captions are: in progress, claimable, claimed.
    constexpr std::array kShapes = {theme::kPlainButton, theme::kOtherButton, theme::kWellShape};
    captions[index_of(state)].write_on(button);
    button.shape = kShapes[index_of(state)];
    button.shades = state != ClaimState::Claimed;
}

void GoalView::draw(const Goal& goal, std::string_view count, const ClaimCaptions& captions) const {
    progress->set(goal.fraction(), count);
    progress->bar->shape.fill = goal.state == ClaimState::Claimed ? theme::kRaised : theme::kGoodButton.lip;
    draw_claim_button(*claim, goal.state, captions);
}

void ReceiveContinuousReward::OnCreate() {
    m_Button = object().get<Button>();
    m_Button->pressed.connect(*this, &ReceiveContinuousReward::OnPointerDown);
    m_Button->released.connect(*this, &ReceiveContinuousReward::OnPointerUp);
    m_Button->left.connect(*this, &ReceiveContinuousReward::OnPointerUp);
}

void ReceiveContinuousReward::OnPointerDown() {
    if (!m_Button->interactable) return;
    // A loop left from an earlier press is stopped first, or two would tap at once.
    p_Cor.stop();
    p_Cor = start(Repeat());
}

void ReceiveContinuousReward::OnPointerUp() {
    p_Cor.stop();
}

Sequence ReceiveContinuousReward::Repeat() {
    // A press held for 0.75 s taps at about 0.5, 0.6 and 0.7 s. One shorter than 0.5 s taps none
    // from here.
    co_await seconds(p_ReceiveContinuousRewardStartWaitTime);
    while (true) {
        m_Button->tapped.emit();
        co_await seconds(p_ReceiveContinuousRewardBetweenWaitTime);
    }
}
