#pragma once

#include "engine/core/object.h"
#include "frame/model/table.h"
#include "kit/widgets.h"
#include "units/model/roads.h"

class Scr_EditorObject;
class Scr_Entity;
class Scr_Grid;
namespace kit {
class Guide;
}

// The formation editor. Every change rewrites the formation and the roads of the map kind being edited; they last
// with the next save, which is not the editor's to make.
class Scr_Editor : public Component {
public:
    static constexpr int p_MaxCharCost = 8;
    static constexpr int p_MaxTrapCost = 20;  // road traps and terrain together

    struct Palette {
        Ref<ScrollView> view;
        Ref<Text> caption, cost;
        float sounded_at = 0;  // the scroll position of its last sound
    };

    static inline Ref<Scr_Editor> S;

    // Set by the scene.
    Prefab m_GridPrefab;
    std::function<Prefab(PieceType, int kind)> m_PiecePrefab;
    Ref<kit::Tabs> m_SelectDGBtnList, m_PaletteTabs;
    Palette m_ScrollViewChar, m_ScrollViewTrap;
    std::vector<Ref<Scr_EditorObject>> m_AllButtonEditorObjList;  // of the mercenaries, then of the road traps
    Ref<Object> m_BuyUnLockPopUp;
    Ref<Image> m_BuyUnLock_TargetImg;
    Ref<Text> m_BuyUnLock_NameText, m_BuyUnLock_BuyBtnAssetText;
    std::array<Ref<kit::Guide>, 3> m_TutorialPanelList;
    Ref<Button> m_TutorialFinishButton;

    void UI_Update();

    // Buttons
    void SettingGrid(int map_kind);
    void SwitchScollView(bool mercenaries);
    void ResetEditor();

    // The field
    Ref<Scr_Grid> cell(Cell at) const;
    // The piece of that kind that is on the field, placed or being dragged.
    Ref<Scr_Entity> IsSpawnEntity(PieceType type, int kind) const;
    // A piece counts against its budget from the moment it is made, until it is dismissed.
    Scr_Entity& spawn_piece(PieceType type, int kind);
    void dismiss(Scr_Entity& piece);
    bool IsDropCharObject(Cell at);
    bool IsDropTrap1Object();
    bool IsDropTrap2Object() const;
    void SaveGrid();
    // Searches, shows and stores the four roads, with `also_blocked` as if a mercenary stood there.
    // True if at least one is open.
    bool IsPathFinder(std::vector<Cell> also_blocked = {});

    // Locks, information and the tutorial (editor_progress.cpp)
    void ActiveBuyUnLockPopUp(Ref<Scr_EditorObject> entry);
    void BuyToUnLock();
    void UnActiveBuyUnLockPopUp();
    void CharInfoButton(int kind);
    void TrapInfoButton(int kind);
    void Tutorial_Scene03Complete();

private:
    struct Unlock {
        std::int64_t level, price;
        int& bought;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void Init();
    void ViewPathFinder(int index, const Road& road);
    int& cost_of(PieceType type) { return type == PieceType::CharType ? p_CurrCharCost : p_CurrTrapCost; }
    bool is_dragging() const;
    void show_palette(bool mercenaries);
    void ScrollSound(Palette& palette);

    Unlock unlock_of(const Scr_EditorObject& entry) const;
    void LockButtonSetting();
    void show_tutorial();

    std::array<std::array<Ref<Scr_Grid>, kGridColumns>, kGridRows> p_GridMapArrary;
    std::vector<Ref<Scr_Entity>> pieces_;
    int p_CurrCharCost = 0, p_CurrTrapCost = 0;
    int p_SettingGridVal = 0;  // the map kind being edited
    Table CharacterInfoList, TranInfoList;
    Ref<Scr_EditorObject> offered_;  // by the unlock popup
};
