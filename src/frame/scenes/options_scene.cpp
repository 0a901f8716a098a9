/*
 * Builds the options scene: sound, display and account sections, and a separate canvas for power
 * saving. One Scr_Option receives the changes and taps, and holds the sliders, toggles and labels
 * that it has to update. The sections are filled by helper functions that get the panel to build
 * in, while the power-saving canvas is made directly in the scene and starts hidden.
 */
#include "frame/options.h"
#include "kit/screen.h"

namespace {

// Returns the panel and not the heading row, so the caller's widgets are added below the title.
kit::Ui section(const kit::Builder& parent, Picture icon, std::string_view title) {
    const auto panel = parent.panel();
    const auto head = panel.row();
    head.icon(icon, 36);
    head.heading(title);
    return panel;
}

void build_sound(Scr_Option& options, kit::Ui panel) {
    // Builds one row and returns its two controls in the order slider, toggle. The name is a
    // prefix: music gives music_volume and music_mute.
    const auto channel = [&](const std::string& name, Picture icon, std::string_view caption, auto volume, auto mute) {
        const auto row = panel.well().across().grow().pad(theme::kPadding, 6);
        row.icon(icon, 44);
        row.label(caption).left().width(84);
        // Braces evaluate their elements from left to right, so the slider joins the row before
        // the toggle. With parentheses that order would not be guaranteed.
        return std::pair<Ref<Slider>, Ref<Toggle>>{row.slider(name + "_volume").grow().on_change(options, volume),
                                                   row.toggle(name + "_mute", "음소거").on_change(options, mute)};
    };
    // Assigns both controls of the returned pair to the members in one step; the order in the tie
    // must match the order in the pair.
    std::tie(options.m_BgmSlider, options.m_BgmMuteToggle) =
        channel("music", "ui/music", "배경음", &Scr_Option::BgmValue, &Scr_Option::BgmMute);
    std::tie(options.m_EfmSlider, options.m_EfmMuteToggle) =
        channel("effects", "ui/speaker", "효과음", &Scr_Option::EfmValue, &Scr_Option::EfmMute);
}

void build_display(Scr_Option& options, kit::Ui panel) {
    const auto grid = panel.grid(2).grow().justify(Align::Stretch);
    // Puts the toggle in a frame of its own in the grid but returns the toggle, which is what the
    // options keep.
    const auto toggle = [&](std::string name, std::string_view caption, auto handler) {
        return grid.well()
            .centered()
            .pad(theme::kPadding, 0)
            .toggle(std::move(name), caption)
            .on_change(options, handler);
    };
    options.m_EnemyInfoToggle = toggle("enemy_info", "적 능력치 표시", &Scr_Option::EnemyInfoToggle);
    options.m_CharInfoToggle = toggle("unit_info", "아군 능력치 표시", &Scr_Option::CharInfoToggle);
    options.m_DamageFontToggle = toggle("damage", "대미지 숫자 표시", &Scr_Option::DamageInfoToggle);
    options.m_ChatBoxOffToggle = toggle("chat_off", "채팅창 끄기", &Scr_Option::ChatBoxOffToggle);
}

void build_account(Scr_Option& options, kit::Ui panel) {
    panel.figure("cast/hero", "p1").grow();
    // Starts empty; the options hold the label to write the nickname.
    options.m_NickNameText = panel.card().label({}, theme::kLargeText).literal();
    panel.price_button("power_saving", "ui/battery", "절전 모드").on_tap(options, &Scr_Option::SaveScreenMode);
    panel.price_button("forum", "ui/link", "공식 카페", theme::kOtherButton)
        .on_tap(options, &Scr_Option::CafeLinkButton);
    const auto leave = panel.row();
    options.m_ServerLogOutBtn =
        leave.button("log_out", "로그아웃", theme::kPlainButton).grow().on_tap(options, &Scr_Option::LogOutButton);
    leave.danger_button("quit", "게임 종료").grow().on_tap(options, &Scr_Option::GameQuit);
}

// Prepares the screen in advance, hidden, so SaveScreenMode can work with widgets that already
// exist.
void build_power_saving(Scr_Option& options, Scene& scene) {
    const auto canvas = kit::canvas(scene, "power_saving", theme::order::kScreen).hidden();
    canvas->opaque = true;
    options.m_SaveScreenImage = canvas;
    const auto column = canvas.column(14).width(680).centered();
    auto& texts = options.m_RecordTextList;
    // The slots are picked by constants of Scr_Option, so the rows can be reordered on screen
    // without changing which figure goes where. A new constant needs a label here as well.
    texts[Scr_Option::Time] = column.label({}, 76).color(theme::kMuted);
    const auto record = column.well().gap(0);
    texts[Scr_Option::Progress] = record.stat_row("진행 중", "menu/chapter");
    texts[Scr_Option::Kills] = record.stat_row("처치한 적", "ui/skull");
    texts[Scr_Option::Gold] = record.stat_row("골드", "reward/gold");
    texts[Scr_Option::Iron] = record.stat_row("철광석", "reward/iron");
    texts[Scr_Option::RunePieces] = record.stat_row("룬의 파편", "reward/rune_piece");
    texts[Scr_Option::Whetstones] = record.stat_row("숫돌", "reward/stone");
    options.m_TimerText = column.label();
    // A gauge serves as the slider for leaving: it starts at 0 with the instruction written on it,
    // and its bar is handed to the options.
    const auto slide = column.gauge(theme::kTimer, 64);
    slide->set(0, "오른쪽으로 길게 밀어서 돌아가기");
    slide.icon("ui/arrow_right", 40).at(kit::kLeft, {16, 0});
    options.m_SwichScreenImage = slide->bar;
    // Made last, as a black cover beside the column on the same canvas; the options hold it apart
    // from the canvas itself.
    options.m_HighSaveScreenImage = canvas.blocker().look({colors::kBlack});
}

void build_options(Scene& scene) {
    auto& options = scene.add<Scr_Option>();
    const auto screen = kit::screen(scene, "설정", "menu/options");
    // Closing goes through the options' own method, unlike a bare call to close the scene.
    screen.close.on_tap(options, &Scr_Option::Close);
    const auto settings = screen.body.column(theme::kPadding).grow();
    build_sound(options, section(settings, "ui/speaker", "소리").grow());
    build_display(options, section(settings, "menu/stage_info", "화면").grow());
    build_account(options, section(screen.body, "menu/profile", "계정").width(420));
    build_power_saving(options, scene);
}

const SceneEntry kEntry{"Scene_Option", build_options};

}  // namespace
