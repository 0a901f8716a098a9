/*
 * Plays a script of commands against a headless game and reports success through the exit status.
 * The script is cut at each "restart"; every piece runs in a forked child, which sends the game's
 * ending time back through a pipe. That time, moved on by the minutes given with the restart,
 * becomes the starting time of the next piece. The pieces share one data folder, and the first one
 * that fails ends the whole run.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/core/content.h"
#include "engine/core/text.h"
#include "engine/host/window.h"
#include "headless/script.h"

namespace {

using Commands = std::span<const Command>;

// Runs in the child and must not return, or the child would carry on with the parent's work. The
// game is destroyed at the end of the try block, but std::exit does not unwind the callers, so the
// child leaves play_script's TempFolder alone.
[[noreturn]] void play_and_exit(const HeadlessGame::Options& options, Commands commands, int reply) {
    int status = EXIT_FAILURE;
    try {
        HeadlessGame game(options);
        game.frames(1);
        for (const Command& command : commands) run_command(game, command);
        game.quit();
        const Instant ended = game.now();
        if (write(reply, &ended, sizeof ended) == sizeof ended) status = EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "playtest: {}\n", error.what());
    }
    std::exit(status);
}

// Each run of the game is a process of its own, so nothing but the data folder survives a restart.
// Returns the time at which it ended, unless it failed.
std::optional<Instant> play(const HeadlessGame::Options& options, Commands commands) {
    int reply[2];
    // Output still buffered at the fork would be copied into the child and printed twice.
    std::fflush(nullptr);
    if (pipe(reply) != 0) throw std::runtime_error("cannot make a pipe");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot start the game");
    if (child == 0) play_and_exit(options, commands, reply[1]);
    // While the parent holds a writing end, a child that dies without replying would leave the
    // read below waiting forever.
    close(reply[1]);
    Instant ended;
    const bool replied = read(reply[0], &ended, sizeof ended) == sizeof ended;
    close(reply[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) fmt::print(stderr, "playtest: the game died of {}\n", strsignal(WTERMSIG(status)));
    // The time alone is not enough: the child can still fail on its way out, after writing it.
    return replied && status == 0 ? std::optional(ended) : std::nullopt;
}

bool play_script(HeadlessGame::Options options, Commands commands) {
    std::optional<TempFolder> folder;
    // The folder belongs to this function, not to a loop pass, so it outlasts every restart.
    if (options.launch.data_folder.empty()) options.launch.data_folder = folder.emplace().path();
    // Each restart moves on to the next seed: a script begun with 7 continues with 8.
    for (;; ++options.seed) {
        const auto restart = std::ranges::find(commands, "restart", &Command::verb);
        const auto ended = play(options, {commands.begin(), restart});
        if (!ended || restart == commands.end()) return ended.has_value();
        // A bare "restart" loses no time. A bad number is noticed only once the piece before it
        // has been played.
        const auto minutes = restart->words.size() > 1 ? try_parse_float(restart->words[1].text) : 0;
        if (!minutes) throw std::invalid_argument(restart->place + ": that is not a number of minutes");
        // "restart 1.5" starts the next piece 90 seconds after the last one ended.
        options.now = *ended + std::chrono::seconds(to_long(*minutes * 60));
        commands = {restart + 1, commands.end()};
    }
}

std::vector<Command> read_script(const std::filesystem::path& file) {
    if (file != "-") return parse_script(read_file(file), file.filename(), file.parent_path());
    return parse_script(std::string(std::istreambuf_iterator(std::cin), {}), "-", ".");
}

}  // namespace

int main(int argc, char** argv) {
    HeadlessGame::Options options;
    std::string script, size = "1280x720", now = date_time_text(to_local(options.now));
    CLI::App flags("Plays Four Roads from a script, without a window. docs/playtest.md has the commands.", "playtest");
    flags.add_option("script", script, "The script, or - for standard input")->required();
    flags.add_option("--data", options.launch.data_folder, "The data folder; an empty one otherwise")->type_name("DIR");
    flags.add_option("--seed", options.seed, "The seed of the game's random numbers");
    flags.add_option("--size", size, "The size of the screen")->type_name("WxH");
    flags.add_option("--now", now, "The time at the start")->type_name("\"YYYY-MM-DD HH:MM:SS\"");
    flags.add_option("--app-version", options.launch.app_version, "An even minor number makes a test build");
    flags.add_option("--server", options.launch.server, "A backend, in place of the game's own")->type_name("URL");
    try {
        flags.parse(argc, argv);
        options.size = parse_window_size(size);
        const auto start = try_parse_date_time(now);
        if (!start) throw std::invalid_argument("--now must read YYYY-MM-DD HH:MM:SS");
        options.now = to_instant(*start);
        return play_script(options, read_script(script)) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const CLI::Success& asked) {
        // Asking for help also arrives as an exception. This handler has to come before the
        // general one, which would report it as a failure.
        return flags.exit(asked);
    } catch (const std::exception& error) {
        fmt::print(stderr, "playtest: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
