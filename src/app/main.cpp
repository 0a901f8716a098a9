/*
 * Parses the command line and runs the game in one window. The options are written straight into a
 * Launch that already holds the defaults, and play takes it through start, window and shutdown. A
 * std::exception from parsing or from play comes back to main, which turns it into an exit code.
 */
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <random>

#include "app/app.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/host/device.h"
#include "engine/host/window.h"

namespace {

std::filesystem::path usual_data_folder() {
    // Set but empty counts as unset.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "four-roads";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/four-roads";
}

void play(const Launch& launch, Vec2 size) {
    seed_random(std::random_device()());
    start_game(launch);
    Window window("네 갈래 길", size, "title/icon");
    audio::open_device();
    window.run();
    audio::close_device();
    engine::shut_down();
}

}  // namespace

int main(int argc, char** argv) {
    Launch launch{usual_data_folder()};
    std::string size = "1280x720";
    CLI::App flags("Four Roads: hold four roads with a hero and twelve mercenaries.", "four-roads");
    flags.add_option("--data", launch.data_folder, "The folder of the save and of settings.toml")->type_name("DIR");
    flags.add_option("--size", size, "The window's first size")->type_name("WxH");
    flags.set_version_flag("--version", built_version());
    device().alert = show_message_box;
    try {
        flags.parse(argc, argv);
        play(launch, parse_window_size(size));
    } catch (const CLI::Success& asked) {
        // Requests for help or the version arrive as exceptions too, and must be caught first,
        // since CLI::Success is itself a std::exception.
        return flags.exit(asked);
    } catch (const std::exception& error) {
        tell_why_not_started(error);
        return EXIT_FAILURE;
    }
}
