/*
 * Builds the profile window and the level-up popup, each with a manager added to the scene that
 * holds the widgets and receives the taps. The profile window opens from the portrait and lists
 * the pictures in tabs. The level-up popup has no opener here: its manager gets an animation state
 * that moves the medal and fires an event halfway through.
 */
#include "frame/scenes/player_popups.h"

#include "engine/core/tween.h"
#include "frame/level_up_popup.h"
#include "frame/profile_manager.h"
#include "kit/screen.h"

void build_profile(const MainHud& hud) {
    auto& manager = hud.scene.add<Scr_ProfileManager>();
    const auto button = hud.portrait.add<Button>("profile").on_tap(manager, &Scr_ProfileManager::ActiveUI);
    // Profile() supplies the default picture as a placeholder here and in the window.
    manager.m_ProfileMain = button.image(Profile().picture());

    const auto popup = kit::popup(hud.popups, "profiles", "프로필", 1080, 640);
    manager.m_UI = popup.root;
    popup.close.on_tap(manager, &Scr_ProfileManager::UnActiveUI);
    // Turns the body into a row: the player's facts at the left, the choice of pictures at the
    // right.
    popup.body.across().gap(20);

    const auto player = popup.body.column().width(280);
    manager.m_ProfileImg = player.well().grow().centered().icon(Profile().picture(), 192);
    const auto facts = player.card();
    manager.m_Info_NickName = facts.stat_row("닉네임").literal();
    manager.m_Info_Level = facts.stat_row("레벨");
    manager.m_Info_ProfileCount = facts.stat_row("보유 프로필");
    player.main_button("ok", "확인").on_tap(manager, &Scr_ProfileManager::OkProfile);

    const auto choice = popup.body.column().grow();
    // The captions have to stay in step with Profile::kTabSizes, which sets the number of pages
    // built below.
    manager.m_Tabs = choice.tabs("tabs", {"기본", "스킨"});
    manager.m_Tabs->on_tap(manager, &Scr_ProfileManager::SwitchTap);
    for (int tab = 0; tab < std::ssize(Profile::kTabSizes); ++tab) {
        // The two layouts come out nearly equally wide: 5 tiles of 132 with gaps of 12 make 708,
        // and 7 of 95 with gaps of 7 make 707.
        const auto page = choice.scroll_grid(tab == 0 ? 5 : 7, Vec2(tab == 0 ? 132 : 95), tab == 0 ? 12 : 7);
        // Pages are added in tab order, so a page's index is that of its caption.
        manager.m_Tabs->pages.push_back(page);
        for (int index = 0; index < Profile::kTabSizes.at(tab); ++index) {
            const Profile profile{tab, index};
            const auto tile = page.tile(profile.code(), {Color::hex(0xD8D0E8), 18}).pad(5).layered();
            // The code names the tile and is also what a tap passes to ChangeProfile.
            tile.on_tap(manager, &Scr_ProfileManager::ChangeProfile, profile.code()).image(profile.picture());
            // The lock icon is stored with its profile and tile, so the manager can handle them
            // together.
            manager.m_ProfileList.push_back({profile, tile, tile.icon("ui/lock", 38).at(kit::kBottomRight, {-4, -4})});
        }
    }
}

void build_level_up_popup(const MainHud& hud) {
    constexpr float kReveal = 0.7f, kLength = 1.1f;
    auto& manager = hud.scene.add<Scr_LevelUpPopUpManager>();
    // The dimmed ground is itself the button, so the root of the popup and m_CloseButton are the
    // same object and a tap on the ground closes it.
    const auto ground = hud.notices.add<Button>("level_up").hidden().cover().look({theme::kDim.with_alpha(0.35f)});
    ground->shades = false;
    manager.m_LevelUpPopUp = ground;
    manager.m_CloseButton = ground.on_tap(manager, &Scr_LevelUpPopUpManager::ClosePanel);

    const auto column = ground.column(6).width(520).centered();
    column.object().add<kit::PopIn>();
    const auto crest = column.stack().height(230);
    crest.rays(440);
    const auto medal =
        crest.box({theme::kRaised, 80, theme::kGold, 6}).size(160, 160).at(kit::kCenter, {0, 24}).centered().gap(-10);
    medal.note("Lv");
    manager.m_LevelText = medal.label({}, 68).color(theme::kGold);
    crest.label("레벨 업!", 52).at(kit::kTop, {0, -14}).color(theme::kGold);
    const auto news = column.card().pad(24, 18);
    manager.m_LevelUpPopUpDisText = news.paragraph({}, 22);
    const auto hint = column.label("화면을 누르면 닫힙니다", theme::kSmallText);

    // The medal shrinks away with the old level, and springs back with the new.
    const auto pose = [=](float time) {
        // Runs from 0 at 0.7 s to 1 at 1.1 s; at 0.9 s it is 0.5. The clamp holds it at 0 before
        // the reveal.
        const float after = std::clamp((time - kReveal) / (kLength - kReveal), 0.0f, 1.0f);
        // Shrinking takes from 0.45 s to 0.7 s: at 0.575 s the factor is 0.5 and the scale 0.7.
        // Both branches give 0.4 at the reveal, so the medal does not jump.
        medal.object().scale =
            Vec2(time < kReveal ? blend(1.0f, 0.4f, (time - 0.45f) * 4) : 0.4f + 0.6f * eased(Ease::OutBack, after));
        // The news and the hint stay invisible until the reveal, then fade in together.
        news->alpha = hint->alpha = after;
    };
    manager.m_Ani = manager.object().add<Animator>();
    // The pose runs long after this function has returned, which is why it captures its widgets by
    // value.
    auto& state = manager.m_Ani->add_state(Scr_LevelUpPopUpManager::kAnimation, kLength, pose);
    // Fires while the medal is at its smallest, 0.4, so a change made by the handler falls between
    // the two movements.
    state.event_at(kReveal).connect(manager, &Scr_LevelUpPopUpManager::LevelUpEffect);
}
