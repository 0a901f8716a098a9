/*
 * Keeps the pieces of one formation on a grid of cells, along with what they cost and the roads
 * they leave open. Pieces ask the IsDrop methods whether they may land, and SaveGrid writes those
 * that have landed to the save model. Each search for roads also stores and draws its result.
 * Switching the map kind throws the field away and rebuilds it from the stored text.
 */
#include "units/editor.h"

#include "frame/model/tutorial.h"
#include "frame/sound.h"
#include "kit/theme.h"
#include "stage/entity.h"
#include "stage/hero_logic.h"
#include "units/editor_cell.h"
#include "units/palette_button.h"

using enum PieceType;

namespace {

void show_budget(Text& text, int cost, int budget) {
    text.set_text(fmt::format("{} / {}", cost, budget));
    // Spending the budget exactly, such as 8 of 8, is still allowed and stays white.
    text.color = cost > budget ? theme::kBad : colors::kWhite;
}

}  // namespace

void Scr_Editor::OnCreate() {
    S = this;
    ++SaveModel::s_BigData_ClickBtn_Editor;
}

void Scr_Editor::OnStart() {
    // A player who left in the middle of the tutorial comes here without having seen the main scene.
    if (Scr_Logic::CharacterInfoList.empty()) Scr_Logic::ReadMercenaries();
    CharacterInfoList = Scr_CsvReader::Read(CSVLIST::SoldierInfo);
    TranInfoList = Scr_CsvReader::Read(CSVLIST::TrapInfo);

    p_SettingGridVal = SaveModel::m_EditorGridInfoMainVal;
    Init();
    LockButtonSetting();
    show_palette(tutorial::step() != tutorial::LeaveEditor);
    Scr_Sound::PlayBgm(BGM::Editor);
}

void Scr_Editor::OnFrame() {
    UI_Update();
    show_tutorial();
    for (Palette* palette : {&m_ScrollViewChar, &m_ScrollViewTrap}) {
        // The tutorial's card must not scroll out from under its guide.
        palette->view->scrollable = !is_dragging() && tutorial::step() > tutorial::LeaveEditor;
        ScrollSound(*palette);
    }
}

void Scr_Editor::UI_Update() {
    show_budget(*m_ScrollViewChar.cost, p_CurrCharCost, p_MaxCharCost);
    show_budget(*m_ScrollViewTrap.cost, p_CurrTrapCost, p_MaxTrapCost);
}

void Scr_Editor::SettingGrid(int map_kind) {
    Scr_Sound::PlayEfm(EFM::ButtonSound);
    p_SettingGridVal = map_kind;
    for (const Ref<Scr_Entity>& piece : std::exchange(pieces_, {})) {
        piece->set_enabled(false);  // or it would probe the new cells before it is gone
        piece->object().destroy();
    }
    // Init charges for each piece it spawns, so the sums must start again from zero.
    p_CurrCharCost = p_CurrTrapCost = 0;
    Init();
}

void Scr_Editor::Init() {
    m_SelectDGBtnList->select(p_SettingGridVal);
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            Ref<Scr_Grid>& slot = p_GridMapArrary[row][column];
            if (slot) slot->object().destroy();
            const Cell at{row, column};
            slot = spawn(m_GridPrefab, {at.x(), at.y(), 0}).get<Scr_Grid>();
            slot->m_GridInfo = at;
        }
    }

    // A reference, so that a map kind with no formation yet gets the text of an empty one stored
    // before it is parsed.
    std::string& stored = SaveModel::s_EditorGridInfo_VALUE.at(p_SettingGridVal);
    if (stored.empty()) stored = formation_text({});
    for (const auto& [type, kind, anchor] : parse_formation(stored)) spawn_piece(type, kind).place_at(anchor);
    // Searched once more at the end, when all mercenaries stand in their places.
    IsPathFinder();
}

Ref<Scr_Grid> Scr_Editor::cell(Cell at) const {
    return at.on_grid() ? p_GridMapArrary[at.row][at.column] : nullptr;
}

Ref<Scr_Entity> Scr_Editor::IsSpawnEntity(PieceType type, int kind) const {
    const auto found = std::ranges::find_if(
        pieces_, [&](const Ref<Scr_Entity>& piece) { return piece->m_SetType == type && piece->m_Kind == kind; });
    return found == pieces_.end() ? nullptr : *found;
}

Scr_Entity& Scr_Editor::spawn_piece(PieceType type, int kind) {
    auto& piece = spawn(m_PiecePrefab(type, kind)).get<Scr_Entity>();
    piece.m_SetMode = Scr_Entity::MODE::EditorMode;
    pieces_.push_back(piece);
    cost_of(type) += piece.m_Cost;
    return piece;
}

