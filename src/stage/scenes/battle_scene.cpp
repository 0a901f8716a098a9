/*
 * Assembles the battle in code. build_battle adds the components first, then passes them to
 * helpers that create objects and store references to them in GameManager and StageHud. Those
 * fields are what the stage controller spawns from and what the HUD writes to and animates. Both
 * components must therefore exist before the helpers run.
 */
#include "stage/scenes/battle_scene.h"

#include "frame/font_manager.h"
#include "frame/scenes/main_scene.h"
#include "kit/screen.h"
#include "stage/battle_camera.h"
#include "stage/game_manager.h"
#include "stage/hero_logic.h"
#include "stage/scenes/battle_popups.h"
#include "stage/scenes/enemy_templates.h"
#include "stage/stage_hud.h"
#include "stage/studio.h"
#include "stage/templates.h"
#include "units/scenes/unit_templates.h"

namespace {

using namespace theme;

// Every enemy's range must reach from the goal column to here, or that enemy never attacks.
constexpr Vec3 kHeroPoint{-2.7f, 2.25f, 0};
constexpr float kEntranceX = 14.2f;  // just out of sight

void add_grid(Object& parent) {
    // The first cell is centred on the origin, so the middle of the field is half the extent less
    // half a cell. The backing lies at depth 1, behind the tiles at 0, because a smaller z is
    // nearer.
    constexpr Vec2 kExtent = Vec2(kGridColumns, kGridRows) * kCellSize;
    parent.add_child("", {(kExtent - kCellSize) / 2.0f, 1})
        .add<ShapeSprite>(Shape{Color::hex(0x4A2A14, 0.18f), 18}, kExtent + 0.18f, draw_order::kGrid);
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            const Cell cell{row, column};
            // An even sum of row and column gives the denser tile: (0, 0) and (1, 1) get 0.42, (0,
            // 1) gets 0.3.
            const Shape tile{kCard.with_alpha((row + column) % 2 == 0 ? 0.42f : 0.3f), 11};
            parent.add_child("", {cell.x(), cell.y(), 0})
                .add<ShapeSprite>(tile, Vec2(kCellSize - 0.08f), draw_order::kGrid);
        }
    }
}

void build_world(Scene& scene, GameManager& manager, StageHud& stage_hud) {
    // Scr_Camera sits on the rig and the nod moves its child, so the nod adds to the rig's
    // position instead of overwriting it.
    Object& rig = scene.add_object("camera");
    Object& lens = rig.add_child();
    auto& camera = lens.add<Camera>();
    rig.add<Scr_Camera>(camera);
    manager.m_CamList = {camera};

    constexpr float kNodSeconds = 0.45f;
    stage_hud.m_CamAni = lens.add<Animator>();
    // At 0.225 seconds ping_pong receives 1, the top of the nod; at 0.45 it receives 2 and is back
    // at 0.
    stage_hud.m_CamAni->add_state("nod", kNodSeconds, [&lens](float time) {
        lens.position.y = 0.07f * eased(Ease::InOut, ping_pong(2 * time / kNodSeconds));
    });

    Object& scenery = scene.add_object("scenery", {Scr_Camera::kCentre, 0});
    scenery.scale = Vec2(1.01f);  // so that the nod shows no edge on a 4:3 screen
    manager.m_BackGround = scenery.add<Sprite>(Picture(), draw_order::kBackground);
    add_grid(scene.add_object("grid"));

    manager.m_HeroSpawnPoint = kHeroPoint;
    for (int row = 0; row < kGridRows; ++row) manager.m_EnemyRootSpawnPointArrary[row] = {kEntranceX, Cell{row}.y(), 0};
    manager.m_HeroPrefab = hero_prefab();
    // Pieces and enemies are stored as functions, called with a type and a kind to get a prefab;
    // the hero, the summoned enemy and the shadow are finished prefabs.
    manager.m_PiecePrefab = piece_prefab;
    manager.m_EnemyPrefab = enemy_prefab;
    manager.m_SummonPrefab = summoned_enemy_prefab();
    manager.m_Shadow = shadow_prefab(0.75f);
}

void build_stage_panel(const kit::Ui& panel, StageHud& stage_hud) {
    const auto title = panel.row();
    stage_hud.m_StageTypeText = title.label({}, 22).left().grow();
    stage_hud.m_EnemyCountText = title.label().color(kTimer);
    stage_hud.m_Timer = panel.gauge(kTimer, 26);
}

// What lies over the field but under the controls, and takes no taps.
void build_overlay(Scene& scene, StageHud& stage_hud) {
    const auto overlay = kit::canvas(scene, "battle", order::kHud - 1).ghost();
    const auto darkness = overlay.box({colors::kBlack}).cover().hidden();
    stage_hud.m_BlackOutImage = darkness;
    stage_hud.m_FailText = darkness.label({}, 40).color(kGold).at(kit::kCenter);

    constexpr float kBannerSeconds = 1.6f, kSlideSeconds = 0.25f;
    const auto banner = overlay.box({kWell.with_alpha(0.85f), 40, kTrim, 3}).at(kit::kCenter, {0, -130}).pad(56, 14);
    stage_hud.m_BannerText = banner.hidden().label({}, 36).color(kGold);
    stage_hud.m_StageAni = overlay.object().add<Animator>();
    stage_hud.m_StageAni->add_state("announce", kBannerSeconds, [banner](float time) {
        // At 0 seconds in is 0 and out is 1, so x is 160. From 0.25 to 1.35 both are 1 and the
        // banner rests at 0. At 1.6 out is 0, so x is -160 and the banner is hidden.
        const float in = std::min(time / kSlideSeconds, 1.0f),
                    out = std::min((kBannerSeconds - time) / kSlideSeconds, 1.0f);
        banner->set_shown(out > 0);
        banner->alpha = std::min(in, out);
        banner.object().position.x = 160 * (eased(Ease::Out, out) - eased(Ease::Out, in));
    });

    const auto message = overlay.box(kPillShape).at(kit::kTop, {0, 138}).across().pad(12, 6, 22, 6).hidden();
    message.object().add<kit::PopIn>();
    message.icon("ui/gift", 30);
    stage_hud.m_ItemDropMassage = message;
    stage_hud.m_ItemDropMassageText = message.label();
}

}  // namespace

void build_battle(const MainHud& hud) {
    Scene& scene = hud.scene;
    scene.add<Scr_FontManager>();
    scene.add<Scr_Logic>();
    // The slots are built at once because the lobbies ask this manager for cameras while their own
    // views are being built.
    scene.add<Scr_StudioManager>().BuildSlots();
    auto& stage_hud = scene.add<StageHud>();
    auto& manager = scene.add<GameManager>();
    manager.m_Hud = stage_hud;

    build_world(scene, manager, stage_hud);
    build_stage_panel(hud.stage_panel, stage_hud);
    build_overlay(scene, stage_hud);
    build_speed_control(hud);
    build_battle_notices(hud, stage_hud);
}
