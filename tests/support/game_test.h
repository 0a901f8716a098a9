#pragma once

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "headless/script.h"

// A test that plays the real game and may reach into it. A handler error fails the test.
class GameTest : public testing::Test {
protected:
    // Playtest commands, one to a line; `include` looks in tests/journeys. The first call launches the game.
    // A `restart` stays in this process.
    void play(std::string_view script);
    // Launches the game into a scene of the test's own, in place of the title.
    void launch_scene(std::function<void(Scene&)> builder);

    HeadlessGame& game();
    void frames(int count = 1) { game().frames(count); }
    // How often an effect or track has begun since the launch: heard("Falt").
    int heard(std::string_view sound) const;

    void TearDown() override;

    HeadlessGame::Options options;

private:
    TempFolder folder_;
    std::optional<HeadlessGame> game_;
    std::vector<std::string> sounds_;
};