void Scr_Editor::dismiss(Scr_Entity& piece) {
    // The cost is given back only if the piece was still listed, so dismissing it twice does no
    // harm to the sum.
    if (std::erase(pieces_, Ref<Scr_Entity>(piece)) > 0) cost_of(piece.m_SetType) -= piece.m_Cost;
}

bool Scr_Editor::is_dragging() const {
    // A piece without a drop point is the one in the player's hand.
    return std::ranges::any_of(pieces_, [](const Ref<Scr_Entity>& piece) { return !piece->m_DropPoint; });
}

bool Scr_Editor::IsDropCharObject(Cell at) {
    // The dragged mercenary is already in the cost but blocks no cell yet, so its target cell is
    // passed along. Over budget, the search is skipped and the roads on display stay as they are.
    return p_CurrCharCost <= p_MaxCharCost && IsPathFinder({at});
}

bool Scr_Editor::IsDropTrap1Object() {
    // Road traps block nothing, but one road must be open for them.
    return p_CurrTrapCost <= p_MaxTrapCost && IsPathFinder();
}

bool Scr_Editor::IsDropTrap2Object() const {
    return p_CurrTrapCost <= p_MaxTrapCost;
}

void Scr_Editor::SaveGrid() {
    if (IsSpawnEntity(CharType, index_of(CHAR_NAME::Adolph))) tutorial::pass(tutorial::PlaceMercenary);

    Formation formation;
    for (const Ref<Scr_Entity>& piece : pieces_) {
        // A piece still being dragged has no cell and is left out.
        if (piece->m_DropPoint) formation.push_back({piece->m_SetType, piece->m_Kind, piece->m_DropPoint->m_GridInfo});
    }
    SaveModel::s_EditorGridInfo_VALUE.at(p_SettingGridVal) = formation_text(formation);
}

bool Scr_Editor::IsPathFinder(std::vector<Cell> also_blocked) {
    std::vector<Cell> blocked = std::move(also_blocked);
    for (const Ref<Scr_Entity>& piece : pieces_) {
        // Only mercenaries that have been placed block a road. Traps and terrain do not.
        if (piece->m_SetType == CharType && piece->m_DropPoint) blocked.push_back(piece->m_DropPoint->m_GridInfo);
    }
    bool any_open = false;
    for (int row = 0; row < kGridRows; ++row) {
        const Road road = find_road(row, blocked);
        ViewPathFinder(row, road);
        // An empty road means that the row is closed. The loop does not stop at the first open
        // one, because every row has to be stored and drawn.
        any_open |= !road.empty();
    }
    return any_open;
}

void Scr_Editor::ViewPathFinder(int index, const Road& road) {
    // The road is stored even when it is empty, so that a closed row does not keep its old road.
    SaveModel::s_EditorRoot_VALUE.at(p_SettingGridVal).at(index) = road_text(road);
    for (const auto& row : p_GridMapArrary) {
        for (const Ref<Scr_Grid>& grid : row) grid->show_road(index, road);
    }
}

// Terrain has no entry in the list, and stays.
void Scr_Editor::ResetEditor() {
    for (const Ref<Scr_EditorObject>& entry : m_AllButtonEditorObjList) entry->remove_piece();
}

void Scr_Editor::SwitchScollView(bool mercenaries) {
    // The tutorial switches palettes without a click sound at this step.
    if (tutorial::step() != tutorial::LeaveEditor) Scr_Sound::PlayEfm(EFM::ButtonSound);
    if (!mercenaries) tutorial::pass(tutorial::OpenTraps);
    show_palette(mercenaries);
}

void Scr_Editor::show_palette(bool mercenaries) {
    m_PaletteTabs->select(mercenaries ? 0 : 1);
    m_ScrollViewChar.caption->color = mercenaries ? theme::kGold : colors::kWhite;
    m_ScrollViewTrap.caption->color = mercenaries ? colors::kWhite : theme::kGold;
}

// A tick for about every card that passes, and a knock at either end.
void Scr_Editor::ScrollSound(Palette& palette) {
    const float position = std::clamp(palette.view->position(), 0.0f, 1.0f);
    const bool at_an_end = position == 0 || position == 1;
    // At an end the threshold is 0, so arriving there sounds at once and resting there stays
    // silent. In between, with 20 mercenaries, the view would have to move by more than 0.05.
    if (std::abs(position - palette.sounded_at) <= (at_an_end ? 0 : 1.0f / kMercenaryCount)) return;
    Scr_Sound::PlayEfm(at_an_end ? EFM::ScrollHit : EFM::Scroll);
    palette.sounded_at = position;
}
