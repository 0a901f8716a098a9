// The first scene. It also brings the services that last for the whole run.
#include "engine/core/tween.h"
#include "frame/data.h"
#include "frame/scenes/services.h"
#include "frame/sound.h"
#include "kit/screen.h"
#include "online/scenes/title_popups.h"
#include "online/scenes/videos.h"
#include "online/server_manager.h"
#include "online/usage.h"
#include "stage/time_manager.h"

namespace {

using namespace theme;
using Server = Scr_ServerManager;

struct Extra {
    const char* model;
    const char* skin;
    Vec2 feet;  // from the bottom centre of the screen
    float side;
};

// Back to front: the party on the left, and what is coming for it on the right.
constexpr Extra kExtras[] = {
    {"cast/elly", "p1", {-300, -165}, 135},      {"cast/adolph", "p1", {-545, -125}, 175},
    {"cast/floria", "p1", {-425, -140}, 150},    {"cast/adel", "p1", {-500, -12}, 195},
    {"cast/hero", "p1", {-340, -8}, 240},        {"enemy/boss_minotaur", "", {490, -85}, 300},
    {"enemy/sky_chick", "", {310, -160}, 115},   {"enemy/mushroom_button", "", {530, -8}, 150},
    {"enemy/harbour_crab", "", {345, -14}, 165},
};

void build_scenery(const kit::Builder& canvas) {
    canvas.backdrop("bg/title");
    for (const Extra& extra : kExtras) {
        const auto figure =
            canvas.figure(extra.model, extra.skin).at(kit::kBottom, extra.feet).size(extra.side, extra.side);
        figure->skeleton->speed = 0.6f + extra.side / 500;  // out of step with each other
    }
    const auto logo = canvas.image("title/logo").size(600, 244).pin({0.5f, 0.19f}, kit::kCenter);
    tween::move(logo.object(), {0, -8, 0}, 1.8f).ease(Ease::InOut).loop(Tween::kForever);
}

void build_start_panel(const kit::Builder& canvas, Server& server) {
    const auto panel = canvas.add<Button>("start").cover().hidden().on_tap(server, &Server::CreateNickNameCheck);
    panel->shades = false;
    const auto prompt = panel.box({kWell.with_alpha(0.8f), 100, kTrim, 3}).at(kit::kBottom, {0, -84}).pad(44, 18);
    prompt.label("화면을 눌러 시작", kTitleText).color(kGold);
    tween::scale(prompt.object(), 1.05f, 0.7f).ease(Ease::InOut).loop(Tween::kForever);
    server.m_GoTouchPanel = panel;
    server.m_NoTouchPanel = canvas.add<Image>().cover();
}

void build_login_buttons(const kit::Builder& canvas, Server& server) {
    using Platform = Server::LOGIN_PLATFORM;
    const auto bottom = canvas.column().at(kit::kBottom, {0, -44}).width(380);
    const auto add = [&](const char* name, Picture icon, std::string_view text, const Shape& shape) {
        return bottom.price_button(name, icon, text, shape).height(72).on_tap([] {
            Scr_Sound::PlayEfm(EFM::ButtonSound);
        });
    };
    const auto asks_consent = [&](const kit::View<Button>& button, Platform platform) {
        return button.on_tap(server, &Server::ActiveAgreePopUp, index_of(platform));
    };
    server.m_LoginBtnList = {
        add("guest", "menu/profile", "게스트 (저장 안 됨)", kPlainButton).on_tap(server, &Server::GuestLogin),
        asks_consent(add("device_login", "menu/hero", "이 기기로 바로 시작", kMainButton), Platform::MK),
        asks_consent(add("account_login", "ui/lock", "계정으로 로그인", kOtherButton), Platform::SO),
        asks_consent(add("other_login", "ui/link", "다른 방법으로 로그인", kPlainButton), Platform::AP),
    };
    server.m_LoginBtnListObj = bottom.named("login");
}

// Small, and where the main screen has only scenery: above the chat line, beside the menu. The screens and the
// main screen's popups lie over it. The game goes on, and the server's answer, or the next upload that goes
// through, takes it away.
void build_cloud_save_trouble(Server& server) {
    const auto canvas = kit::canvas(scenes::kept(), "cloud_save_trouble", order::kHud + 1).ghost().hidden();
    const auto note = canvas.box({kWell.with_alpha(0.88f), 14, kBad, 2}).pad(10, 6);
    note.at(kit::kBottomLeft, {kGap + 86, -kMenuBarHeight - kControl - 2 * kGap});
    server.m_CloudSaveTroubleText = note.label("클라우드 저장에 실패했습니다.\n다시 시도하는 중…", kSmallText).left();
    server.m_CloudSaveTrouble = canvas;
}

void build_title(Scene& scene) {
    build_frame_services(scene);
    auto& server = scene.add<Server>();
    scene.add<Scr_TimeManager>();
    scene.add<Scr_AppServices>();
    build_videos(scene);

    const auto canvas = kit::canvas(scene, "title", order::kHud);
    canvas->opaque = true;
    build_scenery(canvas);
    server.m_VersionText = canvas.label({}, 18).at(kit::kTopRight, {-kPadding, 12});
    build_start_panel(canvas, server);
    build_login_buttons(canvas, server);
    const auto failure = canvas.box({kWell.with_alpha(0.92f), 18, kBad, 3}).at(kit::kCenter, {0, 10}).pad(28, kPadding);
    server.m_FailurePanel = failure.ghost().hidden();
    server.m_FailureText = failure.label({}, 22);
    build_title_popups(canvas, server);
    build_cloud_save_trouble(server);
}

const SceneEntry kEntry{"Scene_Title", build_title};

}  // namespace
