#pragma once

#include "kit/widgets.h"
#include "units/model/formation.h"

class Scr_Entity;

// A card of the editor's palettes. Dragged upwards it makes its piece; tapped, it takes the piece off the field.
class Scr_EditorObject : public Component {
public:
    const PieceType p_SpawnType;
    const int m_Kind;

    // Set by the scene.
    Ref<Button> p_Button;
    Ref<Image> m_Icon;
    Ref<Text> p_EntityNameText, m_LockText;
    Ref<Object> p_CancelImage, m_Lock;
    Vec2 m_EditorCenterPosOffsetVec{0};  // from the pointer to the dragged piece
    std::function<Prefab(float range)> m_RangeCirclePrefab;

    Scr_EditorObject(PieceType type, int kind) : p_SpawnType(type), m_Kind(kind) {}

    void press() { p_isMouseDown = true; }
    void click();
    void remove_piece();

private:
    void OnFrame() override;
    void follow_skin();
    void pick_up();
    void let_go();
    Ref<Scr_Entity> piece_on_field() const;

    bool p_isMouseDown = false;
    Ref<Scr_Entity> p_SpawnObejct;  // being dragged
    Ref<Object> p_RangeCircle;
    int shown_skin_ = -1;
};
