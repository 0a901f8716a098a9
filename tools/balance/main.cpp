// Plays the real game for hours of virtual time as a sensible player would, and writes down how far it got.
// docs/balance.md tells how to read what it writes.

#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>

#include "balance/mine_watch.h"
#include "balance/player.h"
#include "balance/progress.h"
#include "balance/trial.h"
#include "engine/core/date_time.h"
#include "engine/gfx/sprite.h"
#include "engine/host/window.h"
#include "frame/font_manager.h"
#include "frame/model/save_data.h"
#include "headless/temp_folder.h"
#include "units/model/unit_tables.h"

namespace fs = std::filesystem;

namespace {

// Every run starts at the same moment, so that the clock alone says how long a data folder has been played.
const Instant kFirstStart = to_instant(*try_parse_date_time("2026-03-02 12:00:00"));
constexpr double kSecondsPerHour = 3600;
constexpr int kSampleSeconds = 60;
constexpr int kReportMinutes = 30;

double hours_since_start(const HeadlessGame& game) {
    return std::chrono::duration<double>(game.now() - kFirstStart).count() / kSecondsPerHour;
}

// Upkeep comes often while there is much to do, then less often.
double minutes_between_upkeeps(double hours) {
    return hours < 1 ? 3 : hours < 10 ? 10 : 20;
}

// The first half hour's targets, on the samples of a run that started from nothing. False if any is missed.
bool first_half_hour(const std::vector<Sample>& samples, double tutorial_minutes) {
    constexpr double kHalfHour = 0.5;
    if (samples.empty() || samples.back().hours < kHalfHour) return true;
    const auto at = std::ranges::find_if(samples, [](const Sample& s) { return s.hours >= kHalfHour; });
    bool met = true;
    const auto target = [&](bool holds, const std::string& text) {
        fmt::print("  {} {}\n", holds ? "met   " : "MISSED", text);
        met = met && holds;
    };
    fmt::print("after the first half hour:\n");
    target(tutorial_minutes < 10, fmt::format("tutorial under ten minutes ({:.1f})", tutorial_minutes));
    target(at->failures == 0, fmt::format("no failed stage ({})", at->failures));
    target(at->level >= 10, fmt::format("hero level 10 ({})", at->level));
    target(at->mercenaries >= 3, fmt::format("three mercenaries in use ({})", at->mercenaries));
    target(at->traps >= 1, fmt::format("a trap in use ({})", at->traps));
    target(at->gear >= 5, fmt::format("several pieces of gear ({})", at->gear));
    return met;
}

// Damage floats as a number from ten thousand on, which is written with 만, 억 or 조; smaller hits show nothing.
bool damage_floats() {
    if (!Scr_FontManager::S) return false;
    return std::ranges::any_of(Scr_FontManager::S->object().find_all<WorldText>(), [](const Ref<WorldText>& text) {
        const std::string& shown = text->text();
        return text->object().is_shown() && !shown.empty() && shown != "miss" && shown != "block";
    });
}

constexpr double kFirstChoice = 1, kHoursBetweenChoices = 30, kMinutesForEachChoice = 10;

// Whether a skill or a road trap has opened since the hero stood at that level.
bool something_opened(std::int64_t since) {
    const std::int64_t level = SaveModel::s_Hero_Lv_VALUE;
    const auto opened = [&](CSVLIST table, auto column) {
        return std::ranges::any_of(Scr_CsvReader::Read(table), [&](const CustomDic& row) {
            const std::int64_t opens = row.int64(column);
            return since < opens && opens <= level;
        });
    };
    return opened(CSVLIST::HeroSkillInfo, SkillCol::UnlockLevel) || opened(CSVLIST::TrapInfo, TrapCol::UnlockLevel);
}

// The road traps that the editor lets the hero field now.
std::vector<int> open_traps() {
    std::vector<int> open;
    const Table traps = Scr_CsvReader::Read(CSVLIST::TrapInfo);
    for (int kind = 0; kind < std::ssize(traps); ++kind) {
        if (traps[kind].int64(TrapCol::UnlockLevel) <= SaveModel::s_Hero_Lv_VALUE ||
            SaveModel::s_TrapUnLock.at(kind) == 1)
            open.push_back(kind);
    }
    return open;
}

struct Run {
    fs::path data;
    std::uint64_t seed = 1;
    double hours = 0.5;
    bool idle = false;
    bool trace = false;
    bool check = false;
    fs::path shot;
    std::optional<double> trial_minutes;
    std::string trial_place = "chapter";
    std::set<std::string, std::less<>> trial_only;
};

int play(const Run& run) {
    fs::create_directories(run.data);
    const fs::path file = run.data / "progress.csv";
    const std::vector<Sample> before = read_progress(file);
    const double resumed = before.empty() ? 0 : before.back().hours;
    int failures = before.empty() ? 0 : before.back().failures;
    MineWatch mines(before.empty() ? 0 : before.back().mines_entered, before.empty() ? 0 : before.back().mines_won);
    const auto sample = [&](double hours) {
        Sample s = Sample::now(hours, failures);
        s.mines_entered = mines.entered(), s.mines_won = mines.won();
        return s;
    };

    HeadlessGame::Options options;
    options.launch.data_folder = run.data;
    options.seed = run.seed + before.size();
    options.now = kFirstStart + std::chrono::milliseconds(static_cast<std::int64_t>(resumed * kSecondsPerHour * 1000));
    const auto began = std::chrono::steady_clock::now();
    auto game = std::make_unique<HeadlessGame>(options);
    Player player(*game, run.trace);

    std::ofstream out(file, std::ios::app);
    double tutorial_minutes = 0;
    if (before.empty()) {
        out << progress_header() << '\n';
        player.first_start();
        tutorial_minutes = hours_since_start(*game) * 60;
        fmt::print("tutorial done after {:.1f} minutes\n", tutorial_minutes);
    } else {
        player.start_again();
    }
    const double until = resumed + run.hours;
    double next_upkeep = hours_since_start(*game), next_report = 0;
    // The skills and traps are chosen again when one opens, and every so often as the stages change.
    std::int64_t chosen_at = SaveModel::s_Hero_Lv_VALUE;
    double next_choice = before.empty() ? 0 : std::ceil(resumed / kHoursBetweenChoices) * kHoursBetweenChoices;
    const auto choose_skills_and_traps = [&] {
        const std::int64_t level = chosen_at = SaveModel::s_Hero_Lv_VALUE;
        next_choice = hours_since_start(*game) + kHoursBetweenChoices;
        player.leave_screens();
        std::array<HERO_SKILL, kHeroSkillSlotCount> slotted{};
        std::ranges::transform(SaveModel::s_HeroSkill_Slot_VALUE, slotted.begin(),
                               [](int skill) { return static_cast<HERO_SKILL>(skill); });
        const Formation formation =
            parse_formation(SaveModel::s_EditorGridInfo_VALUE.at(map_kind_of(STAGE_TYPE::NORMAL_1)));
        const std::vector<int> traps = open_traps();
        const int chapter = SaveModel::s_LastNormalStageType;
        const std::int64_t stage = SaveModel::s_NormalStage_VALUE.at(chapter);
        options.now = game->now();
        ++options.seed;
        game->quit();
        game.reset();
        Trials trials{run.data, options.now, options.seed, kMinutesForEachChoice, STAGE_TYPE::NORMAL_1};
        trials.at = stage_to_try(trials, stage, chapter == kChapterCount - 1);
        const auto skills = best_skills(trials, level, slotted);
        const auto fielded = best_traps(trials, formation, traps);
        game = std::make_unique<HeadlessGame>(options);
        player.play_on(*game);
        player.start_again();
        player.slot_skills(skills);
        if (!fielded.empty()) player.field_traps(fielded);
        player.fill_formations();
    };
    auto last = sample(hours_since_start(*game));
    std::optional<double> first_floating;
    int result = 0;
    try {
        while (hours_since_start(*game) < until) {
            for (int second = 0; second < kSampleSeconds; ++second) {
                game->wait(1);
                if (const auto first_mine = mines.look(hours_since_start(*game))) fmt::print("{}\n", *first_mine);
                const Sample seen = sample(hours_since_start(*game));
                // A failed stage sends its chapter back; nothing else makes the stage number fall.
                if (seen.chapter == last.chapter && seen.stage < last.stage) ++failures;
                last = seen;
                if (before.empty() && !first_floating && damage_floats()) {
                    first_floating = seen.hours;
                    fmt::print("the first floating damage number after {:.2f} hours\n", seen.hours);
                }
            }
            const double hours = hours_since_start(*game);
            // A new player keeps what the game slots and fields for the first hour.
            if (!run.idle && hours >= kFirstChoice && (hours >= next_choice || something_opened(chosen_at)))
                choose_skills_and_traps();
            if (hours >= next_upkeep) {
                if (!run.idle) player.upkeep();
                player.dismiss();
                next_upkeep = hours_since_start(*game) + minutes_between_upkeeps(hours) / 60;
            }
            last = sample(hours_since_start(*game));
            out << progress_line(last) << '\n' << std::flush;
            if (last.hours >= next_report) {
                fmt::print("{:6.2f} h  chapter {} stage {:>5}  level {:>3}  attack {:>10}  gold {:>12}  failures {}\n",
                           last.hours, last.chapter, last.stage, last.level, last.attack, last.gold, failures);
                std::fflush(stdout);
                next_report = last.hours + kReportMinutes / 60.0;
            }
        }
    } catch (const std::exception& error) {
        fmt::print(stderr, "balance: {}\n", error.what());
        result = 1;
    }
    const double real_minutes = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() / 60;
    fmt::print("played {:.2f} hours in {:.2f} minutes: {:.1f} hours a minute\n", hours_since_start(*game) - resumed,
               real_minutes, (hours_since_start(*game) - resumed) / std::max(real_minutes, 1e-6));
    const double hours_played = hours_since_start(*game) - resumed;
    if (!run.shot.empty()) save_screenshot(run.shot);
    game->quit();
    out.close();
    const bool met = before.empty() ? first_half_hour(read_progress(file), tutorial_minutes) : true;
    if (before.empty() && hours_played >= 1) {
        fmt::print("  {} a hit of ten thousand floats within the first hour ({})\n",
                   first_floating && *first_floating <= 1 ? "met   " : "MISSED",
                   first_floating ? fmt::format("{:.2f} h", *first_floating) : "none");
    }
    return result != 0 || (run.check && !met) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Run run;
    std::vector<fs::path> plotted;
    fs::path plot;
    CLI::App flags("Plays Four Roads on virtual time as a sensible player, and writes its progress.", "balance");
    flags
        .add_option("--data", run.data, "The data folder, where a run goes on where it stopped; an empty one otherwise")
        ->type_name("DIR");
    flags.add_option("--seed", run.seed, "The seed of the game's random numbers");
    flags.add_option("--hours", run.hours, "How many hours to play this time");
    flags.add_flag("--idle", run.idle, "Stop upgrading after the tutorial");
    flags.add_flag("--check", run.check, "Fail if a target of the first half hour is missed");
    flags.add_flag("--trace", run.trace, "Print every tap that the player tries");
    flags.add_option("--shot", run.shot, "A screenshot at the end")->type_name("FILE.png");
    flags
        .add_option("--trial", run.trial_minutes,
                    "Play the saved run's stage for so many minutes with each mercenary, trap, rune and hero skill "
                    "in turn, on copies of the data folder")
        ->type_name("MINUTES");
    flags
        .add_option("--in", run.trial_place,
                    "Where the trials play: the chapter, or a floor of the boss tower or labyrinth")
        ->check(CLI::IsMember({"chapter", "boss", "labyrinth"}));
    flags.add_option("--only", run.trial_only, "Which trials to play; all by default")
        ->check(CLI::IsMember({"mercenaries", "traps", "runes", "skills", "builds"}))
        ->delimiter(',');
    flags.add_option("--plot", plot, "Draw the runs in these data folders into an SVG picture")->type_name("FILE");
    flags.add_option("runs", plotted, "The data folders to draw");
    try {
        flags.parse(argc, argv);
        if (!plot.empty()) {
            std::vector<std::vector<Sample>> runs;
            std::vector<std::string> names;
            for (const fs::path& folder : plotted) {
                runs.push_back(read_progress(folder / "progress.csv"));
                names.push_back(folder.filename());
            }
            write_plot(plot, runs, names);
            return 0;
        }
        if (run.trial_minutes) {
            const std::vector<Sample> samples = read_progress(run.data / "progress.csv");
            if (samples.empty()) throw std::runtime_error("the trials need the data folder of a run");
            const auto played = std::chrono::milliseconds(static_cast<std::int64_t>(samples.back().hours * 3.6e6));
            const std::map<std::string, STAGE_TYPE> places = {
                {"chapter", STAGE_TYPE::NORMAL_1}, {"boss", STAGE_TYPE::BOSS}, {"labyrinth", STAGE_TYPE::LABYRINTH}};
            play_trials({run.data, kFirstStart + played, run.seed, *run.trial_minutes, places.at(run.trial_place), 0,
                         run.trial_only});
            return 0;
        }
        std::optional<TempFolder> own;
        if (run.data.empty()) run.data = own.emplace().path();
        return play(run);
    } catch (const CLI::ParseError& error) {
        return flags.exit(error);
    } catch (const std::exception& error) {
        fmt::print(stderr, "balance: {}\n", error.what());
        return 1;
    }
}
