// Clients from ever new addresses, each failing once, so that every request leaves a key in the throttles; and
// what a throttle's table costs at its most, measured in this process.
#include <ctime>
#include <fstream>

#include "attack/attacks.h"
#include "backend/throttle.h"
#include "engine/core/text.h"

namespace attack {
namespace {

using Clock = std::chrono::steady_clock;

double own_megabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return parse_long(replace_all(line.substr(6), "kB", "")) / 1024.0;
    }
    return 0;
}

// The `n`th of millions of addresses, from 127.8.0.1 on, apart from the attackers' and the honest players'.
std::string new_address(int n) {
    return fmt::format("127.{}.{}.{}", 8 + n / (254 * 256), n / 254 % 256, n % 254 + 1);
}

struct Table {
    double megabytes = 0;
    double worst_milliseconds = 0;  // of this thread's processor time, which a busy machine does not lengthen
};

double processor_milliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

// `keys` keys that each guessed once, as a day's guesses at a name from changing addresses leave them; then one
// more take after they have all grown old, which forgets them all at once.
Table fill(std::size_t keys, std::size_t most_keys) {
    const double before = own_megabytes();
    Table table;
    const Instant start{std::chrono::seconds(1'800'000'000)};
    auto throttle =
        std::make_unique<backend::Throttle>(backend::Limits().guesses_per_name_and_address_daily, most_keys);
    for (std::size_t n = 0; n < keys; ++n) {
        const double started = processor_milliseconds();
        throttle->take(fmt::format("owner{} 2001:db8:{:x}::", n % 100, n), start + std::chrono::milliseconds(n));
        table.worst_milliseconds = std::max(table.worst_milliseconds, processor_milliseconds() - started);
    }
    table.megabytes = own_megabytes() - before;
    const double started = processor_milliseconds();
    throttle->take("late", start + std::chrono::days(2));
    table.worst_milliseconds = std::max(table.worst_milliseconds, processor_milliseconds() - started);
    return table;
}

}  // namespace

Outcome run_throttles(Target& target, bool short_form) {
    Outcome outcome;
    const Clock::duration length = short_form ? 3s : 60s;
    Honest honest(target);
    const double before = target.megabytes();
    std::atomic<int> failures = 0;
    {
        const auto end = Clock::now() + length;
        std::vector<std::jthread> clients;
        for (int client = 0; client < 8; ++client) {
            clients.emplace_back([&, client, end] {
                for (int n = client; Clock::now() < end; n += 8) {
                    Player stranger{.source = new_address(n)};
                    failures += send(target, stranger,
                                     {{backend::call::kAuthenticate,
                                       {},
                                       {{"user_name", "MK_nobody"}, {"password", "wrong"}, {"token", "wrong"}}}})
                                    .has_value();
                }
            });
        }
    }
    outcome.figure("addresses that each failed once, answered", std::to_string(failures));
    outcome.figure("server MB grown", fmt::format("{:.1f}", target.megabytes() - before));
    honest.judge(outcome);

    const std::size_t keys = short_form ? 200'000 : 1'000'000;
    const Table capped = fill(keys, backend::Throttle::kMostKeys);
    outcome.figure(fmt::format("one table, {} keys offered, MB", keys), fmt::format("{:.1f}", capped.megabytes));
    outcome.figure("one table, slowest take, ms of processor time (the last forgets every key)",
                   fmt::format("{:.1f}", capped.worst_milliseconds));
    const Table uncapped = fill(keys, std::numeric_limits<std::size_t>::max());
    outcome.figure("the same without a cap, MB", fmt::format("{:.1f}", uncapped.megabytes));
    outcome.require(capped.megabytes < 20, "a throttle's table passed 20 MB");
    // Processor time too goes slower on a machine whose every core is busy.
    require_quick(outcome, target, capped.worst_milliseconds < 20, "a throttle held the service for 20 ms or more");
    return outcome;
}

}  // namespace attack
