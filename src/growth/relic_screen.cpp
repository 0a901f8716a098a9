/*
 * Runs the relic screen: shows counts and bonuses, takes payment for draws and plays them out. A
 * single draw is a walk of light over the panels, and the relic lit last is the one won; a bulk
 * draw picks its relics at once and then reveals them card by card. Both end in TreasureUpdate,
 * which rebuilds the bonus and the texts from the saved counts.
 */
#include "growth/relic_screen.h"

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/core/tween.h"
#include "equipment/model/forge.h"
#include "frame/data.h"
#include "kit/theme.h"

namespace {

constexpr int kWeeklyRelicMission = 3;

}  // namespace

void Scr_Treasure::OpenScene(bool by_tap) {
    click(by_tap);
    m_Canvas->show();
    cover_battle(true);
}

void Scr_Treasure::CloseScene(bool by_tap) {
    click(by_tap);
    m_Canvas->hide();
    cover_battle(false);
}

void Scr_Treasure::OpenPopUp(int tab) {
    click();
    TreasureUpdate();
    m_Menu->select(tab);
}

void Scr_Treasure::TreasureUpdate() {
    m_SpoilAddStatusList = relic_bonus(m_ArtifactInfoList, m_ArtifactBuffInfoList);
    m_SpoilAllCountText->set_text(std::to_string(relic_total()));
    for (int relic = 0; relic < kRelicCount; ++relic) {
        const RelicView& view = m_Relics.at(relic);
        view.count->set_text(fmt::format("{}개", Scr_Data::s_Spoil[relic]));
        view.panel_count->set_text(view.count->text());
        view.bonus->set_text(relic_bonus_text(m_ArtifactInfoList, relic));
    }
    for (std::size_t tier = 0; tier < m_ArtifactBuffInfoList.size(); ++tier) {
        const bool reached = relic_tier_reached(m_ArtifactBuffInfoList[tier]);
        const SpoilsBuffGrid& view = m_SpoilsBuffGridList.at(tier);
        view.m_Step->color = view.m_CountText->color = theme::kGood.with_alpha(reached ? 1 : 0.5f);
        view.m_DisText->color = reached ? colors::kWhite : theme::kInactive;
    }
}

// The draw counters rise only after the payment has gone through, and by the number of draws, not
// by purchases.
bool Scr_Treasure::PayForDraws(int count, std::int64_t price) {
    if (!ForgePrice{.diamonds = price}.pay()) return false;
    Scr_Data::s_BigData_GetSpoilCount += count;
    Scr_Data::s_Mission_Week_Val[kWeeklyRelicMission] += count;
    return true;
}

// The walk moves on only when the panel has swelled, so a quick pace lights one panel more than once.
void Scr_Treasure::LightPanel(int relic) {
    // Noted before the animation starts, so that a relic is on record from the first step of the
    // walk, should the scene be destroyed during it.
    lit_relic_ = relic;
    for (int i = 0; i < kRelicCount; ++i) m_Relics.at(i).panel->outline.enabled = i == relic;
    Object& panel = m_Relics.at(relic).panel->object();
    tween::scale(panel, 1.2f, 0.05f).then([this, &panel] {
        tween::scale(panel, 1, 0.1f);
        // Wraps from the last panel to the first: after 11 comes 0.
        walk_position_ = (walk_position_ + 1) % kRelicCount;
    });
}

void Scr_Treasure::GrantLitRelic() {
    // Called both at the end of a walk and when the scene is destroyed. Clearing the record makes
    // the second call do nothing, so one walk grants one relic.
    if (lit_relic_) ++Scr_Data::s_Spoil.at(*lit_relic_);
    lit_relic_.reset();
}

Sequence Scr_Treasure::GoTreasure_1() {
    if (!PayForDraws(1, p_GetArtifactAssetsCount)) co_return refuse();
    Scr_Sound::PlayEfm(EFM::HardShipStart);
    ClosePanel(m_GetTreasureSelectPopup);
    m_NoTouchPanel->show();

    const float duration = random_float(2, 3);
    const float step_time = random_float(0.025f, 0.1f);
    walk_position_ = 0;
    // With a duration of 2 seconds and steps of 0.05, progress grows by 0.025, which makes about
    // 41 steps. The first always runs, so some panel is lit by the end.
    for (float progress = 0; progress <= 1; progress += step_time / duration) {
        Scr_Sound::PlayEfm(EFM::Scroll);
        LightPanel(walk_position_);
        co_await seconds(step_time);
    }

    Scr_Sound::PlayEfm(EFM::GoodSound);
    // The order matters: the relic must be counted before the save and before the texts and the
    // bonus are rebuilt.
    GrantLitRelic();
    Scr_Data::ServerSave();
    TreasureUpdate();
    m_NoTouchPanel->hide();
}

Sequence Scr_Treasure::GoTreasure_2() {
    if (!PayForDraws(kBulkDrawCount, p_GetArtifactAssetsCount_10)) co_return refuse();
    // One relic is granted per card, so the scene must supply kBulkDrawCount cards to match what
    // was paid for. The counts are raised and saved before the first wait, so the reveal can be
    // cut short without losing any.
    for (const Card& card : m_GetTreasure10ItemList) {
        const int relic = random_int(0, kRelicCount);
        ++Scr_Data::s_Spoil.at(relic);
        card.picture->picture = relic_picture(relic);
        card.name->set_text(row_of(m_ArtifactInfoList, relic).m_Key);
        // Hides the frames left from an earlier draw, so that the popup opens empty.
        card.frame->hide();
    }
    Scr_Data::ServerSave();

    m_NoTouchPanel->show();
    m_GetTreasure10PopUp->show();
    for (const Card& card : m_GetTreasure10ItemList) {
        card.frame->object().scale = Vec2(0);
        card.frame->show();
        tween::scale(card.frame->object(), 1, 0.25f);
        Scr_Sound::PlayEfm(EFM::Scroll);
        // Cards start 0.1 seconds apart but take 0.25 to grow, so neighbours overlap.
        co_await seconds(0.1f);
    }
    Scr_Sound::PlayEfm(EFM::GoodSound);
    // Left until after the reveal, so the counts on screen do not give the result away early.
    TreasureUpdate();
    m_NoTouchPanel->hide();
}
