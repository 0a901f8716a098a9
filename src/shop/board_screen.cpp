/*
 * Plays one turn of the board game at a time. RolltheDice only asks for the video; the turn itself
 * begins in SuccessRollTheDice, which counts the throw and starts the die. SetDicePoint takes the
 * pip and starts PlayerMove, which walks the piece and pays for the square where it stops.
 * m_DiceState leaves WAIT at the throw and returns to it after the payout, so turns can't overlap.
 * The square is kept in Scr_Data, not here.
 */
#include "shop/board_screen.h"

#include "engine/core/tween.h"
#include "frame/data.h"
#include "frame/sound.h"
#include "shop/video_events.h"
#include "stage/time_manager.h"

namespace {

constexpr float kHopSeconds = 0.5f;
constexpr float kHopHeight = 70;
constexpr float kPauseSeconds = 0.5f;  // before and after the walk

}  // namespace

void Scr_BlueMarvel::OnStart() {
    m_Event_BluemarbleInfoList = Scr_CsvReader::Read(CSVLIST::EventBluemarbleInfo);
    InitBlueMarvel();
    const int square = Scr_Data::s_BlueMarblePoint;
    // A stored square outside the list falls back to square 0, because StandOn uses it as an index
    // without a check.
    StandOn(square >= 0 && square < std::ssize(m_BlueMarverConList) ? square : 0);
}

void Scr_BlueMarvel::InitBlueMarvel() {
    // The table row with the same index supplies a square's prize, so list and table must keep the
    // same order.
    for (int row = 0; const BlueMarvelCon& square : m_BlueMarverConList) {
        const PrizeLook prize = PrizeLook::as_listed(event_prize(m_Event_BluemarbleInfoList, row++));
        square.m_NameText->set_text(prize.name);
        square.m_RewardImg->picture = prize.picture;
        square.m_RewardCountText->set_text(prize.amount);
    }
}

void Scr_BlueMarvel::OnFrame() {
    draw_cooldown_line(*m_BlueMarvelUseTimeText, board_game::kCooldown);
}

void Scr_BlueMarvel::RolltheDice() {
    m_DiceSource->set_volume(Scr_Data::s_OptionMute_EFM == 1 ? 0 : Scr_Data::s_OptionVolume_EFM);
    if (!play_for_video(VideoEvent::BoardGame, board_game::kCooldown.ready(Scr_TimeManager::m_ServerTime)))
        Scr_Sound::PlayEfm(EFM::Falt);
}

void Scr_BlueMarvel::SuccessRollTheDice() {
    if (m_DiceState != DICE_STATE::WAIT) return;
    board_game::count_throw(Scr_TimeManager::m_ServerTime);
    m_DiceState = DICE_STATE::ROLL;
    m_NoTouchPanel->show();
    m_Dice->show();
    m_Dice->OnRollButton();
    Scr_Data::ServerSave();
}

void Scr_BlueMarvel::SetDicePoint(int pip) {
    m_Dice->hide();
    m_DiceState = DICE_STATE::MOVE;
    start(PlayerMove(pip));
}

Sequence Scr_BlueMarvel::PlayerMove(int steps) {
    co_await seconds(kPauseSeconds);
    for (int step = 0; step < steps; ++step) {
        // The remainder closes the ring: with 20 squares, 4 steps from square 18 visit 19, 0, 1
        // and 2.
        const int next = (Scr_Data::s_BlueMarblePoint + 1) % static_cast<int>(m_BlueMarverConList.size());
        HopTo(next);
        // Lasts as long as the hop, so StandOn sets the final anchor when the tween has run out.
        co_await seconds(kHopSeconds);
        Scr_Sound::PlayEfm(EFM::ScrollHit);
        StandOn(next);
        pulse(m_BlueMarverConList[next].m_RewardImg->object());
    }
    co_await seconds(kPauseSeconds);
    GetReward();
    m_DiceState = DICE_STATE::WAIT;
}

void Scr_BlueMarvel::HopTo(int square) {
    Widget& piece = *m_PlayerToken;
    const Vec2 from = piece.layout.anchor.value();
    const Vec2 to = m_BlueMarverConList[square].m_ConImg->layout.anchor.value();
    tween::run(piece.object(), kHopSeconds, [&piece, from, to](float t) {
        piece.layout.anchor = blend(from, to, t);
    }).ease(Ease::InOut);
    tween::jump(piece.object(), Vec3(0), -kHopHeight, kHopSeconds);
}

void Scr_BlueMarvel::StandOn(int square) {
    Scr_Data::s_BlueMarblePoint = square;
    m_PlayerToken->layout.anchor = m_BlueMarverConList[square].m_ConImg->layout.anchor;
    for (int i = 0; const BlueMarvelCon& other : m_BlueMarverConList) other.m_ConImg->outline.enabled = i++ == square;
}

void Scr_BlueMarvel::GetReward() {
    // Reads the stored square, so the last StandOn must come first.
    const Payout prize = event_prize(m_Event_BluemarbleInfoList, Scr_Data::s_BlueMarblePoint);
    Scr_Sound::PlayEfm(EFM::GoodSound);
    board_game::pay(prize);
    Scr_Data::ServerSave();
    m_RewardPanel.show(PrizeLook::as_listed(prize));
}

void Scr_BlueMarvel::ClosePanel(Ref<Object> panel) {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    panel->hide();
    m_NoTouchPanel->hide();
}
