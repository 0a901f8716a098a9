/*
 * Builds the roulette screen: the wheel on one side, the ticket count and the play button on the
 * other, and a popup for the result. The component is created first, and the builders store in it
 * the nodes it works with. Lines and markers aren't made here; the component gets two functions
 * that create one at each call, inside the turning part of the wheel.
 */
#include <fmt/format.h>

#include "shop/model/mini_games.h"
#include "shop/roulette_screen.h"
#include "shop/scenes/shop_parts.h"

namespace {

using namespace theme;

constexpr float kWheel = 560;
// 560 * 440 / 512 = 481.25.
constexpr float kFace = kWheel * 440 / 512;  // the part of the picture inside the rim
constexpr float kMarkerRing = 380;
constexpr int kResultSlots = 5;  // for the largest slice of random runes

void build_wheel(Scr_Roulette& wheel, const kit::Builder& parent) {
    const auto stand = parent.stack().size(kWheel, kWheel);
    stand.rays(kWheel * 1.3f).color(kGold.with_alpha(0.3f));
    // Picture, lines and markers are children of this node, so turning it turns them together.
    // Rays, hub and pointer belong to the stand and keep still.
    const auto centre = stand.stack().size(kMarkerRing, kMarkerRing);
    centre.icon("event/roulette_wheel", kWheel).at(kit::kCenter);
    wheel.m_RouletteCenterTrans = centre;

    // The builder is captured by value because the function is called after build_wheel has
    // returned. The node spans the whole face, but only its upper half is painted, so turning it
    // about its middle swings a single spoke round the hub.
    wheel.m_RouletteCenterPointerLinePrefab = [centre]() -> Ref<Object> {
        const auto diameter = centre.stack().size(5, kFace).at(kit::kCenter);
        diameter.box({kTrim}).at(kit::kTop).span(1, 0.5f);
        return diameter;
    };
    wheel.m_RouletteCenterPointerPrefab = [centre]() -> Scr_Roulette::RoulettePoint {
        const auto marker = centre.stack().size(88, 88).at(kit::kCenter);
        // Made before the picture so that it lies behind it.
        const auto highlight = marker.box({kTimer, 44, kInk, 3});
        const auto picture = marker.icon({}, 68);
        return {marker, picture, marker.label({}, kLargeText).pin(kit::kBottom, kit::kTop), highlight};
    };

    stand.icon("event/roulette_hub", 120);
    // It swings about its middle. Turned by its rest angle, the pointer hangs down.
    const auto flapper = stand.stack().size(84, 136).pin(kit::kTop, kit::kCenter, {0, -4});
    // The two turns add up. Only the flapper is stored, so swinging it leaves the picture's own
    // turn inside it unchanged.
    flapper.icon("event/roulette_pointer", 84).at(kit::kTop).object().rotation = Scr_Roulette::kFlapperRest;
    flapper.object().rotation = Scr_Roulette::kFlapperRest;
    wheel.m_RouletteAnchor = flapper;
}

void build_roulette(Scene& scene) {
    auto& wheel = scene.add<Scr_Roulette>();
    const auto screen = shop_parts::screen(scene, Scene_Name::Scene_Roulette, "룰렛", "menu/roulette");
    const auto stage = screen.body.panel().layered().pad(0, 24, 0, 0).grow();
    // The rays are 560 * 1.3 = 728 across; clipping keeps them from spilling out of the panel.
    stage->clips = true;
    build_wheel(wheel, stage);

    const auto side = screen.body.panel().gap(12).width(400);
    side.label("행운의 룬 룰렛", kTitleText).color(kGold);
    shop_parts::showcase(side, "reward/rune_random", kRarity[3]).pad(30);
    side.card().pad(kPadding).paragraph(
        fmt::format(
            "티켓 {}장으로 룰렛을 돌려 룬을 받으세요.\n티켓은 보드게임과 운명의 주사위를\n할 때마다 한 장씩 받습니다.",
            roulette::m_GoRouletteTickeCount),
        18);
    const auto tickets = side.well().across().pad(kPadding, kGap);
    tickets.icon("menu/roulette", 44);
    tickets.label("룰렛 티켓", 22);
    wheel.m_RouletteTicketText = tickets.label({}, kTitleText).right().grow();
    shop_parts::video_button(side, "play", "룰렛 돌리기").on_tap(wheel, &Scr_Roulette::GoRoulette);

    // Added after the panels and before the popup, so it lies over the buttons but under the
    // result.
    wheel.m_NoTouchPanel = screen.root.blocker();
    const auto result = shop_parts::fanfare(screen.root, "result", "룰렛 결과", 680);
    wheel.m_RouletteResultPopUp = result.root;
    wheel.m_RouletteResultPopUp_RewardText = result.line;
    wheel.m_RouletteResultPopUp_RewardImgList = result.with_prizes(kResultSlots);
    result.ok.on_tap(wheel, &Scr_Roulette::UnActiveRouletteResultPopUp);
}

const SceneEntry kEntry{"Scene_Roulette", build_roulette};

}  // namespace
