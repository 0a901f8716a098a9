/*
 * Builds two plain scenes that stand outside the main screen: the loading screen and a notice that
 * ends the game. The loading screen gives Scr_Loading the tips, the labels to show them in, the
 * element chart and the bar of the gauge; the notice gives Scene_ExceptionCheck the text to fill
 * and a button to quit.
 */
#include "frame/loading.h"
#include "frame/move_scene.h"
#include "frame/scenes/element_chart.h"
#include "kit/screen.h"

namespace {

// Each entry is a title and its text. Figures such as 8 hours, 5% or 30% are plain text, so a
// change to the game's rules has to be repeated here by hand.
std::vector<Scr_Loading::TIPCLASS> tips() {
    return {
        {"스탯 포인트", "레벨이 오를 때마다 스탯 포인트를 2 얻습니다. 영웅 화면에서 잊지 말고 올려 주세요."},
        {"길을 길게", "용병은 길을 막습니다. 적이 멀리 돌아가게 만들면 공격할 시간이 늘어납니다."},
        {"함정", "함정은 길을 막지 않습니다. 여러 길이 겹치는 곳에 놓으면 더 많은 적을 잡습니다."},
        {"세트 효과", "같은 등급의 장비를 여러 개 장착하면 세트 효과를 얻습니다."},
        {"행운코인", "행운코인을 쓰면 강화 성공확률이 5% 올라갑니다."},
        {"자동 포션", "자동 포션을 켜 두면 체력이 떨어졌을 때 알아서 회복합니다."},
        {"던전 입장권", "적을 처치하면 보스, 미궁, 광산의 입장권이 차오릅니다."},
        {"오프라인 보상", "게임을 꺼 둔 동안에도 최대 8시간까지 보상이 쌓입니다."},
        {"도감", "남는 장비와 심볼을 도감에 등록하면 영구적인 능력치를 얻습니다."},
        {"전투에서 지면", "200 스테이지 전으로 돌아갑니다. 장비와 보물을 강화하고 다시 도전하세요."},
        {"속성 상성", "전장의 속성을 이기는 용병은 피해가 30% 늘고, 지는 용병은 30% 줄어듭니다."},
    };
}

void build_loading(Scene& scene) {
    auto& loading = scene.add<Scr_Loading>();
    const auto canvas = kit::canvas(scene, scene.name(), theme::order::kScreen);
    canvas.backdrop("bg/loading");
    const auto column = canvas.column(20).width(860).justify(Align::End).pad(0, 56);
    column.figure("cast/hero", "p1").size(170, 170)->skeleton->play("walking");
    const auto tip = column.box(theme::kPopupShape).pad(28, 20);
    loading.m_TipList = tips();
    // Title label first, then text label, in the same order as the two strings of a tip.
    loading.m_TipUIList = {tip.heading(), tip.paragraph()};
    loading.m_ProperTipImage = build_element_chart(tip);
    loading.m_LoadGuageImage = column.gauge(theme::kTimer)->bar;
}

void build_notice(Scene& scene) {
    auto& notice = scene.add<Scene_ExceptionCheck>();
    const auto canvas = kit::canvas(scene, scene.name(), theme::order::kScreen);
    canvas.backdrop("bg/loading");
    const auto dialog = kit::dialog(canvas, "notice", "알림");
    // The dialog already holds its message when the icon is added, so the icon is moved to the
    // front to stand above it.
    dialog.body.icon("ui/warning", 84).object().set_sibling_index(0);
    notice.m_ExceptionText = dialog.message.literal().pad(0, 6);
    dialog.buttons.main_button("quit", "게임 종료").grow().on_tap(notice, &Scene_ExceptionCheck::GameQuit);
    // No button opens this dialog, so the builder shows it itself.
    dialog.root->show();
}

const SceneEntry kLoading{std::string(kLoadingScene), build_loading};
const SceneEntry kNotice{"Scene_ExceptionCheck", build_notice};

}  // namespace
