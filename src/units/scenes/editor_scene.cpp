/*
 * Assembles the formation screen: the editor and the scene mover first, then the field, then the
 * interface over it. Widgets that the editor has to reach later are stored in its members, and
 * taps are wired straight to methods of Scr_Editor or Scr_MoveScene. A palette card carries its
 * own Scr_EditorObject for dragging and removing its piece. The guides read the tabs and the card
 * list that build_palettes fills, so they have to be built after it.
 */
#include "frame/model/save_data.h"
#include "frame/move_scene.h"
#include "kit/guide.h"
#include "kit/screen.h"
#include "units/editor.h"
#include "units/model/unit_tables.h"
#include "units/palette_button.h"
#include "units/scenes/editor_field.h"
#include "units/scenes/unit_templates.h"

namespace {

using namespace theme;
using enum PieceType;

constexpr float kPaletteHeight = 196;
constexpr float kCardWidth = 136;
// A dragged piece rides this far above the pointer, in units, so that a finger does not hide it.
constexpr float kDragLift = 0.4f;

// Keeps a label at the diamonds that the player holds.
class DiamondCount : public Component {
public:
    Ref<kit::PriceTag> tag;

private:
    // Read anew in each frame, so a change of the diamonds shows without a call from the editor.
    void OnFrame() override { tag->set_amount(SaveModel::s_Ruby_VALUE); }
};

void build_header(const kit::Builder& canvas, Scr_Editor& editor, Scr_MoveScene& to_battle) {
    const auto top = canvas.column(0).at(kit::kTop).span(1, kAuto);
    // The trim below takes the remaining 4 of kHeaderHeight.
    const auto bar = top.box({kScreen}).across().pad(kPadding, 0, 12, 0).gap(12).height(kHeaderHeight - 4);
    top.box({kTrim}).height(4);
    bar.icon("menu/formation", 48);
    bar.label("배치", kTitleText).pad(0, 0, kPadding, 0);
    // Captions and icons are paired by position, so a new tab needs an entry in both lists at the
    // same place.
    const auto maps =
        bar.tabs("maps", {"챕터", "보스", "광산", "미궁"}, {"menu/chapter", "menu/boss", "menu/mine", "menu/labyrinth"})
            .size(520, kControl);
    maps->on_tap(editor, &Scr_Editor::SettingGrid);
    editor.m_SelectDGBtnList = maps;
    bar.spacer();
    bar.danger_button("reset", "초기화").size(130, kControl).on_tap(editor, &Scr_Editor::ResetEditor);
    bar.main_button("close", "배치 완료").size(170, kControl).on_tap(to_battle, &Scr_MoveScene::MoveScene);
}

void build_hint(const kit::Builder& canvas) {
    // Floats 3 above the palette bar, so it moves with kPaletteHeight.
    const auto pill =
        canvas.box({kWell.with_alpha(0.7f), 100}).pad(kPadding, 3).at(kit::kBottom, {0, -kPaletteHeight - 3});
    pill.label("카드를 위로 끌어다 놓으세요. 적은 용병을 피해 돌아가며, 길은 하나 이상 열려 있어야 합니다.",
               kSmallText);
}

void add_info_button(const kit::Builder& card, Scr_Editor& editor, PieceType type, int kind) {
    // The wider padding points away from the corner, which makes the button larger than its icon
    // while the icon stays at the edge.
    card.icon_button("info", "ui/info", Shape{})
        .at(kit::kTopRight)
        .pad(24, 6, 6, 24)
        .on_tap(editor, type == CharType ? &Scr_Editor::CharInfoButton : &Scr_Editor::TrapInfoButton, kind);
}

// `kind` counts within its type, so a mercenary and a trap can share a number; it takes both
// values to name a piece. The card gets its picture, name and cost from them.
void build_card(const kit::Builder& palette, Scr_Editor& editor, PieceType type, int kind) {
    const auto card = palette.tile(std::to_string(kind)).width(kCardWidth).gap(2).pad(8);
    card->shades = false;
    auto& entry = card.object().add<Scr_EditorObject>(type, kind);
    // The press just sets a flag, on which the entry's OnFrame starts the drag; the click takes a
    // placed piece off the field.
    card->pressed.connect(entry, &Scr_EditorObject::press);
    card->clicked.connect(entry, &Scr_EditorObject::click);
    entry.p_Button = card;
    const Cell last = footprint_of(type, kind).offsets().back();
    // Hangs the piece's middle, not its anchor cell, above the pointer. For a single cell the last
    // offset is 0 and the lift of 0.4 remains; a last cell one step to the right moves the piece
    // half a cell to the left.
    entry.m_EditorCenterPosOffsetVec = Vec2(0, kDragLift) - Vec2(last.x(), last.y()) / 2.0f;
    entry.m_RangeCirclePrefab = range_circle_prefab;

    const auto picture = card.stack().grow();
    entry.m_Icon = picture.image(piece_icon(type, kind));
    entry.p_EntityNameText = card.label(piece_name(type, kind), 18);
    card.box({kWell, 100}).pad(0, 2).label(fmt::format("비용 {}", piece_cost(type, kind)), kSmallText).color(kGold);

    // Covers the card while its piece is on the field; the entry's OnFrame switches it.
    const auto cancel =
        card.box({kWell.with_alpha(0.35f), 14, kGood, 3}).named("Cancel").cover().pad(6).justify(Align::End);
    cancel.box({kDangerButton.fill, 100, kInk, 2}).pad(0, 3).label("배치 해제", kSmallText);
    entry.p_CancelImage = cancel.hidden();
    // Terrain cards end here. They get no lock and no info button and do not join
    // m_AllButtonEditorObjList, so m_Lock and m_LockText stay null in their entries.
    if (type == Trap_2_Type) return;

    const auto lock = card.tile("LockImg", {kWell.with_alpha(0.66f), 14}).cover().pad(6).gap(30).justify(Align::End);
    // The entry travels with the tap, so that one handler can serve the lock of any card.
    lock.on_tap(editor, &Scr_Editor::ActiveBuyUnLockPopUp, Ref<Scr_EditorObject>(entry));
    lock.icon("ui/lock", 44).at(kit::kCenter, {0, -22});
    entry.m_LockText = lock.box({kWell, 100, kTrim, 2}).pad(0, 3).label({}, kSmallText);
    entry.m_Lock = lock;
    if (type == CharType) {
        // The list is indexed by GAME_PROP, which soldier_element makes from the table's value
        // plus one; the raw column would pick the wrong picture.
        const GAME_PROP element = soldier_element(row_of(Scr_CsvReader::Read(CSVLIST::SoldierInfo), kind));
        card.icon(SaveModel::m_GamePropSprList.at(index_of(element)), 30).at(kit::kTopLeft, {5, 5}).ghost();
    }
    add_info_button(card, editor, type, kind);
    // The order of this list matters: mercenaries by kind, then traps by kind. build_guides finds
    // its cards by position.
    editor.m_AllButtonEditorObjList.push_back(entry);
}

// Makes a tab and the scroll row that it opens. Both are pushed in the same call, so a button and
// its page keep the same index. The returned view, caption and cost label let the editor update
// the palette later.
Scr_Editor::Palette build_palette(const kit::Builder& bar, kit::View<kit::Tabs> tabs, Scr_Editor& editor,
                                  bool mercenaries) {
    const auto tab = tabs.tile(mercenaries ? "mercenary_tab" : "trap_tab").across().grow();
    tab.on_tap(editor, &Scr_Editor::SwitchScollView, mercenaries);
    tab->icon = tab.icon(mercenaries ? "menu/mercenary" : "menu/trap", 52);
    const auto words = tab.column(0).grow().centered();
    tab->label = words.label(mercenaries ? "용병" : "함정", 22);
    const auto view = bar.scroll_row(8).named(mercenaries ? "mercenaries" : "traps");
    tabs->buttons.push_back(tab);
    tabs->pages.push_back(view);
    return {.view = view, .caption = tab->label, .cost = words.label()};
}

void build_palettes(const kit::Builder& canvas, Scr_Editor& editor) {
    const auto bar =
        canvas.box({kScreen}).across().at(kit::kBottom).span(1, kAuto).height(kPaletteHeight).pad(kGap, 7, 0, 2);
    bar.box({kTrim}).at(kit::kTop).span(1, kAuto).height(3);
    const auto tabs = bar.add<kit::Tabs>().down().gap(8).pad(0, 5, 0, 10).width(176);
    editor.m_PaletteTabs = tabs;
    // The mercenary tab must come first, since the tutorial takes the last button for the trap
    // tab.
    editor.m_ScrollViewChar = build_palette(bar, tabs, editor, true);
    editor.m_ScrollViewTrap = build_palette(bar, tabs, editor, false);

    const kit::Ui mercenaries(*editor.m_ScrollViewChar.view), traps(*editor.m_ScrollViewTrap.view);
    for (int kind = 0; kind < kind_count(CharType); ++kind) build_card(mercenaries, editor, CharType, kind);
    for (int kind = 0; kind < kind_count(Trap_1_Type); ++kind) build_card(traps, editor, Trap_1_Type, kind);
    // Terrain shares the trap page, in a row of its own behind the traps.
    const auto terrain = traps.row(8).named("terrain");
    for (int kind = 0; kind < kind_count(Trap_2_Type); ++kind) build_card(terrain, editor, Trap_2_Type, kind);
}

// One popup serves the cards that can be locked. Picture, name and price start empty, and the
// editor holds references to them so that it can fill them for the chosen card.
void build_unlock_popup(const kit::Builder& canvas, Scr_Editor& editor) {
    const auto popup = kit::popup(canvas, "unlock", "미리 해금하기", 480);
    popup.close.on_tap(editor, &Scr_Editor::UnActiveBuyUnLockPopUp);
    editor.m_BuyUnLockPopUp = popup.root;
    const auto showcase = popup.body.well().align(Align::Center).pad(kPadding);
    editor.m_BuyUnLock_TargetImg = showcase.icon({}, 128);
    editor.m_BuyUnLock_NameText = showcase.heading();
    popup.body.paragraph("다이아를 내면 레벨에 상관없이\n지금 바로 배치할 수 있습니다.");
    const auto purse = popup.body.row().centered();
    purse.note("보유");
    purse.object().add<DiamondCount>().tag = purse.price_tag("reward/diamond").width(170);
    // What is kept is the button's label, for the price, and not the button.
    editor.m_BuyUnLock_BuyBtnAssetText =
        popup.body.price_button("buy", "reward/diamond").on_tap(editor, &Scr_Editor::BuyToUnLock)->label;
}

// Builds the three tutorial steps: drag a mercenary onto the field, open the trap tab, drag a
// trap.
void build_guides(const kit::Builder& canvas, Scr_Editor& editor, Scr_MoveScene& to_battle) {
    const auto drag_guide = [&](std::string name, std::string_view text, int entry, kit::Ui goal) {
        const auto guide =
            kit::guide(canvas, std::move(name), text, editor.m_AllButtonEditorObjList.at(entry)->p_Button);
        // The goal is added to the lit widgets as well as being the end of the drag, so card and
        // target cell are both pointed out.
        guide->lit.push_back(goal);
        guide->drag_to = goal;
        return guide;
    };
    // Mercenaries lead the card list in order of kind, so the index of a CHAR_NAME is also the
    // position of its card.
    const auto place =
        drag_guide("place_guide",
                   "적은 오른쪽에서 네 갈래 길로 몰려와요.\n<color=#C9501E>버일러</color>의 카드를 위로 끌어서\n"
                   "빛나는 칸에 놓아 주세요!",
                   index_of(CHAR_NAME::Adolph), cell_spot(canvas, "mercenary_spot", {1, 2}));
    const auto open =
        kit::guide(canvas, "trap_tab_guide",
                   "잘했어요! 용병이 길을 막으면 적은 돌아가요.\n이번에는 <color=#C9501E>함정</color>을 눌러 볼까요?",
                   editor.m_PaletteTabs->buttons.back());
    // Position kMercenaryCount holds the first trap, kind 0. The spot uses that trap's footprint,
    // so a change of card needs a change of footprint too.
    const auto traps =
        drag_guide("trap_guide", "함정은 길을 막지 않고, 밟은 적을 괴롭혀요.\n하나 끌어다 놓고 전투를 시작해 봐요!",
                   kMercenaryCount, cell_spot(canvas, "trap_spot", {1, 4}, footprint_of(Trap_1_Type, 0)));
    // One tap does two things; the handler that completes the tutorial is connected before the one
    // that leaves the scene.
    editor.m_TutorialFinishButton = traps->add_button("finish", "전투 시작")
                                        .on_tap(editor, &Scr_Editor::Tutorial_Scene03Complete)
                                        .on_tap(to_battle, &Scr_MoveScene::MoveScene);
    // Listed in the order of play.
    editor.m_TutorialPanelList = {place, open, traps};
}

void build_editor(Scene& scene) {
    auto& editor = scene.add<Scr_Editor>();
    editor.m_GridPrefab = editor_cell_prefab();
    editor.m_PiecePrefab = piece_prefab;
    auto& to_battle = scene.add<Scr_MoveScene>(Scene_Name::Scene_Main);
    build_editor_field(scene);

    const auto canvas = kit::canvas(scene, "editor", order::kHud);
    build_header(canvas, editor, to_battle);
    build_hint(canvas);
    build_palettes(canvas, editor);
    build_unlock_popup(canvas, editor);
    build_guides(canvas, editor, to_battle);
}

// Ties the builder to the scene's name; nothing else here calls build_editor.
const SceneEntry kEntry{"Scene_Editor", build_editor};

}  // namespace
