/*
 * Rolls a row of dice, shows the winning combination at once and pays for it a moment later.
 * SuccessGoDestiny counts the play and starts the DestinyReward sequence, which fixes the faces,
 * redraws the screen and, if there is a prize, opens the reward popup. The faces in
 * m_DestinyConIndexList are the shared state from which the prize is worked out, both for drawing
 * and for payment.
 */
#include "shop/destiny_screen.h"

#include "engine/core/text.h"
#include "engine/core/tween.h"
#include "frame/data.h"
#include "frame/move_scene.h"
#include "frame/sound.h"
#include "shop/dice_roll.h"
#include "shop/video_events.h"
#include "stage/time_manager.h"

namespace {

constexpr float kSecondsToPayout = 0.8f;

void tumble_in(Object& die) {
    // A tween left from an earlier roll would work against the new start values.
    tween::stop_all(die);
    die.scale = Vec2(0);
    die.rotation = 270;
    tween::scale(die, 1, 0.2f);
    tween::rotate(die, 0, 0.45f).ease(Ease::OutBack);
}

}  // namespace

void Scr_Destiny::OnStart() {
    m_Event_DestinyInfoList = Scr_CsvReader::Read(CSVLIST::EventDestinyInfo);
    DestinyUpdate();
}

void Scr_Destiny::OnFrame() {
    draw_cooldown_line(*m_DestinyUseTimeText, destiny::kCooldown);
}

void Scr_Destiny::Close() {
    if (!last_roll_.running()) m_Mover->UnLoadScene();
}

void Scr_Destiny::GoDestiny() {
    if (!play_for_video(VideoEvent::Destiny, destiny::kCooldown.ready(Scr_TimeManager::m_ServerTime)))
        Scr_Sound::PlayEfm(EFM::Falt);
}

void Scr_Destiny::SuccessGoDestiny() {
    destiny::count_play(Scr_TimeManager::m_ServerTime);
    last_roll_ = start(DestinyReward());
}

Sequence Scr_Destiny::DestinyReward() {
    std::ranges::generate(m_DestinyConIndexList, roll_die);
    const auto prize_row = destiny::prize_row(m_DestinyConIndexList);
    Scr_Sound::PlayEfm(EFM::GradeUp);
    DestinyUpdate();
    co_await seconds(kSecondsToPayout);
    if (prize_row) ActiveDestinyRewardPopUp(*prize_row);
}

void Scr_Destiny::DestinyUpdate() {
    const auto prize_row = destiny::prize_row(m_DestinyConIndexList);
    for (int i = 0; const Slot& slot : m_DestinyConList) {
        const int face = m_DestinyConIndexList.at(i++);
        // An empty prize_row means that no face wins. If 3 wins, a die with 3 is outlined and a
        // die with 5 gets the lock; face 0 has no lock, since nothing has been rolled.
        const bool wins = prize_row && face == destiny::kCombinations[*prize_row].face;
        slot.face->picture = die_picture(face);
        slot.frame->outline.enabled = wins;
        slot.lock->set_shown(face != 0 && !wins);
        tumble_in(slot.face->object());
    }
    // A combination can pay several rows, so all of them are marked, not just the one that
    // matched.
    const std::vector<int> paid = prize_row ? destiny::paid_rows(*prize_row) : std::vector<int>();
    for (int row = 0; row < std::ssize(m_DestinySetDisList); ++row) {
        const PrizeLine& line = m_DestinySetDisList[row];
        const Payout prize = event_prize(m_Event_DestinyInfoList, row);
        line.icon->picture = prize.picture();
        line.text->set_text(destiny::prize_label(prize));
        line.frame->outline.enabled = std::ranges::count(paid, row) > 0;
        line.text->color = line.frame->outline.enabled ? colors::kYellow : colors::kWhite;
    }
}

void Scr_Destiny::ActiveDestinyRewardPopUp(int prize_row) {
    Scr_Sound::PlayEfm(EFM::GoodSound);
    std::vector<PrizeLook> looks;
    std::vector<std::string> lines;
    // Goes through the same paid_rows as the highlighting, so the marked rows are the ones paid.
    // One save after the loop covers them all.
    for (const int row : destiny::paid_rows(prize_row)) {
        const Payout prize = event_prize(m_Event_DestinyInfoList, row);
        destiny::pay(prize);
        looks.push_back(PrizeLook::as_listed(prize));
        lines.push_back(destiny::prize_message(prize));
    }
    deal_out(looks, m_RewardImgList);
    m_DestinyResultText->set_text(join(lines, "\n"));
    Scr_Data::ServerSave();
    m_DestinyResultPopUp->show();
}
