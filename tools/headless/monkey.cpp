/*
 * Plays the game without a script: run_monkey sends random input to whatever can be reached, and
 * return_home taps its way back to the main screen. Both take a fresh Sight on each round, since
 * the last input may have changed the screen, and pick one control from it. Both stop looping once
 * the game has quit, but return_home then throws where run_monkey returns.
 */
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/host/device.h"
#include "headless/script.h"
#include "headless/sight.h"

namespace {

constexpr int kHoldPercent = 5, kDragPercent = 12, kPausePercent = 10;

// The way home: what a player taps to close a screen, dismiss a popup or leave a battle, and, when nothing else
// offers, agrees to. Screens that are loading or animating are given time.
constexpr int kStepsHome = 200;
constexpr std::string_view kMainScreen = "hud/shop";
constexpr auto kWaysOut = std::to_array<std::string_view>(
    {"close", "back", "cancel", "no", "ok", "leave", "give_up", "skip", "confirm", "accept"});
constexpr std::string_view kLastWayOut = "yes";

// The view points into control.path, so it must not outlive the control. "/shop/close" gives
// "close", and a path without a slash comes back whole.
std::string_view name_of(const Sight::Control& control) {
    const std::size_t slash = control.path.rfind('/');
    return std::string_view(control.path).substr(slash == std::string::npos ? 0 : slash + 1);
}

bool ends_the_game(const Sight::Control& control) {
    return control.path.ends_with("/quit") || control.path.ends_with("/log_out");
}

}  // namespace

void run_monkey(HeadlessGame& game, int inputs) {
    Random random(random_int(0, std::numeric_limits<int>::max()));
    const Vec2 screen = device().screen_size;
    // A round that finds nothing to tap still uses up one of the inputs, so a screen that offers
    // no control cannot hold the loop for ever.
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
            // Rolls 0 to 4 hold, 5 to 16 drag, and the rest tap.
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

void return_home(HeadlessGame& game) {
    Random random(random_int(0, std::numeric_limits<int>::max()));
    for (int step = 0; step < kStepsHome && game.running(); ++step) {
        const Sight sight;
        if (sight.find_named(kMainScreen)) return;
        auto controls = sight.controls();
        std::vector<Sight::Control> ways;
        std::ranges::copy_if(controls, std::back_inserter(ways), [](const Sight::Control& control) {
            return std::ranges::find(kWaysOut, name_of(control)) != kWaysOut.end();
        });
        if (ways.empty()) {
            std::ranges::copy_if(controls, std::back_inserter(ways),
                                 [](const Sight::Control& control) { return name_of(control) == kLastWayOut; });
        }
        if (ways.empty()) {
            game.wait(0.5f);
            continue;
        }
        // A random choice, because tapping the same one at each step could spend them all on a
        // control that leads nowhere.
        game.tap(ways[random.integer(0, static_cast<int>(ways.size()))].point);
    }
    throw std::runtime_error("no way leads back to the main screen");
}
