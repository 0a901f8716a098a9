#pragma once

#include "engine/ui/controls.h"
#include "frame/view_unit.h"

// The developers' tools, which a test build alone shows.

inline constexpr std::string_view kViewerScene = "Scene_Viewer";

// Sets a part of the player's state to a typed number.
class TestButton : public Component {
public:
    static std::vector<std::string> case_names();

    Ref<Object> m_TestUIPanel;
    Ref<InputField> m_TestUIPanel_InputField;
    Ref<Dropdown> m_TestUIPanel_TestCaseList;
    Ref<Dropdown> m_ExtraSetting_List;  // which treasure

    void ActiveTestPanel();
    void UnActiveTestPanel();
    void DropDownValueChanged();
    void ActiveTestCase();

protected:
    void OnStart() override;
};

// Plays an animation or a skin on every unit at once.
class ViewScene : public Component {
public:
    std::vector<Ref<Object>> m_list;

    void SetAnimation(UNIT_ANIMATION animation);
    void ChangeSkin(const std::string& skin);

protected:
    void OnStart() override;

private:
    std::vector<Ref<ViewUnit>> m_unitList;
};

// The same from the keyboard: Q to T for animations, or 1 to 5 for skins.
class UnitManager : public Component {
public:
    using UNIT_ANIMATION = ::UNIT_ANIMATION;
    enum class TEST_CASE { ANIM, SKIN };

    TEST_CASE m_TestCase = TEST_CASE::ANIM;
    std::vector<Ref<Object>> m_UnitList;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    std::vector<Ref<ViewUnit>> p_UnitViewList;
};

// The smoothed time between two drawn frames.
class Frame : public Component {
public:
    static inline Ref<Frame> S;

    Ref<Text> m_Label;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    float deltaTime = 0;
};
