// The rewarded videos are house clips: short trailers made of the game's own art.
#include "online/scenes/videos.h"

#include "engine/core/tween.h"
#include "kit/screen.h"
#include "online/ad_controller.h"

namespace {

using namespace theme;

// Both the positions inside the clips and the size of the player's screen rest on this, so a
// change means placing the figures anew.
constexpr Vec2 kClipSize{960, 540};

kit::Ui clip_stage(Object& object, Picture background) {
    // Clipping hides what is outside the stage, which lets figures wait beyond its edge before
    // they walk in.
    const kit::Ui stage(object.add<Widget>());
    stage->clips = true;
    stage.backdrop(background);
    return stage;
}

void pop_in(const kit::Builder& widget, float at_second) {
    // The scale is set to zero at once and not by the tween, or the widget would stand there at
    // full size until its delay is over.
    widget.object().scale = Vec2(0);
    tween::scale(widget.object(), 1, 0.35f).ease(Ease::OutBack).delay(at_second);
}

void add_caption(const kit::Ui& stage, std::string_view headline, std::string_view line) {
    const auto caption = stage.box({kWell.with_alpha(0.78f), 24, kTrim, 3}).at(kit::kTop, {0, 26}).pad(40, 14).gap(4);
    caption.label(headline, 40).color(kGold);
    caption.label(line, 22);
    pop_in(caption, 0.2f);
}

// Comes in from `from` pixels to the side, walking, and then plays `clip` if it has one of that name.
void walk_in(const kit::View<kit::Figure>& figure, float from, float at_second, const char* clip) {
    // The position is an offset from the place given by at(), so the figure must be placed first
    // and the tween back to zero ends exactly there. The callback runs after this function has
    // returned, so it holds copies, and `clip` must be a literal or live as long.
    figure.object().position.x = from;
    figure->skeleton->play("walking");
    tween::move(figure.object(), {}, 1.6f).delay(at_second).then([figure, clip] {
        figure->skeleton->play(clip, true);
    });
}

void mercenaries_clip(Object& object) {
    constexpr std::array kParty = {"cast/elsha", "cast/dalf", "cast/aurora", "cast/irin", "cast/hero"};
    const kit::Ui stage = clip_stage(object, "bg/sky_1");
    // The places run from x = -370 to 290 in steps of 165, with every second figure lower. The
    // delay falls from 0.6 s for the first to 0 for the last, so the hero, larger and furthest
    // right, leads the party in. Even he starts at 290 - 960 = -670, beyond the left edge at -480.
    for (int i = 0; i < std::ssize(kParty); ++i) {
        const float side = i + 1 == std::ssize(kParty) ? 260 : 210;
        const auto figure = stage.figure(kParty[i], "p1").at(kit::kBottom, {-370.0f + 165 * i, i % 2 ? -100 : -45});
        walk_in(figure.size(side, side), -kClipSize.x, 0.15f * (std::ssize(kParty) - 1 - i), "attack");
    }
    add_caption(stage, "열두 용병이 기다립니다", "나만의 진형으로 네 갈래 길을 지켜 내세요!");
}

void dungeons_clip(Object& object) {
    constexpr std::array kPrizes = {"reward/gold", "reward/diamond", "reward/rune_random"};
    const kit::Ui stage = clip_stage(object, "bg/boss_1");
    walk_in(stage.figure("cast/hero", "p1").at(kit::kBottom, {-310, -40}).size(240, 240), -320, 0, "attack");
    walk_in(stage.figure("enemy/boss_lich").at(kit::kBottom, {270, -20}).size(380, 380), 420, 0.3f, "walk");
    for (int i = 0; i < std::ssize(kPrizes); ++i) {
        const auto prize = stage.stack().at(kit::kCenter, {-140.0f + 100 * i, i == 1 ? 10 : 60}).size(90, 90);
        prize.rays(170);
        prize.image(kPrizes[i]);
        // The prizes appear at 2.2, 2.6 and 3.0 s. The boss, the later of the two to arrive, stops
        // at 0.3 + 1.6 = 1.9 s, so nothing pops up while they still walk.
        pop_in(prize, 2.2f + 0.4f * i);
    }
    add_caption(stage, "던전의 주인에게 도전하세요", "보스와 미궁, 광산에 보물이 잠들어 있습니다!");
}

}  // namespace

void build_videos(Scene& scene) {
    auto& ads = scene.add<Scr_AdController>();
    auto& player = ads.object().add<VideoPlayer>();
    // Both placements share one player and differ only in the function that builds their clip.
    ads.m_AD_RewardVideo.player = ads.m_PlacementVideo.player = player;
    ads.m_AD_RewardVideo.clip = mercenaries_clip;
    ads.m_PlacementVideo.clip = dungeons_clip;

    // The screen belongs to the kept scene and not to the one passed in, so it does not go away
    // with the title. It stays hidden until a video needs it.
    const auto canvas = kit::canvas(scenes::kept(), "video", order::kOverlay).hidden();
    canvas->opaque = true;
    const auto theatre = canvas.box({kWell}).align(Align::Center).centered().gap(kPadding);
    player.m_Screen = theatre.box({kInk, 6, kTrim, 4}).pad(4).stack().size(kClipSize.x, kClipSize.y);
    const auto controls = theatre.row(kPadding).width(kClipSize.x);
    controls.icon("ui/video", 48);
    player.m_Countdown = controls.gauge(kTimer, 36).grow().look(kPillShape);
    controls.button("skip", "건너뛰기 (보상 없음)", kPlainButton).on_tap(player, &VideoPlayer::Skip);
    player.m_UI = canvas;
}
