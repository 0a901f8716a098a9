/*
 * Builds the main screen's nine tutorial guides and hands them to the tutorial component in the
 * order in which it shows them. Some guides point at a button that the player must find, others
 * pay gold or lead on through a button of their own. Tapping such a button calls the component,
 * which moves the saved step forward; that step decides which guide is on screen.
 */
#include "frame/scenes/tutorial_view.h"

#include "frame/hud_layout.h"
#include "frame/move_scene.h"
#include "frame/tutorial_main.h"
#include "kit/guide.h"
#include "kit/screen.h"

void build_tutorial_guides(const MainHud& hud, const GuidedButtons& buttons) {
    using Man = Scr_TutorialMainMan;
    auto& man = hud.scene.add<Man>();
    const auto canvas = kit::canvas(hud.scene, "tutorial", theme::order::kHudGuide);
    canvas.object().add<GuideGivesWay>(hud.notices.object());
    const auto point_at = [&](Ref<Widget> target, std::string_view message) {
        return kit::guide(canvas, "guide", message, target);
    };
    // For a guide with no target, whose button calls the given method. The sum on the label is
    // plain text: the amount paid is kGift in tutorial_main.cpp, so change both together.
    const auto gift = [&](std::string_view message, void (Man::*complete)()) {
        const auto guide = point_at({}, message);
        guide->add_button("next", "3,000 골드 받기").on_tap(man, complete);
        return guide;
    };

    const auto treasures =
        point_at(buttons.treasure, "마지막은 보물이에요.\n골드로 보물을 강화하면 영웅과 용병이 함께 강해져요.");
    treasures->passes_taps = false;
    treasures->add_button("next", "보물 보러 가기")
        .on_tap(man, &Man::Tutorial19Complete)
        .on_tap(hud.scene.add<Scr_MoveScene>(Scene_Name::Scene_Treasure), &Scr_MoveScene::AddScene);
    const auto farewell =
        point_at({}, "이제 준비는 끝났어요! 게임을 꺼 둔 동안에도 보상은 쌓여요.\n빨간 점이 보이면 꼭 눌러 보세요.");
    farewell->add_button("next", "모험 시작!").on_tap(man, &Man::TutorialComplete);

    // The position in this list is the panel number that TutorialCor() pairs with kPanelEnds, so
    // both must keep the same order and length.
    man.m_TutorialPanelList = {
        point_at(
            buttons.formation,
            "어서 오세요, 용사님! 네 갈래 길로 몬스터가 몰려오고 있어요.\n먼저 배치 버튼을 눌러 용병을 세워 볼까요?"),
        gift("훌륭한 배치예요! 전투는 알아서 진행되고, 적을 모두 물리치면 다음 스테이지로 넘어가요.",
             &Man::Tutorial04Complete),
        point_at(buttons.hero, "이번에는 용사님의 힘을 살펴볼 차례예요.\n영웅 버튼을 눌러 주세요."),
        gift("레벨이 오를 때마다 스탯 포인트를 얻어요.\n영웅 화면에 자주 들러 주세요!", &Man::Tutorial08Complete),
        point_at(buttons.equipment, "가방에 활을 하나 넣어 두었어요.\n장비 버튼을 눌러 확인해 보세요."),
        gift("한결 강해지셨네요! 몬스터도 장비를 떨어뜨리니, 더 좋은 것이 나오면 바꿔 주세요.",
             &Man::Tutorial18Complete),
        treasures,
        gift("전투가 힘들어지면 보물부터 강화해 보세요.\n이 골드도 보태 드릴게요!", &Man::Tutorial22Complete),
        farewell,
    };
}
