/*
 * Builds the wheel from the event table, spins it, and pays for the slice that ends on top. A
 * slice has the same index in the table and in the list of markers, which is how the winner found
 * on screen leads to its prize. SuccessRoulette starts a spin and locks the screen; the coroutine
 * it starts turns the wheel frame by frame, lights the winner, pays, opens the result and unlocks
 * the screen. The flapper runs in a coroutine of its own, restarted while the wheel turns.
 */
#include "shop/roulette_screen.h"

#include <fmt/format.h>

#include <limits>

#include "engine/core/time.h"
#include "equipment/model/item.h"
#include "equipment/rune.h"
#include "frame/data.h"
#include "frame/sound.h"
#include "shop/video_events.h"

namespace {

constexpr float kMarkerRadius = 0.45f;              // of the centre's width
constexpr float kFlapSwing = 20, kFlapStep = 2.5f;  // degrees
constexpr Color kDimmed{0.5f, 0.5f, 0.5f, 0.5f};

// Adds a slice's runes to the bag, and tells what to show of them. A slice of anything else pays nothing.
std::vector<PrizeLook> pay_runes(const Payout& prize) {
    // Random runes are created one at a time and get a look each, without an amount. Runes of a
    // known kind are added to their count in one go and share one look that carries the amount. An
    // empty result tells the caller that nothing was paid.
    Scr_Rune& runes = *Scr_Rune::S;
    std::vector<PrizeLook> paid;
    if (prize.kind == REWARD_NAME::RUNE_RANDOM) {
        // CreateRandomRune numbers the runes from 1 and the enum from 0, hence the subtraction.
        for (int i = 0; i < prize.amount; ++i)
            paid.push_back({.picture = rune_picture(static_cast<Rune>(runes.CreateRandomRune() - 1))});
    } else if (const auto rune = roulette::stat_rune_of(prize.kind)) {
        runes.count(*rune) += static_cast<int>(prize.amount);
        paid.push_back(PrizeLook::of(prize));
    }
    // One save after the loop covers the whole prize.
    if (!paid.empty()) runes.SaveRuneData();
    return paid;
}

}  // namespace

void Scr_Roulette::OnStart() {
    // The table has to be read before InitRoulette, which divides the circle by its number of
    // rows.
    m_Event_RouletteInfoList = Scr_CsvReader::Read(CSVLIST::EventRouletteInfo);
    InitRoulette();
}

void Scr_Roulette::InitRoulette() {
    UpdateTicketWindow();
    const float slice_degrees = 360.0f / static_cast<float>(m_Event_RouletteInfoList.size());
    const float radius = kMarkerRadius * m_RouletteCenterTrans->layout.size.x;
    float degrees = 0;
    for (int slice = 0; slice < std::ssize(m_Event_RouletteInfoList); ++slice) {
        // The angle is advanced before it is used, so slice 0 sits one step round and not at zero.
        // With eight rows a slice is 45 degrees wide and slice 1 lands on 90, the top of the
        // wheel, where its marker has rotation 0. The dividing line goes half a slice further,
        // between two markers.
        degrees += slice_degrees;
        m_RouletteCenterPointerLinePrefab()->rotation = degrees + slice_degrees / 2 - 90;

        const RoulettePoint& point = m_RolettePointList.emplace_back(m_RouletteCenterPointerPrefab());
        point.m_Pointer->layout.offset = Affine::of({}, -degrees, Vec2(radius)).x;  // y runs down
        point.m_Pointer->object().rotation = degrees - 90;
        const Payout prize = event_prize(m_Event_RouletteInfoList, slice);
        point.m_RewardImg->picture = prize.picture();
        point.m_RewardCountText->set_text(fmt::format("X{}", prize.amount));
    }
}

void Scr_Roulette::UpdateTicketWindow() {
    m_RouletteTicketText->set_text(
        fmt::format("{} / {}", Scr_Data::s_RouletteTicket, roulette::m_GoRouletteTickeCount));
    m_RouletteTicketText->color = roulette::ready() ? colors::kYellow : colors::kWhite;
}

void Scr_Roulette::GoRoulette() {
    if (!play_for_video(VideoEvent::Roulette, roulette::ready())) Scr_Sound::PlayEfm(EFM::Falt);
}

void Scr_Roulette::SuccessRoulette() {
    // The spin is counted first, so that the ticket text below shows what is left after it.
    roulette::count_spin();
    UpdateTicketWindow();
    // Blocks input until GoRoulette_Cor hides the panel again, so that a second spin cannot be
    // tapped while this one runs.
    m_NoTouchPanel->show();
    for (const RoulettePoint& point : m_RolettePointList) {
        point.m_PointerColor->color = kDimmed;
        point.m_RewardCountText->color = colors::kWhite;
    }
    m_RouletteCenterTrans->object().rotation = 0;
    start(GoRoulette_Cor());
}

Sequence Scr_Roulette::GoRoulette_Cor() {
    for (auto spin = roulette::Spin::push(); spin.turning();) {
        if (spin.slow_down()) {
            // The flapper's last swing may still be under way, and two coroutines would pull its
            // rotation in opposite directions. The new swing carries on from wherever the old one
            // stopped.
            p_AnchorCor.stop();
            p_AnchorCor = start(GoAnchor());
            Scr_Sound::PlayEfm(EFM::Scroll);
        }
        // The force is in degrees per second; multiplying by the frame time makes the turn
        // independent of the frame rate.
        m_RouletteCenterTrans->object().rotation -= spin.force * frame_time();
        co_await end_of_frame();
    }
    const int winner = HighestSlice();
    m_RolettePointList[winner].m_PointerColor->color = colors::kWhite;
    m_RolettePointList[winner].m_RewardCountText->color = colors::kYellow;
    ActiveRouletteResultPopUp(winner);
    m_NoTouchPanel->hide();
}

// Moves by a fixed step per frame, not by time. The limit is tested before the step, so a swing
// that begins at 180 climbs to 202.5 in nine frames.
Sequence Scr_Roulette::GoAnchor() {
    while (m_RouletteAnchor->rotation <= kFlapperRest + kFlapSwing) {
        m_RouletteAnchor->rotation += kFlapStep;
        co_await end_of_frame();
    }
    while (m_RouletteAnchor->rotation >= kFlapperRest) {
        m_RouletteAnchor->rotation -= kFlapStep;
        co_await end_of_frame();
    }
}

// Compares positions on the screen, which include the wheel's turn, so no angle has to be worked
// out. As y runs down, the smallest y is the highest.
int Scr_Roulette::HighestSlice() const {
    int highest = 0;
    float top = std::numeric_limits<float>::max();
    for (int slice = 0; slice < std::ssize(m_RolettePointList); ++slice) {
        const float y = m_RolettePointList[slice].m_RewardImg->screen_rect().center().y;
        if (y > top) continue;  // of two at one height, the later wins
        top = y;
        highest = slice;
    }
    return highest;
}

void Scr_Roulette::ActiveRouletteResultPopUp(int slice) {
    Scr_Sound::PlayEfm(EFM::GoodSound);
    const Payout prize = event_prize(m_Event_RouletteInfoList, slice);
    // The runes are added before ServerSave, so that the save is made with the prize in the bag.
    const std::vector<PrizeLook> paid = pay_runes(prize);
    deal_out(paid, m_RouletteResultPopUp_RewardImgList);
    if (!paid.empty())
        m_RouletteResultPopUp_RewardText->set_text(
            fmt::format("{} {}개 를 획득하였습니다.", prize.name(), prize.amount));
    Scr_Data::ServerSave();
    m_RouletteResultPopUp->show();
}
