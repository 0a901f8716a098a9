/*
 * Plays the tutorial with a save and restart at each step, following only the guide on screen.
 */
#include "frame/model/tutorial.h"

#include "frame/data.h"
#include "headless/sight.h"
#include "kit/guide.h"
#include "support/game_test.h"

namespace {

class Tutorial : public GameTest {
protected:
    // Does what the topmost guide asks, knowing nothing of the steps.
    void follow_guide() {
        const kit::Guide* guide = nullptr;
        for (const PlacedWidget& placed : Canvas::placements()) {
            // Later placements replace earlier ones, so the last guide found wins.
            if (const auto* shown = dynamic_cast<kit::Guide*>(placed.widget)) guide = shown;
        }
        if (!guide) return;
        const auto middle = [](const Ref<Widget>& widget) { return widget->screen_rect().center(); };
        // Offered actions come before a drag or a plain tap; the first one is taken.
        if (guide->actions->is_shown()) {
            game().tap(middle(guide->actions->object().child(0).get<Button>()));
        } else if (guide->drag_to) {
            game().drag(middle(guide->lit.front()), middle(guide->drag_to));
        } else {
            game().tap(middle(guide->lit.front()));
        }
    }
};

}  // namespace

TEST_F(Tutorial, APlayerWhoQuitsAtEveryStepCanGoOn) {
    play("include lib/new_player.play");
    while (tutorial::step() < tutorial::Done) {
        const int step = tutorial::step();
        // Without this save the restart would not bring back the current step.
        Scr_Data::ServerSave();
        play("restart\ninclude lib/start.play\nwait 1");
        ASSERT_EQ(tutorial::step(), step);
        // One step may need several taps, and a call that finds no guide does nothing, so up to 12
        // rounds are allowed.
        for (int tries = 0; tries < 12 && tutorial::step() == step; ++tries) {
            follow_guide();
            play("wait 1");
        }
        // Exactly one step further: a skipped step fails too.
        ASSERT_EQ(tutorial::step(), step + 1) << Sight().describe(false);
    }
}
