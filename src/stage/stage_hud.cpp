/*
 * Turns the state of a stage into texts, gauges, fades and popups, and holds no rules of the game.
 * The controller pushes values in through the Show methods, while Fade and CountUp are sequences
 * that it awaits to time its own steps. The darkness and the failure text work together: the text
 * is set before the screen darkens and is cleared when it lightens again.
 */
#include "stage/stage_hud.h"

#include "engine/core/text.h"
#include "engine/core/time.h"
#include "frame/model/save_data.h"
#include "frame/sound.h"
#include "growth/model/relics.h"
#include "kit/theme.h"
#include "stage/battle_popup.h"
#include "stage/model/stages.h"

namespace {

constexpr float kMessageSeconds = 3;
constexpr float kLastSeconds = 10;  // the timer turns red
constexpr int kCountUpSteps = 20;

}  // namespace

void RewardView::show(const DungeonReward& reward) const {
    if (reward.relic) icon->picture = relic_picture(*reward.relic);
    // If a reward has both a relic and a kind, the kind's picture wins.
    if (reward.kind) icon->picture = SaveModel::m_RewardSprList.at(index_of(*reward.kind));
    name->set_text(reward.name);
    amount->set_text(std::to_string(reward.amount));
}

void StageHud::ShowName(std::string_view name) {
    m_StageTypeText->set_text(name);
}

void StageHud::ShowCount(int left, int total) {
    m_EnemyCountText->set_text(fmt::format("{} / {}", left, total));
}

// With 15 of 60 seconds left the gauge stands at 0.25. The total must not be zero.
void StageHud::ShowTime(float left, float total) {
    m_Timer->set(left / total, timer_text(left));
    m_Timer->bar->shape.fill = left > kLastSeconds ? theme::kTimer : theme::kBad;
}

void StageHud::ShowWaiting() {
    m_Timer->set(0, "배치를 마치면 시작됩니다");
}

void StageHud::BlackOut() {
    m_BlackOutImage->color.a = 1;
    m_BlackOutImage->show();
}

void StageHud::ShowFailure(std::string_view why) {
    m_FailText->set_text(why);
}

Sequence StageHud::Fade(float from, float to) {
    if (to < from) m_FailText->set_text("");
    m_BlackOutImage->show();
    for (float progress = 0; progress < 1;) {
        progress += frame_time();
        m_BlackOutImage->color.a = blend(from, to, progress);
        co_await next_frame();
    }
    // A fully clear image is hidden, while one that ends dark stays up until the next fade.
    m_BlackOutImage->set_shown(to > 0);
}

Sequence StageHud::CountUp(int total) {
    const float left = m_Timer->bar->fill;
    for (int step = 1; step <= kCountUpSteps; ++step) {
        // Multiplying first keeps the integer division useful: of 30 enemies, step 1 shows 1, step
        // 10 shows 15 and step 20 shows 30.
        ShowCount(total * step / kCountUpSteps, total);
        m_Timer->set(blend(left, 1.0f, static_cast<float>(step) / kCountUpSteps));
        co_await seconds(1.0f / kCountUpSteps);
    }
}

void StageHud::Announce() {
    // Copies the name on display, so ShowName must have run for this stage.
    m_BannerText->set_text(m_StageTypeText->text());
    m_StageAni->play("announce");
    m_CamAni->play("nod");
}

void StageHud::ItemDropMassage(const std::optional<std::string>& item) {
    m_ItemDropMassageText->set_text(item ? fmt::format("<color=#FEDB51>{}</color>을(를) 획득하였습니다.", *item)
                                         : "가방이 꽉 찼습니다. 아이템을 확인해 주세요.");
    if (item) Scr_Sound::PlayEfm(EFM::ItemDropSound);
    m_ItemDropMassage->show();
    // Without this, the hide call of an earlier drop would cut the new message short of its three
    // seconds.
    cancel_call(&StageHud::HideDropMessage);
    call_after(kMessageSeconds, &StageHud::HideDropMessage);
}

void StageHud::ShowOfflineEarnings(const OfflineEarnings& earned) {
    const std::vector<std::string> lines = split(earned.text(), '\n');
    // The text needs at least as many lines as there are labels, or at() throws. Further lines are
    // ignored.
    for (std::size_t i = 0; i < m_OfflineRewardLines.size(); ++i) m_OfflineRewardLines[i]->set_text(lines.at(i));
    m_OfflineRewardPanel->show();
}

void StageHud::ShowClear(const DungeonReward& reward) {
    m_Reward.show(reward);
    m_ClearPopUp->SetPopUp(Scr_BattlePopUp::kClearSeconds);
    m_ClearPopUp->show();
}

void StageHud::ClosePanel(Ref<Object> panel) {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    panel->hide();
}
