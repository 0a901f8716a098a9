// The screens of the missions and of the achievements.

#include <fmt/format.h>

#include "frame/model/save_data.h"
#include "shop/achievement_screen.h"
#include "shop/mission_screen.h"
#include "shop/scenes/shop_parts.h"

namespace {

using namespace theme;

// Holding the button claims again and again.
template <class Screen>
void claim_with(const GoalView& view, Screen& screen, void (Screen::*claim)(int), int index, bool repeats) {
    // The index is fixed when the button is connected, and it is the row's position in the list
    // its builder fills. Rows must therefore be added in ascending order, or a tap would pass the
    // number of another row. view.claim has to be set before this call.
    view.claim->tapped.connect(screen, claim, index);
    if (repeats) view.claim->object().add<ReceiveContinuousReward>();
}

// Unique within one page only: the first daily, weekly and chapter buttons are all "claim0".
// Achievements number their buttons across all pages instead.
std::string claim_name(int index) {
    return fmt::format("claim{}", index);
}

// Returns the finished column so that build_missions can file it as the last of its tab pages.
// Titles, pictures and button captions stay empty here; the cards are only created and handed to
// the component.
kit::Ui build_chapter_page(Scr_Mission& missions, const kit::Builder& pages) {
    const auto page = pages.column();
    const auto& names = SaveModel::m_ChapterNameList;
    // The range is taken from plain iterators, so the name list must already hold at least
    // kChapterCount entries when the scene is built.
    missions.m_ChapterTabs = page.tabs("chapters", {names.begin(), names.begin() + kChapterCount});
    missions.m_ChapterTabs->on_tap(missions, &Scr_Mission::Mission_03_SwitchMenu);
    missions.m_ChapterQuestPanelSpriteList = {"chapter/harbour", "chapter/underwater", "chapter/sky",
                                              "chapter/mushroom", "chapter/volcano"};
    const auto grid = page.grid(3).justify(Align::Stretch).grow();
    for (int row = 0; row < MissionBook::kChapterRows; ++row) {
        const auto card = grid.raised().gap(6);
        const auto title = card.label({}, 22);
        const auto scenery = card.stack().grow();
        // This list and m_ChapterQuestList each grow by one entry per pass, so the same row number
        // finds both the backdrop and the goal of a card.
        missions.m_ChapterQuestPanelImageList.push_back(scenery.backdrop({}));
        const auto reward = shop_parts::prize_slot(scenery, 84);
        const GoalView view{title, card.gauge(kGoodButton.lip), reward,
                            card.button(claim_name(row), {}).height(kControl)};
        // Of the chapter cards only the first, row 0, claims repeatedly while held.
        claim_with(view, missions, &Scr_Mission::ActiveChapterQuest, row, row == 0);
        missions.m_ChapterQuestList.push_back(view);
    }
    return page;
}

// The component is added first because the controls are connected to it and stored in its fields
// as they are made.
void build_missions(Scene& scene) {
    auto& missions = scene.add<Scr_Mission>();
    const auto screen = shop_parts::screen(scene, Scene_Name::Scene_Mission, "임무", "menu/mission");
    const auto tabs =
        shop_parts::side_tabs(screen.body, {"일일", "주간", "챕터"}, {"ui/clock", "menu/login_reward", "menu/chapter"});
    tabs->on_tap(missions, &Scr_Mission::SwitchMenu);
    missions.m_MenuTabs = tabs;

    // The panel is layered, so the three pages share the same area, and the tabs decide which one
    // belongs to which caption.
    const auto pages = screen.body.panel().layered().pad(12).grow();
    const auto daily = pages.column(), weekly = pages.column();
    for (int row = 0; row < MissionBook::kRows; ++row) {
        // emplace_back returns the stored view itself. claim_with is done with that reference
        // before the next row is added, so a list that moves its elements while growing does no
        // harm.
        claim_with(missions.m_NormalQuestList.emplace_back(shop_parts::goal_row(daily, claim_name(row))), missions,
                   &Scr_Mission::ActiveNormalQuest, row, true);
        claim_with(missions.m_WeekQuestList.emplace_back(shop_parts::goal_row(weekly, claim_name(row))), missions,
                   &Scr_Mission::ActiveWeekQuest, row, false);
    }
    daily.note("일일 임무는 목표를 채울 때마다 몇 번이든 받을 수 있습니다. 버튼을 길게 누르면 연속으로 받습니다.");
    weekly.note("마지막 임무의 보상을 받으면 주간 임무가 처음부터 다시 시작됩니다.");
    // The order has to match the captions above: 0 is daily, 1 weekly, 2 chapter.
    tabs->pages = {daily, weekly, build_chapter_page(missions, pages)};
}

// Indexed by achievement number from 0. A missing title would still compile but leave a null
// pointer, which fmt refuses to format; one too many doesn't compile.
constexpr std::array<const char*, AchievementChain::kCount> kAchievementTitles = {
    "첫 발걸음",         "길목의 파수꾼",  "이름난 궁수",    "항구의 수호자",  "백발백중",         "만인의 적수",
    "네 갈래 길의 주인", "떠오르는 영웅",  "심해의 사냥꾼",  "불굴의 방패",    "폭풍의 화살",      "용병대의 자랑",
    "십만 대군의 악몽",  "하늘을 쏘는 자", "전장의 지배자",  "왕국의 영웅",    "꺼지지 않는 불꽃", "미궁의 정복자",
    "마왕의 천적",       "화산을 넘은 자", "살아 있는 전설", "별을 떨구는 활", "신화의 시작",      "백만의 전설",
};

void build_achievements(Scene& scene) {
    auto& achievements = scene.add<Scene_Achievements>();
    const auto screen = shop_parts::screen(scene, Scene_Name::Scene_Achievements, "업적", "menu/achievement");
    const auto panel = screen.body.panel().pad(12).grow();
    const auto tabs = panel.tabs("tabs", {"영웅일대기 I", "영웅일대기 II", "영웅일대기 III"});
    tabs->on_tap(achievements, &Scene_Achievements::ChangeList);
    achievements.m_AchieveMenuTabs = tabs;

    // The index runs on across the pages, since titles, button names and GetReward share one
    // numbering: the second page starts at kPerPage, not at 0. kPages times kPerPage must stay
    // within kCount, and kPages has to agree with the three tab captions.
    for (int page = 0, index = 0; page < AchievementChain::kPages; ++page) {
        const auto grid = panel.grid(2).justify(Align::Stretch).grow();
        tabs->pages.push_back(grid);
        for (int i = 0; i < AchievementChain::kPerPage; ++i, ++index) {
            // Shown from 1, looked up from 0: index 0 reads "1. 첫 발걸음" and its button is "claim0".
            const auto title = fmt::format("{}. {}", index + 1, kAchievementTitles[index]);
            const GoalView view = shop_parts::goal_row(grid, claim_name(index), title);
            const auto claim = kit::View<Button>(*view.claim).gap(-12);
            claim->icon = claim.icon("ui/lock", 28);
            // The icon has just been added behind the button's existing children; index 0 moves it
            // in front of them.
            claim->icon->object().set_sibling_index(0);
            claim_with(view, achievements, &Scene_Achievements::GetReward, index, true);
            achievements.m_AchieveList.push_back(view);
        }
    }

    const auto warning = shop_parts::alert(screen.root, {}, "개방 조건");
    achievements.m_WarningPopUp = warning.root;
    achievements.m_WarningText = warning.message;
    // The popup's root travels along as the argument, so CloseUI is told what to close.
    warning.ok.on_tap(achievements, &Scene_Achievements::CloseUI, warning.root);
}

const SceneEntry kMissionEntry{"Scene_Mission", build_missions};
const SceneEntry kAchievementEntry{"Scene_Achievements", build_achievements};

}  // namespace
