/*
 * Builds two tools for testing: a panel on the main screen, run by TestButton, and a separate
 * viewer scene for unit models. The panel's viewer button opens that scene by name, and the scene
 * closes itself by the same name. In the viewer, buttons drive the shared list of models through
 * ViewScene, while two more models belong to UnitManagers of their own.
 */
#include "frame/scenes/developer_view.h"

#include "engine/core/text.h"
#include "frame/developer.h"
#include "kit/screen.h"

void build_test_panel(const MainHud& hud) {
    const auto button = hud.tools.button("test", "TEST", theme::kDangerButton).height(theme::kControl).pad(4, 4, 4, 10);
    // TestButton sits on the button's own object, and the panel it controls lies under the popups,
    // so the two are joined by the references stored below.
    auto& test = button.object().add<TestButton>();
    button.on_tap(test, &TestButton::ActiveTestPanel);

    const auto popup = kit::popup(hud.popups, "test_panel", "테스트");
    test.m_TestUIPanel = popup.root;
    popup.close.on_tap(test, &TestButton::UnActiveTestPanel);
    test.m_TestUIPanel_TestCaseList =
        popup.body.dropdown("case", TestButton::case_names()).on_change(test, &TestButton::DropDownValueChanged);
    // This second list starts hidden and without entries; TestButton holds it to fill and show.
    test.m_ExtraSetting_List = popup.body.dropdown("treasure").hidden();
    test.m_TestUIPanel_InputField = popup.body.input("number", "숫자를 입력하세요");
    const auto actions = popup.body.row();
    actions.button("viewer", "유닛 뷰어").grow().on_tap([] { scenes::open(kViewerScene); });
    actions.main_button("apply", "적용").grow().on_tap(test, &TestButton::ActiveTestCase);
}

namespace {

constexpr int kSkinsOfAKind = 6;

void build_viewer(Scene& scene) {
    auto& viewer = scene.add<ViewScene>();
    const auto screen = kit::screen(scene, "유닛 뷰어", "menu/mercenary");
    screen.close.on_tap([] { scenes::close(kViewerScene); });

    const auto stage = screen.body.panel().grow();
    const auto grid = stage.grid(5).grow().justify(Align::Stretch);
    // Adds a model to the parent but returns the object of its skeleton, since that is what the
    // viewer and the managers keep in their lists.
    const auto stand = [](const kit::Builder& parent, const std::string& model) -> Ref<Object> {
        return parent.figure(model, "p1").grow()->skeleton->object();
    };
    for (const char* name : {"hero", "adel", "adolph", "aurora", "basil", "dalf", "dino", "elly", "eloon", "elsha",
                             "floria", "gily", "irin"}) {
        viewer.m_list.push_back(stand(grid, fmt::format("cast/{}", name)));
    }

    const auto animations = stage.row();
    // The first entry spells out std::pair so that the list's type can be deduced; the braces
    // after it convert to that type.
    for (const auto& [animation, caption] : {std::pair(UNIT_ANIMATION::attack, "공격"),
                                             {UNIT_ANIMATION::skill, "스킬"},
                                             {UNIT_ANIMATION::walking, "걷기"}}) {
        animations.button(std::string(name_of(animation)), caption)
            .grow()
            .on_tap(viewer, &ViewScene::SetAnimation, animation);
    }
    const auto skins = stage.row(4);
    // Skin names are the kind followed by a number from 1, so this makes p1 to p6 and e1 to e6,
    // twelve buttons. The name is also the argument of ChangeSkin.
    for (const char kind : {'p', 'e'}) {
        for (int number = 1; number <= kSkinsOfAKind; ++number) {
            const std::string skin = fmt::format("{}{}", kind, number);
            skins.button(skin, skin, theme::kPlainButton).grow().on_tap(viewer, &ViewScene::ChangeSkin, skin);
        }
    }

    const auto keyboard = screen.body.panel().width(260);
    for (const auto& [test_case, caption] : {std::pair(UnitManager::TEST_CASE::ANIM, "Q W E R T: 동작"),
                                             {UnitManager::TEST_CASE::SKIN, "1 2 3 4 5: 스킨"}}) {
        // A manager holds a single test case, so there is one for animations and one for skins,
        // each with its own model.
        auto& manager = scene.add<UnitManager>();
        manager.m_TestCase = test_case;
        manager.m_UnitList = {stand(keyboard, "cast/hero")};
        keyboard.label(caption);
    }
}

const SceneEntry kEntry{std::string(kViewerScene), build_viewer};

}  // namespace
