/*
 * Builds the lobbies of the three dungeons and registers them by scene name. Each builder adds its
 * own controller, lets build_lobby lay out the shared frame, then fills the frame's empty places
 * with what is special to that dungeon. The builders mostly create empty labels and images and
 * hand them to the controller, which owns the texts. Enemies are seen through camera slots of the
 * battle's studio, so Scr_StudioManager must exist before a lobby is built.
 */
#include "engine/physics/collider.h"
#include "frame/data.h"
#include "frame/move_scene.h"
#include "frame/scenes/asset_bar_view.h"
#include "stage/entity.h"
#include "stage/game_manager.h"
#include "stage/layers.h"
#include "stage/lobby.h"
#include "stage/scenes/battle_popups.h"
#include "stage/studio.h"
#include "units/editor_cell.h"
#include "units/scenes/editor_field.h"
#include "units/scenes/unit_templates.h"

namespace {

using namespace theme;

// A dungeon's stored formation and roads, with every piece standing still.
void InitEditorStudio(Object& studio, STAGE_TYPE dungeon) {
    const int map = map_kind_of(dungeon);
    const bool laid_out = GameManager::has_roads();
    std::array<Road, kGridRows> roads;
    // Without stored roads the array keeps its default, empty roads; the cells are still made, so
    // the player sees a bare grid.
    if (laid_out) std::ranges::transform(Scr_Data::s_EditorRoot_VALUE[map], roads.begin(), parse_road);
    for (int index = 0; index < kGridRows * kGridColumns; ++index) {
        // The index runs along a row before it moves to the next, so the quotient is the row and
        // the remainder the column.
        const Cell place{index / kGridColumns, index % kGridColumns};
        auto& cell = studio.add_child(editor_cell_prefab(), {place.x(), place.y(), 0}).get<Scr_Grid>();
        cell.m_GridInfo = place;
        // Every cell is given all the roads, because several roads may need to be drawn on the
        // same cell.
        for (int road = 0; road < kGridRows; ++road) cell.show_road(road, roads[road]);
    }
    if (!laid_out) return;

    for (const auto& [type, kind, anchor] : parse_formation(Scr_Data::s_EditorGridInfo_VALUE[map])) {
        const Object& piece =
            studio.add_child(piece_prefab(type, kind), {anchor.x(), anchor.y(), depth_at(anchor.y())});
        // The same prefab serves in battle, so its logic and its colliders are both switched off;
        // otherwise the preview's pieces would act and be found by physics.
        piece.get<Scr_Entity>().set_enabled(false);
        for (const auto& collider : piece.find_all<Collider>()) collider->set_enabled(false);
    }
}

// A slot is shared by number: two views of the same slot show the same picture. The studio's
// instance must already be there, as it is used without a check.
kit::View<CameraView> film(const kit::Builder& parent, int slot) {
    const auto view = parent.add<CameraView>();
    view->camera = Scr_StudioManager::S->camera(slot);
    return view;
}

// Both the button and the popup's root close the panel, so a tap on the root itself works as well
// as one on the button.
void close_on_tap(const kit::Popup& popup, DungeonLobby& lobby) {
    popup.close.on_tap(lobby, &DungeonLobby::ClosePanel, popup.root);
    popup.root.on_tap(lobby, &DungeonLobby::ClosePanel, popup.root);
}

// What build_lobby returns for the individual lobby to add to; whatever all lobbies share is
// already in place.
struct LobbyFrame {
    kit::Screen screen;
    kit::Ui headline;  // a row that begins with the title
    kit::Ui stage;     // a stack over the dungeon's scenery
    kit::Ui left;      // the column of both
};

void add_facts(const kit::Ui& row, DungeonLobby& lobby) {
    const auto stats = row.card().grow();
    lobby.m_AttackText = stats.stat_row("공격력", "stat/attack");
    lobby.m_DefenceText = stats.stat_row("방어력", "stat/defence");
    lobby.m_HitPointsText = stats.stat_row("체력", "stat/hp");

    const auto element = row.tile("element", kPlainButton).width(112).centered().gap(2);
    // The popup this opens is created later in build_lobby. That is fine because the handler reads
    // the lobby's field at the tap, not now.
    lobby.m_PropImage = element.on_tap(lobby, &DungeonLobby::PropInfoPopUp).icon({}, 68);
    element.label("속성");

    const auto prize = row.well().across().width(250).pad(12);
    const auto icon = prize.icon({}, 84);
    const auto words = prize.column(0).grow().centered();
    words.note("클리어 보상");
    // Braces evaluate from left to right, so the label is added to the column before the heading
    // and stands in that order.
    lobby.m_Reward = {icon, words.label(), words.heading()};
}

void add_formation(const kit::Ui& column, Scene& scene, STAGE_TYPE dungeon) {
    const auto formation = column.well().across().grow();
    const auto preview = formation.add<WorldView>("preview").grow();
    // The two corners of the visible part of the world. The top gets more room than the bottom,
    // 1.4 against 0.9, as pieces rise above the cell they stand on.
    preview->shown = {Vec2(Cell{0, kGoalColumn}.x(), -0.9f),
                      Vec2(Cell{0, kGridColumns - 1}.x() + 0.9f, Cell{kGridRows - 1, 0}.y() + 1.4f)};
    InitEditorStudio(preview.object().add_child("studio"), dungeon);
    // The editor is opened with the same map number that InitEditorStudio reads from, so the
    // player edits the formation shown here.
    auto& mover = scene.add<Scr_MoveScene>(Scene_Name::Scene_Editor);
    formation.menu_button("formation", "menu/formation", "배치")
        .look(kOtherButton)
        .size(104, 112)
        .on_tap(mover, &Scr_MoveScene::GoEditor, map_kind_of(dungeon));
}

// Not called for the mine, whose m_TicketCountText and m_TicketBuyPopUp therefore stay unset by
// this code.
void add_ticket_shop(const kit::Screen& screen, const kit::Ui& row, DungeonLobby& lobby) {
    const auto count = row.column(0).width(88).centered();
    count.note("입장권");
    lobby.m_TicketCountText = count.heading();
    row.icon_button("buy_ticket", "ui/plus", kGoodButton).on_tap(lobby, &DungeonLobby::TicketBuyPopUp);

    const auto shop = kit::dialog(screen.root, "ticket", "입장권 구매", "다이아로 입장권 한 장을 구매하시겠습니까?");
    lobby.m_TicketBuyPopUp = shop.root;
    shop.buttons.button("cancel", "취소", kPlainButton).grow().on_tap(lobby, &DungeonLobby::ClosePanel, shop.root);
    shop.buttons.price_button("buy", "reward/diamond", std::to_string(kTicketPrice))
        .grow()
        .on_tap(lobby, &DungeonLobby::TicketBuy);
}

// Reads lobby.m_Dungeon for the formation, the ticket shop and unloading, so the controller must
// know its dungeon before this call. Title, scenery and gauge are left blank for the controller to
// fill.
LobbyFrame build_lobby(Scene& scene, DungeonLobby& lobby, std::string_view title, Picture icon) {
    const auto screen = kit::screen(scene, title, icon);
    build_asset_bar(screen.header);
    screen.close.on_tap(lobby, &DungeonLobby::Leave);
    close_by_unloading(screen, lobby_of(lobby.m_Dungeon));

    // The two panels share the width 2 to 3, leaving the larger part for the facts and the
    // formation.
    const auto left = screen.body.panel().grow(2);
    const auto headline = left.row();
    lobby.m_Title = headline.label({}, 34).color(kGold).grow();
    const auto stage = left.stack().grow();
    // Keeps the scenery and the enemies within the stage's frame.
    stage->clips = true;
    lobby.m_Scenery = stage.backdrop({});

    const auto right = screen.body.panel().grow(3);
    add_facts(right.row(), lobby);
    add_formation(right, scene, lobby.m_Dungeon);
    const auto entry = right.row();
    entry.icon("ui/skull", 40);
    lobby.m_EnemyKillCount = entry.gauge(kTimer, 40).grow();
    if (lobby.m_Dungeon != STAGE_TYPE::MATERIAL) add_ticket_shop(screen, entry, lobby);
    entry.main_button("enter", "입장").size(190, 72).on_tap(lobby, &DungeonLobby::GoDungeon);

    const auto elements = kit::popup(screen.root, "elements", "속성", 600);
    explain_elements(elements.body);
    lobby.m_PropInfo = elements.root;
    close_on_tap(elements, lobby);
    return {screen, headline, stage, left};
}

// One enemy on the scenery, over its name.
Ref<Text> add_portrait(const kit::Ui& stage) {
    const auto portrait = stage.column(0).pad(kGap, 56, kGap, kGap);
    film(portrait, 0).grow();
    return portrait.box(kPillShape).label({}, kLargeText);
}

// The popup starts without a title or text; the returned references let the lobby write them for
// whichever enemy is shown. The slot has to be the one in which the lobby places that enemy.
EnemyDetails add_details(const kit::Screen& screen, DungeonLobby& lobby, int slot) {
    const auto popup = kit::popup(screen.root, "details", {}, 720);
    close_on_tap(popup, lobby);
    const auto row = popup.body.row(kPadding);
    film(row.raised().layered().size(280, 280), slot);
    const auto words = row.column().grow();
    return {popup.root, popup.title, words.well().label(), words.card().grow().centered().pad(kPadding).paragraph()};
}

// A template because TestButton is taken from the concrete lobby class. The argument is the step,
// -1 for down and 1 for up.
template <class Lobby>
void add_floor_shortcuts(const kit::Ui& headline, Lobby& lobby) {
    lobby.m_TestObjectList = {headline.icon_button("floor_down", "ui/minus").on_tap(lobby, &Lobby::TestButton, -1),
                              headline.icon_button("floor_up", "ui/plus").on_tap(lobby, &Lobby::TestButton, 1)};
}

void build_boss_lobby(Scene& scene) {
    auto& lobby = scene.add<Scene_Boss>();
    const LobbyFrame frame = build_lobby(scene, lobby, "보스 던전", "menu/boss");
    lobby.m_NameText = add_portrait(frame.stage);
    frame.left.price_button("about", "ui/info", "보스 정보", kOtherButton).on_tap(lobby, &Scene_Boss::BossInfoButton);
    lobby.m_InfoPopUp = add_details(frame.screen, lobby, Scene_Boss::kDetailSlot);
    add_floor_shortcuts(frame.headline, lobby);
}

void build_labyrinth_lobby(Scene& scene) {
    auto& lobby = scene.add<Scene_Labyrinth>();
    const LobbyFrame frame = build_lobby(scene, lobby, "미궁", "menu/labyrinth");
    const auto troops = frame.stage.column().pad(kGap).centered();
    const std::array rows = {troops.row().centered(), troops.row().centered()};
    // The troop number is at once the tile, the camera slot, the button's argument and the index
    // into both text lists, so these must keep the same order.
    for (int troop = 0; troop < kLabyrinthKindCount; ++troop) {
        // Three tiles to a row: troops 0 to 2 go to the first, 3 to 5 to the second. More than six
        // kinds would need another entry in rows.
        const auto tile = rows[troop / 3].tile(fmt::format("troop{}", troop), kPlainButton).size(140, 196);
        film(tile.on_tap(lobby, &Scene_Labyrinth::MonsterInfoButton, troop), troop).grow();
        const auto caption = tile.box(kPillShape).across().gap(4).pad(12, 4);
        lobby.m_MonTypeTextList[troop] = caption.label().left().grow();
        caption.note("×");
        lobby.m_MonCounTextList[troop] = caption.label().color(kGold);
    }
    const auto footer = frame.left.row();
    footer.note("적을 누르면 기술을 볼 수 있습니다.").left().grow();
    lobby.m_ExtraDetail = footer.price_tag("stat/evasion")->label;
    lobby.m_MonInfoPanel = add_details(frame.screen, lobby, Scene_Labyrinth::kDetailSlot);
    add_floor_shortcuts(frame.headline, lobby);
}

void build_mine_lobby(Scene& scene) {
    auto& lobby = scene.add<Scene_Material>();
    const LobbyFrame frame = build_lobby(scene, lobby, "광산", "menu/mine");
    lobby.m_NameText = add_portrait(frame.stage);
    std::vector<std::string> difficulties;
    // The tabs follow the order in which members_of yields the difficulties, and SetDifficulty is
    // told of the taps, so both must agree on that order.
    for (const Difficulty difficulty : members_of<Difficulty, 3>())
        difficulties.emplace_back(difficulty_name(difficulty));
    lobby.DifficultyButton = frame.left.tabs("difficulty", difficulties);
    lobby.DifficultyButton->on_tap(lobby, &Scene_Material::SetDifficulty);
    lobby.m_TestObjectList = {
        frame.headline.icon_button("next_mine", "ui/arrow_right").on_tap(lobby, &Scene_Material::TestButton)};
}

// These are constructed during static initialisation, before any scene is built, and pair a
// scene's name with its builder.
const SceneEntry kBossEntry{"Scene_Boss", build_boss_lobby};
const SceneEntry kLabyrinthEntry{"Scene_Labyrinth", build_labyrinth_lobby};
const SceneEntry kMineEntry{"Scene_Material", build_mine_lobby};

}  // namespace
