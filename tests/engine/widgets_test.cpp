/*
 * Builds small screens from the kit's widgets, plays scripted taps, drags and keys on them, and
 * checks layout, text fitting and who receives the input. A test calls canvas() once, which
 * launches an empty scene and gives the root for its widgets. Handlers made by counting() all
 * raise the same counter, so a test can tell how many of them ran, but not which.
 */
#include "engine/host/input.h"
#include "kit/guide.h"
#include "kit/screen.h"
#include "support/game_test.h"

namespace {

class Widgets : public GameTest {
protected:
    kit::Ui canvas() {
        launch_scene([](Scene&) {});
        return kit::canvas(scenes::active(), "test", 0);
    }
    std::function<void()> counting() {
        return [this] { ++count; };
    }

    int count = 0;
};

}  // namespace

TEST_F(Widgets, RowsShareTheirRoomAndSkipHiddenChildren) {
    options.size = {2400, 1080};  // 1600x720 of the canvas's pixels
    const auto row = canvas().row(10).pad(20);
    row.stack().width(100);
    row.stack().width(500).hidden();
    row.stack().grow();
    // Of 1600, the padding takes 40, the two gaps between the three visible children 20 and the
    // fixed child 100, which leaves 1440. Shared 1 to 3 that is 360 and 1080, so this child runs
    // from 20 + 100 + 10 + 360 + 10 = 500 to 1580. Its height of 80 is centred in 720, from 320 to
    // 400.
    const auto last = row.stack().grow(3).height(80);
    EXPECT_EQ(last->screen_rect(), (Rect{Vec2(500, 320) * 1.5f, Vec2(1580, 400) * 1.5f}));
}

TEST_F(Widgets, TextStaysInItsBox) {
    const auto root = canvas();
    const auto line = root.label("아주 아주 아주 긴 <color=#FF0000>문장</color>").size(120, 40);
    const auto paragraph =
        root.paragraph("여러 줄로 나뉘어야 하는 긴 문장 끊을곳이없는아주긴낱말도있습니다").size(150, 300);
    root.label("<color=#FF0000>그대로</color>").literal();
    root->screen_rect();
    // One pixel of slack over the width that was asked for.
    EXPECT_LE(line->ink_rect().size().x, 121);
    EXPECT_LE(paragraph->ink_rect().size().x, 151);
    // The paragraph has to fit by breaking lines, even inside the long word, and not by shrinking
    // its letters.
    EXPECT_EQ(paragraph->fitted_size(), theme::kBodyText);
    play(R"(see "긴 문장"
            see "<color=#FF0000>그대로")");
}

TEST_F(Widgets, TheTopmostGraphicSwallowsATap) {
    const auto root = canvas();
    const auto button = root.button("button", "누르기").width(200).on_tap(counting());
    const auto blocker = root.blocker();
    const auto guide = kit::guide(root, "guide", "여기요", button);
    // Blocker and guide exist already but are not shown yet, so this tap gets through and is the
    // first of the two counted.
    play("tap button");
    blocker->show();
    // A tap by name fails when something covers its target, while the tap by position below simply
    // lands on whatever is on top.
    EXPECT_ANY_THROW(play("tap button"));
    play("tap 640,360");
    blocker->hide();
    // Tapping a disabled button is no error in a script, but its handler does not run.
    button->interactable = false;
    play("tap button");
    EXPECT_EQ(count, 1);

    button->interactable = true;
    guide->show();
    play("wait 1\ntap button");
    // With the button lit, the guide let the tap through, which made the count 2. With nothing lit
    // it swallows the tap and the count stays.
    guide->lit.clear();
    play("wait 1\ntap 640,360");
    EXPECT_EQ(count, 2);
}

TEST_F(Widgets, ADragScrollsAndIsNoTap) {
    const auto list = canvas().scroll_column().size(300, 300);
    for (int i = 0; i < 10; ++i) list.button(std::to_string(i), "줄").on_tap(counting());
    EXPECT_ANY_THROW(play("tap 9")) << "it is clipped";
    // The first drag starts on a button and must not count as a tap on it; together the two reach
    // the end of the list, where the position is 1.
    play("drag 3 640,0\ndrag 640,500 640,0");
    EXPECT_EQ(count, 0);
    EXPECT_EQ(list->position(), 1);
    play("tap 9");
    EXPECT_EQ(count, 1);
}

TEST_F(Widgets, AGroupHasOneToggleOnWheneverAHandlerRuns) {
    const auto column = canvas().column().hidden();
    const auto group = std::make_shared<ToggleGroup>();
    for (const char* name : {"a", "b"}) {
        // The second handler looks at the group during the change, so the old toggle must be off
        // and the new one on before any handler is called.
        column.radio(name, name, group).on_change(counting()).on_change([group] {
            EXPECT_EQ(std::ranges::count_if(*group, [](const Ref<Toggle>& toggle) { return toggle->on(); }), 1);
        });
    }
    group->at(0)->set_on(true);
    // Setting a toggle that is on already changes nothing and calls no handler, so the count stays
    // 1.
    group->at(0)->set_on(true);
    EXPECT_EQ(count, 1);
    column->show();
    // The first tap turns b on and a off, two changes that bring the count from 1 to 3. The second
    // leaves b on, as a radio is not turned off by tapping it.
    play("tap b\ntap b");
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(group->at(1)->on());
}

TEST_F(Widgets, AFieldComposesHangulAndKeepsItsKeys) {
    const auto column = canvas().column();
    const auto field = column.input("name", "이름");
    const auto choice = column.dropdown("choice", {"하나", "둘"}).on_change(counting());
    field->max_length = 3;
    // The limit of 3 drops the last letter and Backspace takes one more, leaving two, so there is
    // just room for the syllable being composed.
    play("tap name\ntype \"가나다라\"\nkey Backspace");
    input().push({Input::Event::Kind::Composition, {}, "한"});
    input().push({Input::Event::Kind::Key, {}, "Space"});
    frames();
    // The field uses the key up, so the game behind it does not see Space pressed.
    EXPECT_FALSE(input().key_pressed("Space"));
    play("see \"가나한\"\ntap choice\ntap \"둘\"");
    EXPECT_EQ(field->text(), "가나한");
    EXPECT_EQ(choice->value(), 1);
    EXPECT_EQ(count, 1);
}
