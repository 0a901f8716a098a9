#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <thread>

#include "engine/core/text.h"
#include "engine/store/store.h"
#include "equipment/model/bag.h"
#include "equipment/model/tables.h"
#include "headless/script.h"
#include "shop/model/random_boxes.h"
#include "support/source_tree.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::microseconds;

constexpr std::string_view kPrepare = R"(include lib/graduate.play
set s_Ruby_VALUE 20000
set s_Gold_VALUE 5000000
tap shop
tap shops/main
wait 1
home)";

constexpr int kBoxes = 7, kEnhancements = 20;

std::string buying_and_enhancing() {
    std::string script = "include lib/start.play\ntap shop\ntap shops/box\n";
    for (int box = 0; box < kBoxes; ++box) script += "include lib/ten_gear.play\n";
    script += "tap Scene_SecretShop/close\ntap equipment\ntap bag/0\ntap \"강 화\"\n";
    for (int attempt = 0; attempt < kEnhancements; ++attempt) script += "tap enhance/action\nwait 4\n";
    return script;
}

// What the player holds, as the store has it.
struct Holdings {
    std::int64_t diamonds = 0, gold = 0;
    int enhancements = 0;
    std::int64_t items = 0, levels = 0;
};

Holdings holdings_in(const fs::path& folder) {
    static const EquipmentTables tables = [] {
        EquipmentTables read;
        read.ReadTables();
        return read;
    }();
    EXPECT_EQ(store().open(folder), std::nullopt) << "the store was set aside";
    Holdings holdings{parse_long(store().get_text("s_Ruby_VALUE", "0")),
                      parse_long(store().get_text("s_Gold_VALUE", "0")),
                      store().get_int("s_BigData_HeroEquipItemUpgradeCount")};
    const auto bag = load_bag(tables);
    EXPECT_TRUE(bag) << "the bag cannot be read";
    for (const HeroItem& item : bag.value_or(Bag())) ++holdings.items, holdings.levels += item.m_Upgarde;
    store().close();
    return holdings;
}

// Plays in a process of its own, as playtest does, and kills it with SIGKILL after `life` unless it is zero.
// True if it played to the end.
bool play_apart(const fs::path& folder, std::string_view script, std::uint64_t seed, microseconds life = {}) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        int status = EXIT_FAILURE;
        try {
            HeadlessGame game({.launch = {folder}, .seed = seed});
            game.frames(1);
            for (const Command& command : parse_script(script, "kill", journeys_folder())) {
                run_command(game, command);
            }
            game.quit();
            status = EXIT_SUCCESS;
        } catch (const std::exception& error) {
            fmt::print(stderr, "{}\n", error.what());
        }
        std::_Exit(status);
    }
    if (life.count() > 0) {
        std::this_thread::sleep_for(life);
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}

void copy_folder(const fs::path& from, const fs::path& to) {
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

}  // namespace

// Kills at random moments of buying boxes of gear, enhancing and saving. Each restart must load a whole state: the
// diamonds paid match the gear received, ten to a box, and the gold paid matches the attempts counted. KILLS=200
// makes a long run, and FOUR_ROADS_KILL_SEED=N kills at the moments of the run that printed that seed, as parts of
// its length.
TEST(Kills, EveryRestartLoadsAWholeState) {
    const TempFolder prepared;
    ASSERT_TRUE(play_apart(prepared.path(), kPrepare, 1));
    const Holdings before = holdings_in(prepared.path());
    const std::string script = buying_and_enhancing();

    // One run to its end, for its length and the price of an attempt.
    const TempFolder whole;
    copy_folder(prepared.path(), whole.path());
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(play_apart(whole.path(), script, 1));
    const auto length = std::chrono::duration_cast<microseconds>(std::chrono::steady_clock::now() - started);
    const Holdings after_all = holdings_in(whole.path());
    ASSERT_EQ(after_all.items, before.items + 10 * kBoxes);
    ASSERT_EQ(after_all.enhancements, before.enhancements + kEnhancements);
    ASSERT_EQ((before.gold - after_all.gold) % kEnhancements, 0);
    const std::int64_t per_attempt = (before.gold - after_all.gold) / kEnhancements;

    const char* asked = std::getenv("KILLS");
    const int kills = asked ? parse_int(asked) : 8;
    const char* given = std::getenv("FOUR_ROADS_KILL_SEED");
    const auto seed = given ? static_cast<std::uint32_t>(parse_long(given)) : std::random_device{}();
    fmt::print("the moments of the kills: FOUR_ROADS_KILL_SEED={}\n", seed);
    RecordProperty("FOUR_ROADS_KILL_SEED", std::to_string(seed));
    SCOPED_TRACE(fmt::format("FOUR_ROADS_KILL_SEED={}", seed));
    std::mt19937 random(seed);
    for (int round = 1; round <= kills; ++round) {
        const TempFolder folder;
        copy_folder(prepared.path(), folder.path());
        // A share of the whole run's length, so that a replay kills at the same point of the script.
        const double share = std::uniform_real_distribution<double>(0, 1)(random);
        const microseconds life(std::max<std::int64_t>(1, std::llround(share * static_cast<double>(length.count()))));
        play_apart(folder.path(), script, round + 1, life);
        SCOPED_TRACE(fmt::format("killed after {} of {} microseconds", life.count(), length.count()));
        ASSERT_TRUE(play_apart(folder.path(), "include lib/start.play\nwait 1", 1)) << "the restart failed";

        const Holdings after = holdings_in(folder.path());
        const std::int64_t gained = after.items - before.items, attempts = after.enhancements - before.enhancements;
        EXPECT_EQ(gained % 10, 0) << "a box gave part of its gear, or an item was doubled";
        EXPECT_EQ(before.diamonds - after.diamonds, gained / 10 * random_boxes::kProducts[1].diamonds);
        EXPECT_EQ(before.gold - after.gold, attempts * per_attempt);
        EXPECT_LE(after.levels - before.levels, attempts);
        EXPECT_GE(attempts, 0);
    }
}
