/*
 * Runs the trial: the player pays for an attempt, moves a random number of cells along the track
 * and earns rewards at certain steps. Progress and tickets live in SaveModel, and the widgets are
 * redrawn from them by UpdateUI. An attempt goes from the popup through GoSkillTest, which checks
 * and pays, to GoSkillTestCor, which moves, animates and saves. A reset puts progress and tickets
 * back to their starting values.
 */
#include "units/skill_trial.h"

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/core/tween.h"
#include "frame/data.h"
#include "frame/sound.h"
#include "kit/theme.h"
#include "stage/game_manager.h"

namespace {

bool is_complete() {
    return SaveModel::s_SkillTestVal >= kTrialSteps;
}

// The unlock is derived from progress in both directions, so a reset takes it away again. It has
// to run whenever progress changes.
void match_unlock_to_progress() {
    SaveModel::s_CharSkillUnLock_2 = is_complete() ? 1 : 0;
}

void click_if(bool clicked) {
    if (clicked) Scr_Sound::PlayEfm(EFM::ButtonSound);
}

}  // namespace

void Scr_SkillTest::OnCreate() {
    S = this;
    terms_ = TrialTerms::from(Scr_CsvReader::Read(CSVLIST::HardshipInfo));
}

// Read anew each frame, so the bonus follows an attempt or a reset without a call from either.
void Scr_SkillTest::OnFrame() {
    m_SkillTestAddStatList = terms_.bonus_at(SaveModel::s_SkillTestVal);
}

void Scr_SkillTest::OpenScene(bool clicked) {
    click_if(clicked);
    m_Canvas->show();
    UpdateUI();
    // GameManager::S may be null, as the screen can also be opened where no stage is running.
    if (GameManager::S) GameManager::S->ActiveCamList(false);
}

void Scr_SkillTest::CloseScene(bool clicked) {
    click_if(clicked);
    m_Canvas->hide();
    if (GameManager::S) GameManager::S->ActiveCamList(true);
}

// Besides redrawing, brings the unlock into line with progress, which GoReset relies on.
void Scr_SkillTest::UpdateUI() {
    match_unlock_to_progress();
    const int progress = SaveModel::s_SkillTestVal;
    for (int i = 0; i < kTrialSteps; ++i) show_cell(i, i < progress);
    for (const RewardTexts& reward : {m_AttackReward, m_AccuracyReward, m_SkillReward}) {
        reward.caption->color = reward.effect->color = progress >= reward.step ? theme::kGood : theme::kMuted;
    }
    m_AttackReward.effect->set_text(fmt::format("무기 공격력 {}% 증가", terms_.weapon_attack_percent));
    m_AccuracyReward.effect->set_text(fmt::format("명중 +{}", terms_.accuracy));
    m_SkillTestTicketCountText->set_text(fmt::format("{}회", SaveModel::s_SkillTestTicket));
    m_ButtonImage->label->set_text(is_complete() ? "<color=#FEDB51>시련 완료</color>" : "도 전");
    m_ButtonImage->set_enabled(!is_complete());
}

void Scr_SkillTest::show_cell(int index, bool reached) {
    const TrackCell& cell = m_GridImgList.at(index);
    cell.tile->shape = reached ? theme::kGoodButton : theme::kPlainButton;
    cell.mark->color = colors::kWhite.shaded(reached ? 1 : 0.55f);
}

void Scr_SkillTest::ActiveIsSkillTestPopUp() {
    // Without a ticket the tap does nothing, not even a sound.
    if (SaveModel::s_SkillTestTicket <= 0) return;
    m_IsSkillTestPopUp_Asset1Text->set_text(std::to_string(terms_.rune_pieces));
    m_IsSkillTestPopUp_Asset2Text->set_text(std::to_string(terms_.gold));
    m_HeldRunePiecesText->set_text("보유 " + grouped_text(SaveModel::m_RunePiece));
    m_HeldGoldText->set_text("보유 " + grouped_text(SaveModel::s_Gold_VALUE));
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_IsSkillTestPopUp->show();
}

void Scr_SkillTest::UnActiveSkillTestPopUp(bool clicked) {
    click_if(clicked);
    m_IsSkillTestPopUp->hide();
}

void Scr_SkillTest::GoSkillTest() {
    if (is_complete()) return;
    // Level and both prices are tested before anything is taken, so a refused attempt costs
    // nothing. Tickets are checked where the popup opens.
    if (SaveModel::s_Hero_Lv_VALUE < kTrialHeroLevel || SaveModel::m_RunePiece < terms_.rune_pieces ||
        SaveModel::s_Gold_VALUE < terms_.gold) {
        return Scr_Sound::PlayEfm(EFM::Falt);
    }
    // Blocks touches before paying, so that a second tap cannot start another attempt during the
    // animation. GoSkillTestCor lifts it at the end.
    m_NoTouchPanel->show();
    --SaveModel::s_SkillTestTicket;
    SaveModel::m_RunePiece -= terms_.rune_pieces;
    SaveModel::s_Gold_VALUE -= terms_.gold;
    Scr_Sound::PlayEfm(EFM::ReadySound);
    start(GoSkillTestCor());
}

Sequence Scr_SkillTest::GoSkillTestCor() {
    UnActiveSkillTestPopUp(false);
    const int from = SaveModel::s_SkillTestVal;
    // Stores the final progress before the animation, which merely catches up with it. From 5, a
    // roll of 3 gives 8 and the loop lights indices 5, 6 and 7. A roll beyond the end is cut to
    // kTrialSteps.
    const int to = SaveModel::s_SkillTestVal = std::min(from + random_int(1, 4), kTrialSteps);
    match_unlock_to_progress();  // at once, so that no save ever holds the one without the other

    for (int i = from; i < to; ++i) {
        const float suspense = random_float(0.2f, 1.2f);
        Object& tile = m_GridImgList.at(i).tile->object();
        // The tile grows for 0.8 of the wait and shrinks for 0.2, so both tweens fill it exactly:
        // a wait of 1 second splits into 0.8 and 0.2. The cell lights up at its largest.
        tween::scale(tile, 2, suspense * 0.8f).then([this, &tile, i, suspense] {
            show_cell(i, true);
            tween::scale(tile, 1, suspense * 0.2f).then([] { Scr_Sound::PlayEfm(EFM::HardShipGet); });
        });
        co_await seconds(suspense);
    }
    Scr_Data::ServerSave();
    UpdateUI();
    m_NoTouchPanel->hide();
}

void Scr_SkillTest::ActiveIsResetPopUp() {
    // There is something to reset only after a ticket has been spent, and a completed trial cannot
    // be reset.
    if (is_complete() || SaveModel::s_SkillTestTicket >= kTrialTickets) return;
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_IsResetPopUp->show();
}

void Scr_SkillTest::UnActiveIsResetPopUp(bool clicked) {
    click_if(clicked);
    m_IsResetPopUp->hide();
}

void Scr_SkillTest::GoReset() {
    SaveModel::s_SkillTestVal = 0;
    SaveModel::s_SkillTestTicket = kTrialTickets;
    // Must come before the save, since it also clears the unlock that went with the old progress.
    UpdateUI();
    Scr_Sound::PlayEfm(EFM::HardShipReset);
    Scr_Data::ServerSave();
    UnActiveIsResetPopUp(false);
}
