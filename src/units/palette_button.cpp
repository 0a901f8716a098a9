/*
 * Runs one palette card frame by frame: a held press that rises above the palette zone makes a
 * piece, the piece follows the pointer, and the release hands it to EditorDropCheck. The card
 * refers to the piece only during the drag; whether one is on the field is asked of the editor.
 */
#include "units/palette_button.h"

#include "engine/gfx/camera.h"
#include "engine/host/input.h"
#include "frame/model/save_data.h"
#include "frame/sound.h"
#include "growth/model/wardrobe.h"
#include "units/editor.h"
#include "units/mercenary.h"

namespace {

// The share of the window's height, from the bottom, in which a drag only scrolls the palette.
constexpr float kPaletteZone = 0.35f;

}  // namespace

void Scr_EditorObject::OnFrame() {
    follow_skin();
    if (p_isMouseDown) {
        if (!input().held) {
            let_go();
        } else if (!piece_on_field() && input().pointer_in_viewport().y >= kPaletteZone) {
            // Without the field check above, a held pointer would make another piece in each
            // frame.
            pick_up();
        }
    }
    if (p_SpawnObejct) {
        const Vec2 at = Camera::main()->to_world(input().pointer) + m_EditorCenterPosOffsetVec;
        p_SpawnObejct->object().position = Vec3(at, -1);
    }

    const bool taken(piece_on_field());
    p_Button->interactable = !taken;
    p_CancelImage->set_shown(taken);
}

void Scr_EditorObject::follow_skin() {
    if (p_SpawnType != PieceType::CharType) return;
    const int saved = SaveModel::s_CharSkin.at(m_Kind);
    // The exchange stores the saved skin and returns the former one, so the picture is replaced
    // only on a change.
    if (std::exchange(shown_skin_, saved) != saved) m_Icon->picture = worn_portrait(static_cast<CHAR_NAME>(m_Kind));
}

void Scr_EditorObject::pick_up() {
    p_SpawnObejct = Scr_Editor::S->spawn_piece(p_SpawnType, m_Kind);
    if (const Ref<Scr_Char> mercenary = p_SpawnObejct.as<Scr_Char>()) {
        // Must run before the circle is made, which takes its size from m_Char_RAN.
        mercenary->CalculationStat();
        p_RangeCircle = mercenary->object().add_child(m_RangeCirclePrefab(mercenary->m_Char_RAN));
    }
}

void Scr_EditorObject::let_go() {
    p_isMouseDown = false;
    if (p_RangeCircle) p_RangeCircle->destroy();
    // The member is already null when the drop check runs.
    if (p_SpawnObejct) std::exchange(p_SpawnObejct, nullptr)->EditorDropCheck();
}

void Scr_EditorObject::click() {
    // While a piece is still held, the click belongs to the drag.
    if (!p_SpawnObejct) remove_piece();
}

void Scr_EditorObject::remove_piece() {
    const Ref<Scr_Entity> piece = piece_on_field();
    if (!piece) return;
    Scr_Sound::PlayEfm(EFM::UnSet);
    p_isMouseDown = false;
    piece->EntityDestoy();
}

Ref<Scr_Entity> Scr_EditorObject::piece_on_field() const {
    return Scr_Editor::S->IsSpawnEntity(p_SpawnType, m_Kind);
}
