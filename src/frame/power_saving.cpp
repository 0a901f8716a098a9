// The power-saving screen: a record of the play going on behind it, which goes black when it is left alone.

#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/host/device.h"
#include "engine/host/input.h"
#include "frame/data.h"
#include "frame/options.h"

namespace {

constexpr float kFadeSeconds = 0.5f;
// Drawing is nearly all that a frame costs.
constexpr int kDrawsWhileShown = 20, kDrawsWhileBlack = 2;

// Boss and labyrinth stages show their step and material stages their difficulty. Other types look
// up their own stage number, and at() throws if the list has none for that type.
std::string progress_text() {
    switch (Scr_Data::us_WhatStageType) {
        case STAGE_TYPE::BOSS: return fmt::format("{} Step", Scr_Data::s_BossStep);
        case STAGE_TYPE::LABYRINTH: return fmt::format("{} Step", Scr_Data::s_LabyrinthStep);
        case STAGE_TYPE::MATERIAL: return std::string(name_of(Scr_Data::m_Material_Difficulty));
        default: return fmt::format("{} Stage", Scr_Data::s_NormalStage_VALUE.at(index_of(Scr_Data::us_WhatStageType)));
    }
}

}  // namespace

void Scr_Option::SaveScreenMode() {
    Click();
    // The same call opens and closes the screen, so FollowDrag uses it to leave.
    m_SaveScreenImage->set_shown(!m_SaveScreenImage->is_shown());
    p_time = device().now();
    // The tap that opened it must not count as the end of a drag.
    p_DragStartPoint = p_DragPoint = {};
}

void Scr_Option::OnDestroy() {
    // OnFrame lowers the drawing rate of the whole device, so it has to be put back when this
    // component goes.
    device().draws_per_second = kFramesPerSecond;
}

void Scr_Option::AddKillCount() {
    if (m_SaveScreenImage->is_shown()) ++p_KillCount;
}

void Scr_Option::OnFrame() {
    if (!m_SaveScreenImage->is_shown()) return;
    const bool dark = m_HighSaveScreenImage->is_shown();
    // A fade needs the higher rate even over black: its half second would get one picture at 2
    // draws a second, but gets ten at 20.
    device().draws_per_second = dark && !p_isScreenSwitch ? kDrawsWhileBlack : kDrawsWhileShown;
    if (dark) {
        if (!input().pressed) return;
        StartDrag();
        // The black image is already shown while it fades in, so a press can arrive during that
        // fade; SaveScreenSet then returns at once and the fade goes on.
        start(SaveScreenSet(false));
        // The countdown had run out when the screen went black, and without a refill it would
        // darken again right after waking.
        p_SaveTime = kSecondsUntilDark;
        return;
    }
    // Touches are handled before the countdown, so that one in this frame refills the time first.
    FollowDrag();
    ShowRecord();
    if ((p_SaveTime -= frame_time()) <= 0) start(SaveScreenSet(true));
}

void Scr_Option::StartDrag() {
    p_DragStartPoint = p_DragPoint = input().pointer;
}

void Scr_Option::FollowDrag() {
    const float half_width = device().screen_size.x / 2;
    if (input().pressed) {
        StartDrag();
    } else if (input().held) {
        p_DragPoint = input().pointer;
        // On a screen 1000 wide, half is 500, and a drag of 125 to the right fills a quarter.
        m_SwichScreenImage->fill = (p_DragPoint.x - p_DragStartPoint.x) / half_width;
    } else if (!input().released) {
        // With no touch at all, the refill at the end is skipped and the countdown goes on.
        return;
    } else if (p_DragPoint.x - p_DragStartPoint.x > std::floor(half_width)) {
        SaveScreenMode();
        Close();
    } else {
        m_SwichScreenImage->fill = 0;
    }
    p_SaveTime = kSecondsUntilDark;
}

void Scr_Option::ShowRecord() {
    // If the clock has been set back the difference is negative, and it is shown as zero.
    const std::chrono::hh_mm_ss since(std::max(device().now() - p_time, Instant::duration::zero()));
    const auto show = [&](Record record, std::string_view text) { m_RecordTextList[record]->set_text(text); };
    // Hours start over after a day: 25 hours show as 01.
    show(Time, fmt::format("{:02} : {:02} : {:02}", since.hours().count() % 24, since.minutes().count(),
                           since.seconds().count()));
    show(Progress, progress_text());
    show(Kills, Scr_Data::GetThousandCommaText(p_KillCount) + " 마리");
    show(Gold, Scr_Data::GetThousandCommaText(Scr_Data::s_Gold_VALUE));
    show(Iron, Scr_Data::GetThousandCommaText(Scr_Data::s_Emerald_VALUE));
    show(RunePieces, Scr_Data::GetThousandCommaText(Scr_Data::m_RunePiece));
    show(Whetstones, Scr_Data::GetThousandCommaText(Scr_Data::s_Stone));
    m_TimerText->set_text(
        fmt::format("<color=#FEDB51>{}</color> 초 뒤 최대 절전모드를 시작합니다.", to_int(std::ceil(p_SaveTime))));
}

Sequence Scr_Option::SaveScreenSet(bool darken) {
    // Tests and sets the flag in one step, so a call made during a fade ends here and leaves the
    // flag to the running one.
    if (std::exchange(p_isScreenSwitch, true)) co_return;
    m_HighSaveScreenImage->show();
    for (float elapsed = 0; elapsed < kFadeSeconds;) {
        elapsed += frame_time();
        // The opacity is set before the first wait, so the image is not drawn with the one left
        // from the last fade.
        m_HighSaveScreenImage->color.a = blend(darken ? 0.0f : 1.0f, darken ? 1.0f : 0.0f, elapsed / kFadeSeconds);
        co_await end_of_frame();
    }
    if (!darken) {
        m_HighSaveScreenImage->hide();
        // The drag starts afresh from where the pointer is now, so movement during the fade does
        // not count towards leaving.
        StartDrag();
    }
    p_isScreenSwitch = false;
}
