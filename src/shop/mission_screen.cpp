/*
 * Shows daily, weekly and chapter missions and answers their claim buttons. Tabs only change the
 * two indexes; UI_Update draws the list they point to, on every frame and at once when a chapter
 * is chosen. A claim goes to the mission book, and its new state appears with the next drawing, so
 * the claim handlers do not redraw. A view's place in its list is the row it asks the book for.
 */
#include "shop/mission_screen.h"

#include <fmt/format.h>

#include "frame/sound.h"
#include "kit/theme.h"
#include "shop/prize_view.h"

namespace {

// In ClaimState order: in progress, claimable, claimed.
constexpr ClaimCaptions kCaptions = {
    {{"진행 중", colors::kWhite}, {"보상 받기", colors::kYellow}, {"임무 완료", theme::kGood}}};
constexpr ClaimCaptions kChapterCaptions = {
    {{"진행중", colors::kWhite}, {"보상 받기", theme::kGold}, {"수령 완료", theme::kBad}}};

// A refused claim only makes the failure sound; the reward's slot moves just for a paid one.
void answer_claim(bool paid, const GoalView& view) {
    Scr_Sound::PlayEfm(paid ? EFM::GetReward : EFM::Falt);
    if (paid) pulse(view.reward->object());
}

}  // namespace

void Scr_Mission::OnCreate() {
    // Tables come first, because every drawing reads titles and rewards from the book.
    book_.ReadTables();
    SwitchMenu(m_MenuIndex);
}

void Scr_Mission::SwitchMenu(int index) {
    if (index != m_MenuIndex) Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_MenuIndex = index;
    m_MenuTabs->select(index);
    for (int tab = 0; tab < std::ssize(m_MenuTabs->buttons); ++tab) {
        Text& label = *m_MenuTabs->buttons[tab]->label;
        label.color = tab == index ? colors::kYellow : Color::hex(0xD7C8B8);
        label.size = tab == index ? 35 : 30;
    }
    // Coming to this tab starts at the first chapter again, whichever one was open before.
    if (index == kChapter) Mission_03_SwitchMenu(0);
}

void Scr_Mission::Mission_03_SwitchMenu(int chapter) {
    if (chapter != m_ChapterQuestIndex) Scr_Sound::PlayEfm(EFM::ButtonSound);
    m_ChapterQuestIndex = chapter;
    m_ChapterTabs->select(chapter);
    UI_Update();
}

void Scr_Mission::ActiveNormalQuest(int row) {
    answer_claim(book_.claim_daily(row), m_NormalQuestList.at(row));
}

void Scr_Mission::ActiveWeekQuest(int row) {
    answer_claim(book_.claim_weekly(row), m_WeekQuestList.at(row));
}

void Scr_Mission::ActiveChapterQuest(int row) {
    answer_claim(book_.claim_chapter(m_ChapterQuestIndex, row), m_ChapterQuestList.at(row));
}

void Scr_Mission::UI_Update() {
    // Only the open tab's list is drawn; the others keep their old content until they are opened.
    if (m_MenuIndex == kDaily) DrawDaily();
    if (m_MenuIndex == kWeekly) DrawWeekly();
    if (m_MenuIndex == kChapter) DrawChapter();
}

void Scr_Mission::DrawDaily() {
    for (int row = 0; const GoalView& view : m_NormalQuestList) {
        view.title->set_text(book_.daily_title(row));
        // Daily missions take their count text from the book, where the other lists use the goal's
        // own.
        view.draw(book_.daily_goal(row), book_.daily_count_text(row), kCaptions);
        // The row moves on in the last statement that uses it, so all calls for one view get the
        // same row.
        PrizeLook::as_listed(book_.daily_reward(row++)).draw_in(*view.reward);
    }
}

void Scr_Mission::DrawWeekly() {
    for (int row = 0; const GoalView& view : m_WeekQuestList) {
        const Goal goal = book_.weekly_goal(row);
        view.title->set_text(book_.weekly_title(row));
        view.draw(goal, goal.text(), kCaptions);
        PrizeLook::as_listed(book_.weekly_reward(row++)).draw_in(*view.reward);
    }
}

// All panels share the one picture of the open chapter, so the picture list needs an entry for
// each chapter; at() throws without it.
void Scr_Mission::DrawChapter() {
    for (const Ref<Image>& panel : m_ChapterQuestPanelImageList)
        panel->picture = m_ChapterQuestPanelSpriteList.at(m_ChapterQuestIndex);
    for (int row = 0; const GoalView& view : m_ChapterQuestList) {
        const Goal goal = MissionBook::chapter_goal(m_ChapterQuestIndex, row);
        // The markup colours the target number only.
        view.title->set_text(fmt::format("<color=#FEDB51>{}</color> 단계 클리어", goal.target));
        view.draw(goal, goal.text(), kChapterCaptions);
        PrizeLook::as_listed(book_.chapter_reward(m_ChapterQuestIndex, row++)).draw_in(*view.reward);
    }
}
