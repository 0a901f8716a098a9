// build/bench: how fast the game runs, against the figures that it should reach. It measures; it fails nothing.
#include <unistd.h>
#include <ctime>

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "engine/core/content.h"
#include "engine/gfx/painter.h"
#include "engine/host/device.h"
#include "engine/host/input.h"
#include "engine/host/offscreen.h"
#include "engine/store/store.h"
#include "equipment/hero_equip.h"
#include "frame/data.h"
#include "headless/script.h"
#include "headless/sight.h"
#include "stage/enemy.h"
#include "stage/game_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock cannot be set back or forward, so a change of the system time during a run
// leaves the figures alone.
double milliseconds_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

template <class Work>
double time_ms(Work&& work) {
    // The clock is read right around the call, so whatever a caller does outside the lambda stays
    // out of the figure.
    const Clock::time_point start = Clock::now();
    work();
    return milliseconds_since(start);
}

// The processor time of the whole process, every thread's: drawing without a GPU runs on several.
template <class Work>
double processor_ms(Work&& work) {
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
        return time.tv_sec * 1000.0 + time.tv_nsec / 1e6;
    };
    const double start = now();
    work();
    return now() - start;
}

struct Spread {
    double mean = 0, p99 = 0, most = 0;
};

// Takes the samples by value because it sorts them, so the caller's list keeps its order. No
// samples give zeros. The p99 is the sample at index size * 99 / 100: of 1200 samples that is
// index 1188, with 11 above it, while of 20 samples it is index 19, the same as the longest.
Spread spread_of(std::vector<double> samples) {
    if (samples.empty()) return {};
    std::ranges::sort(samples);
    double sum = 0;
    for (const double sample : samples) sum += sample;
    const auto at = std::min(samples.size() - 1, samples.size() * 99 / 100);
    return {sum / static_cast<double>(samples.size()), samples[at], samples.back()};
}

void report(std::string_view work, const std::string& measured, std::string_view target, bool met) {
    fmt::print("{:<46} {:>28}   target {:<28} {}\n", work, measured, target, met ? "met" : "MISSED");
    // Later measurements can run for a long time, so each finished line is pushed out at once,
    // even into a pipe.
    std::fflush(stdout);
}

// The first two numbers in statm are the total and the resident size, both counted in pages, hence
// the multiplication by the page size. Only the resident part is returned.
double resident_megabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Lets go of the pointer, timing each frame that follows.
void release_timed(HeadlessGame& game, std::vector<double>& frames) {
    // Pushed by hand rather than through game.release(), which would run its settling frames
    // without timing them one by one.
    input().push({Input::Event::Kind::Release, input().pointer});
    for (int frame = 0; frame < 6; ++frame) frames.push_back(time_ms([&] { game.frames(1); }));
}

// The openings of the journeys are the quickest way to a player of each kind.
class Player {
public:
    explicit Player(HeadlessGame& game) : game_(game) {}

    void play(std::string_view script) {
        for (const Command& command : parse_script(script, "bench", openings())) run_command(game_, command);
    }
    void play_file(std::string_view name) { play(read_file(openings() / name)); }

    bool sees(std::string_view text) const { return Sight().sees(text); }

    // The first control whose path ends so, or none.
    std::optional<Vec2> control(std::string_view ending) const {
        // Matches a whole path or whole trailing parts of it: "stages/0" finds "a/stages/0" but
        // not "a/mystages/0", thanks to the slash put before the ending.
        for (const Sight::Control& control : Sight().controls()) {
            if (control.path == ending || control.path.ends_with("/" + std::string(ending))) return control.point;
        }
        return std::nullopt;
    }

private:
    static std::filesystem::path openings() { return content_folder().parent_path() / "tests/journeys/lib"; }

    HeadlessGame& game_;
};

// Every mercenary that the budget allows, every trap, and enemies kept at `enemies` on the field.
constexpr std::string_view kFullFormation =
    "0_0_CH_7/0_1_CH_3/0_2_NO_0/0_3_NO_0/0_4_TR1_3/0_5_NO_0/0_6_TR1_4/0_7_NO_0/"
    "1_0_CH_5/1_1_NO_0/1_2_CH_1/1_3_NO_0/1_4_NO_0/1_5_NO_0/1_6_NO_0/1_7_NO_0/"
    "2_0_CH_4/2_1_CH_0/2_2_NO_0/2_3_NO_0/2_4_TR1_0/2_5_NO_0/2_6_TR1_1/2_7_NO_0/"
    "3_0_CH_6/3_1_CH_2/3_2_NO_0/3_3_NO_0/3_4_NO_0/3_5_NO_0/3_6_NO_0/3_7_NO_0";

