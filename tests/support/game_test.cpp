/*
 * Runs a headless game for a test, launching it on first need. Scripts and scenes reach it through
 * game(), which reads the options only at launch, so they must be set before.
 */
#include "support/game_test.h"

#include "engine/audio/audio_source.h"
#include "engine/core/text.h"
#include "support/source_tree.h"

HeadlessGame& GameTest::game() {
    if (game_) return *game_;
    if (options.launch.data_folder.empty()) options.launch.data_folder = folder_.path();
    audio::set_listener([this](const std::string& clip) { sounds_.push_back(std::filesystem::path(clip).stem()); });
    game_.emplace(options).frames(1);
    return *game_;
}

void GameTest::play(std::string_view script) {
    for (const Command& command : parse_script(script, "script", journeys_folder())) {
        if (command.verb() != "restart") {
            run_command(game(), command);
            continue;
        }
        game().quit();
        // Taken from the old game before it goes: `restart 30` starts the next one 30 minutes
        // later, a bare `restart` at the same time.
        options.now =
            game_->now() + std::chrono::minutes(command.words.size() > 1 ? parse_int(command.words[1].text) : 0);
        game_.reset();
        game();
    }
}

void GameTest::launch_scene(std::function<void(Scene&)> builder) {
    options.launch.first_scene = "Scene_Test";
    const SceneEntry entry{options.launch.first_scene, std::move(builder)};
    // With a game already running, this launches nothing.
    game();
}

int GameTest::heard(std::string_view sound) const {
    return static_cast<int>(std::ranges::count(sounds_, sound));
}

void GameTest::TearDown() {
    // The listener captures this fixture and must not outlive it.
    audio::set_listener({});
    if (game_) game_->quit();
}
