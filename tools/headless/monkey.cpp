#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/host/device.h"
#include "headless/script.h"
#include "headless/sight.h"

namespace {

constexpr int kHoldPercent = 5, kDragPercent = 12, kPausePercent = 10;

bool ends_the_game(const Sight::Control& control) {
    return control.path.ends_with("/quit") || control.path.ends_with("/log_out");
}

}  // namespace

void run_monkey(HeadlessGame& game, int inputs) {
    Random random(random_int(0, std::numeric_limits<int>::max()));
    const Vec2 screen = device().screen_size;
    for (int done = 0; done < inputs && game.running(); ++done) {
        auto controls = Sight().controls();
        std::erase_if(controls, ends_the_game);
        if (controls.empty()) {
            // Nothing to tap: a loading screen, a blocker, or a screen that is left by a swipe.
            game.drag(screen * Vec2(0.1f, 0.02f), screen * Vec2(0.9f, 0.02f));
            continue;
        }
        const auto& [path, point] = controls[random.integer(0, static_cast<int>(controls.size()))];
        const int roll = random.integer(0, 100);
        try {
            if (roll < kHoldPercent) {
                game.tap(point, random.real(0.2f, 1.5f));
            } else if (roll < kHoldPercent + kDragPercent) {
                game.drag(point, screen * Vec2{random.real(0, 1), random.real(0, 1)});
            } else {
                game.tap(point);
            }
            if (random.integer(0, 100) < kPausePercent) game.wait(random.real(0, 1));
        } catch (const std::exception& error) {
            throw std::runtime_error(fmt::format("input {}, on {}: {}", done + 1, path, error.what()));
        }
    }
}