// The list can hold empty references and enemies already dead, and neither counts.
int living_enemies() {
    return static_cast<int>(std::ranges::count_if(
        GameManager::S->m_SpawnEnemyList, [](const Ref<Scr_Enemy>& enemy) { return enemy && !enemy->is_dead(); }));
}

// Only while a stage runs: between stages the field is cleared, and the next one waits for that.
void keep_enemies(int enemies) {
    if (!GameManager::IsRunning()) return;
    GameManager::S->m_CurrKillEnemyCount = std::max(GameManager::S->m_CurrKillEnemyCount, 1000);
    // Asks only for the shortfall: with 45 alive and 60 wanted, 15 are summoned. With enough
    // alive, nothing is spawned.
    if (const int missing = enemies - living_enemies(); missing > 0) GameManager::S->SpawnEnemySummon(missing);
}

struct Options {
    int frames = 1200;
    float hours = 8;
    std::uint64_t seed = 1;
    std::string shot;
};

// Plays one game from launch to quit, and each measurement starts on the screen and with the
// progress that the one before it left. The order therefore matters: the title memory is read
// before any stage is played, the full formation set up for the battle stays for the later steps,
// and the long memory run comes last.
void bench(const Options& options) {
    HeadlessGame* game_pointer = nullptr;
    // The optional lets the game be built inside the timed lambda, so that construction counts as
    // launch time, and still outlive it.
    std::optional<HeadlessGame> holder;
    const double launch = time_ms([&] {
        holder.emplace(HeadlessGame::Options{.seed = options.seed});
        game_pointer = &*holder;
        for (int frame = 0; frame < 600 && !Player(*game_pointer).sees("이 기기로 바로 시작"); ++frame) {
            game_pointer->frames(1);
        }
    });
    HeadlessGame& game = *holder;
    Player player(game);
    report("launch to title, headless", fmt::format("{:.0f} ms", launch), "500 ms", launch <= 500);
    const double memory_at_title = resident_megabytes();

    // An ordinary stage, as a graduate plays it.
    player.play_file("graduate.play");
    player.play_file("skip_tutorial.play");
    const float stage_seconds = 120;
    const double stage_ms = time_ms([&] { game.wait(stage_seconds); });
    // Simulated time over real time: 120 simulated seconds worked through in 400 ms are 300 x.
    const double speed = stage_seconds * 1000 / stage_ms;
    report("an ordinary stage, headless", fmt::format("{:.0f} x real time", speed), "300 x", speed >= 300);

    // Needs the game to exist already, since it is the game's constructor that sets the device's
    // screen size.
    Offscreen offscreen(device().screen_size);
    // Drawing at 1280x720 in the heaviest battle: a full formation and sixty enemies.
    player.play(
        fmt::format("set s_EditorGridInfo_VALUE {}\nwait 0.1\ntap formation\nuntil \"배치 완료\"\n"
                    "tap \"배치 완료\"\nuntil \"ATK : \"\nwait 3",
                    kFullFormation));
    std::vector<double> logic;
    for (int frame = 0; frame < options.frames; ++frame) {
        // Topping up the enemies stays outside the timed call, so the cost of summoning them is
        // not counted here.
        keep_enemies(60);
        const double ms = time_ms([&] { game.frames(1); });
        // Frames between stages have a cleared field and would pull the mean down, so they are
        // left out. The summary line below tells how many of the frames counted.
        if (GameManager::IsRunning()) logic.push_back(ms);
        // Taken once, halfway through, when the field has long been filled; with 1200 frames that
        // is frame 600. It is drawn outside the timing.
        if (frame == options.frames / 2 && !options.shot.empty()) {
            offscreen.draw();
            offscreen.save_png(options.shot);
        }
    }
    const Spread battle = spread_of(logic);
    fmt::print("  the heaviest battle: {} frames of {} running, {} enemies, {} mercenaries, {} traps\n", logic.size(),
               options.frames, living_enemies(), GameManager::S->m_SpawnCharList.size(),
               GameManager::S->m_SpawnTrap1List.size());

    report("logic of a frame, heaviest battle (mean)", fmt::format("{:.3f} ms", battle.mean), "0.3 ms",
           battle.mean <= 0.3);
    report("logic of a frame, heaviest battle (p99)", fmt::format("{:.3f} ms", battle.p99), "1 ms", battle.p99 <= 1);

    std::vector<double> drawing, bare;
    std::vector<Rect> quads;
    for (int frame = 0; frame < 120; ++frame) {
        keep_enemies(60);
        game.frames(1);
        quads.clear();
        // The painter notes the quads of the real drawing, and the bare loop then draws the same
        // list, so the ratio of the two shows what the painter adds. Recording is switched off in
        // between, so that the list is not written to while it is being replayed.
        offscreen.painter().record_quads(&quads);
        drawing.push_back(time_ms([&] { offscreen.draw(); }));
        offscreen.painter().record_quads(nullptr);
        bare.push_back(time_ms([&] { offscreen.draw_bare(quads); }));
    }
    const double draw_mean = spread_of(drawing).mean, bare_mean = spread_of(bare).mean;
    double covered = 0;
    // Overlapping quads count each time, so this measures overdraw. At 1280x720 the window has
    // 921,600 pixels, and quads adding up to 4,608,000 cover it 5 times. The list holds the last
    // frame's quads only.
    for (const Rect& quad : quads) covered += static_cast<double>(quad.size().x) * quad.size().y;
    fmt::print("  the quads cover the window {:.1f} times\n",
               covered / (device().screen_size.x * device().screen_size.y));
    report("drawing that frame at 1280x720, no GPU",
           fmt::format("{:.0f} fps ({} quads)", 1000 / draw_mean, quads.size()), "60 fps", draw_mean <= 1000.0 / 60);
    report("... against a bare loop of the same quads", fmt::format("{:.2f} x", draw_mean / bare_mean), "1.5 x",
           draw_mean <= 1.5 * bare_mean);

    // A save with full bags, on the main thread.
    if (Scr_HeroEquip::S) {
        // Items are created until either call returns false, so a creation that fails ends the
        // loop too.
        while (Scr_HeroEquip::S->IsHeroEquipBagMaximum(1) && Scr_HeroEquip::S->CreateHeroEquipItem_RandomBox()) {
        }
        std::vector<double> saves;
        for (int i = 0; i < 20; ++i) {
            // The three steps are timed as one save, from the bag to the store's commit. The frame
            // after each save runs untimed.
            saves.push_back(time_ms([] {
                Scr_HeroEquip::S->SaveHeroEquiItemBag();
                Scr_Data::ServerSave();
                store().commit();
            }));
            game.frames(1);
        }
        const Spread save = spread_of(saves);
        report("a save with full bags", fmt::format("{:.2f} ms (most {:.2f})", save.mean, save.most), "2 ms",
               save.mean <= 2);
    }

    // Processor time that one second of play takes, with logic at 60 frames and drawing at the
    // device's own rate. With 2 ms of logic, 5 ms a drawing and 10 draws a second, it is 2 * 60 +
    // 5 * 10 = 170 ms.
    const auto cost_per_second = [&](int frames) {
        std::vector<double> logic, drawing;
        for (int frame = 0; frame < frames; ++frame) {
            logic.push_back(processor_ms([&] { game.frames(1); }));
            // At 10 draws a second, every 6th frame is drawn. The inner max avoids a division by
            // zero when the rate is 0, and the outer one a remainder by zero when it is above 60.
            if (frame % std::max(1, 60 / std::max(1, device().draws_per_second)) == 0) {
                drawing.push_back(processor_ms([&] { offscreen.draw(); }));
            }
        }
        return spread_of(logic).mean * 60 + spread_of(drawing).mean * std::min(60, device().draws_per_second);
    };
    const double battle_cost = cost_per_second(300);
    player.play("tap options\nwait 0.5\ntap power_saving\nwait 6");
    // The draw rate is read afresh in this call, so a rate that differs on this screen enters the
    // cost.
    const double saving_cost = cost_per_second(300);
    report("the power-saving screen, against the battle (CPU)",
           fmt::format("{:.0f} %  ({:.1f} / {:.1f} ms a s)", 100 * saving_cost / battle_cost, saving_cost, battle_cost),
           "25 %", saving_cost <= battle_cost / 4);
    player.play("tap 640,360\nwait 0.6\ndrag 200,600 1100,600\nwait 1");

    // Screens: the longest frame of any opening.
    double slowest_screen = 0;
    std::string slowest_name;
    for (const char* name : {"hero", "equipment", "mercenary", "symbol", "treasure", "formation"}) {
        game.wait(6);  // a level-up popup is gone by then
        // Looked up anew for each name, on the screen as it is now. A button that is not there is
        // skipped and adds no figure.
        const auto button = player.control(name);
        if (!button) continue;
        std::vector<double> frames;
        game.press(*button);
        release_timed(game, frames);
        game.frames(30);
        // Keeps the single longest frame over all the screens, not a mean, as one long frame is
        // what a player notices as a hitch.
        if (const double longest = std::ranges::max(frames); longest > slowest_screen) {
            slowest_screen = longest;
            slowest_name = name;
        }
        // A screen without a close control is left through its "배치 완료" button, found by its text.
        // The 60 frames after that let it go before the next lookup.
        const auto close = player.control("close");
        if (close)
            game.tap(*close);
        else if (const auto done = Sight().find_text("배치 완료"))
            game.tap(*done);
        game.frames(60);
    }
    report("any screen opening", fmt::format("{:.1f} ms ({})", slowest_screen, slowest_name), "50 ms",
           slowest_screen <= 50);

    // A scene change: the chapter's first stage, by way of the loading screen.
    player.play("set s_MoveScroll 10\ntap chapter\ntap chapters/0\nwait 0.3");
    double change_ms = 0;
    if (const auto stage = player.control("stages/0")) {
        game.press(*stage);
        std::vector<double> frames;
        release_timed(game, frames);
        // Waits first for the battle's "ATK : " text to go, then for it to come back. Without the
        // first wait, the text of the stage being left would end the loop at once. Each wait is
        // limited to 600 frames, and looking for the text is not timed.
        for (const bool shown : {false, true}) {
            for (int frame = 0; frame < 600 && player.sees("ATK : ") != shown; ++frame) {
                frames.push_back(time_ms([&] { game.frames(1); }));
            }
        }
        for (const double frame : frames) change_ms += frame;
    }
    report("a scene change (its frames' work)", fmt::format("{:.0f} ms", change_ms), "300 ms", change_ms <= 300);

    // Memory over simulated hours of an ordinary battle.
    const double memory_start = resident_megabytes();
    // Stands in as the baseline for runs shorter than an hour: with 0.5 hours the loop ends at
    // second 1800 and never reaches 3599.
    double memory_first_hour = memory_start;
    const int seconds = static_cast<int>(options.hours * 3600);
    for (int second = 0; second < seconds; ++second) {
        game.wait(1);
        if (second == 3599) memory_first_hour = resident_megabytes();
        if (second % 3600 == 3599)
            fmt::print("  {:.0f} simulated hours: {:.0f} MB\n", (second + 1) / 3600.0, resident_megabytes());
    }
    const double memory_end = resident_megabytes();
    fmt::print("  reached stage {} of the chapter\n", Scr_Data::s_NormalStage_VALUE.at(0));
    report("memory of the game", fmt::format("{:.0f} MB (title {:.0f})", memory_end, memory_at_title), "150 MB",
           memory_end <= 150);
    // Measured from the end of the first hour, so that what fills up early on is not taken for
    // growth: 100 MB then and 104 MB at the end make 4 %.
    const double growth = 100 * (memory_end - memory_first_hour) / memory_first_hour;
    report("growth from the first to the last hour", fmt::format("{:.1f} %", growth), "5 %", growth < 5);
    // Quitting here rather than in the destructor lets a handler error during shutdown reach main
    // as an exception.
    game.quit();
}

}  // namespace

// Missed targets leave the exit code at success; only bad arguments or an exception, such as a
// handler error in the game, make it fail.
int main(int argc, char** argv) {
    CLI::App app("Measures how fast Four Roads runs, headless, against its targets.", "bench");
    Options options;
    app.add_option("--frames", options.frames, "Frames of the heaviest battle to time")->check(CLI::Range(60, 100000));
    app.add_option("--hours", options.hours, "Simulated hours for the memory figures")->check(CLI::Range(0.0, 24.0));
    app.add_option("--seed", options.seed, "The seed of the game's random numbers");
    app.add_option("--shot", options.shot, "A screenshot of the heaviest battle, as PNG");
    CLI11_PARSE(app, argc, argv);
    try {
        bench(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "bench: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
