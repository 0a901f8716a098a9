// One client, or a few addresses, pour chat lines, statistics, device accounts and passphrase creations into the
// backend while honest players chat and save; and many addresses do, to grow the database as fast as they can.
#include "attack/attacks.h"
#include "backend/secrets.h"
#include "backend/throttle.h"

namespace attack {
namespace {

using Clock = std::chrono::steady_clock;
using backend::Call;

constexpr std::size_t kCallsPerBatch = 256;
// A statistic and its sixteen values.
constexpr int kRowsPerStatistic = 17;

struct Flood {
    int accepted = 0;
    int refused = 0;
};

// Sends batches made by `make` from `player` until `length` has passed, and counts the calls that were accepted.
template <class Make>
Flood pour(const Target& target, Player& player, Clock::duration length, Make make) {
    Flood flood;
    for (const auto end = Clock::now() + length; Clock::now() < end;) {
        const auto replies = send(target, player, make());
        if (!replies) {
            ++flood.refused;
            continue;
        }
        for (const backend::Reply& reply : *replies) (reply.ok() ? flood.accepted : flood.refused) += 1;
    }
    return flood;
}

double megabytes_between(std::uintmax_t before, std::uintmax_t after) {
    return after > before ? static_cast<double>(after - before) / (1 << 20) : 0;
}

Call chat_line(const std::string& nickname, int n) {
    return {backend::call::kSendChat,
            backend::kChatTeam,
            {{"message", fmt::format("0_0#{}(Lv 10)# ()  ()#{}", nickname, n)}}};
}

Call statistic() {
    backend::Fields fields;
    for (int n = 0; n < 16; ++n) fields.emplace_back(fmt::format("{:064}", n), std::string(64, 'x'));
    return {backend::call::kStatistic, std::string(64, 'S'), std::move(fields)};
}

Call registration() {
    const std::string key = backend::new_token() + backend::new_token();
    return {backend::call::kRegister,
            {},
            {{"user_name", "MK_" + backend::device_user_id(key)},
             {"password", backend::kDefaultPassword},
             {"token", key},
             {"display_name", backend::kDefaultDisplayName}}};
}

// Runs `work(index)` on `threads` threads until `length` has passed, and adds up what each call gives back.
template <class Work>
int on_threads(int threads, Clock::duration length, Work work) {
    std::atomic<int> total = 0;
    const auto end = Clock::now() + length;
    std::vector<std::jthread> running;
    for (int n = 0; n < threads; ++n) {
        running.emplace_back([&, n, end] {
            while (Clock::now() < end) total += work(n);
        });
    }
    running.clear();
    return total;
}

int accepted_in(const std::optional<std::vector<backend::Reply>>& replies) {
    return replies ? static_cast<int>(std::ranges::count_if(*replies, &backend::Reply::ok)) : 0;
}

}  // namespace

Outcome run_floods(Target& target, bool short_form) {
    Outcome outcome;
    // The long form floods for a minute and more in all, so that its growth is what a minute brings.
    const Clock::duration length = short_form ? 2s : 15s;
    const double seconds = std::chrono::duration<double>(length).count();
    // A stop folds the write-ahead log into the file, so that the growth measured is what stays.
    target.restart();
    const std::uintmax_t before = target.data_bytes();
    const auto started = Clock::now();
    Honest honest(target);

    Player talker = device_account(target, attacker_address(0));
    const std::string nickname = "Flood";
    send(target, talker,
         {{backend::call::kEvent, backend::event::kNickname, {{"NickName", nickname}}},
          {backend::call::kJoinTeam, backend::kChatTeam, {}}});
    int line = 0;
    const Flood chat = pour(target, talker, length, [&] {
        std::vector<Call> calls;
        while (calls.size() < kCallsPerBatch) calls.push_back(chat_line(nickname, line++));
        return calls;
    });
    outcome.figure("chat lines accepted", std::to_string(chat.accepted));
    outcome.figure("chat lines a second", fmt::format("{:.1f}", chat.accepted / seconds));

    Player counter = device_account(target, attacker_address(1));
    const Flood statistics = pour(target, counter, length, [] { return std::vector(kCallsPerBatch, statistic()); });
    outcome.figure("statistics accepted", std::to_string(statistics.accepted));

    Player stranger{.source = attacker_address(2)};
    const Flood accounts = pour(target, stranger, length, [] {
        std::vector<Call> calls;
        while (calls.size() < kCallsPerBatch / 2) calls.push_back(registration());
        return calls;
    });
    outcome.figure("device accounts accepted", std::to_string(accounts.accepted));

    // Each passphrase creation costs the server a slow hash: a few addresses ask for them side by side.
    std::atomic<int> identities = 0;
    {
        const auto end = Clock::now() + length;
        std::vector<std::jthread> creators;
        for (int n = 0; n < 8; ++n) {
            creators.emplace_back([&, n] {
                Player creator{.source = attacker_address(3 + n % 4)};
                for (int made = 0; Clock::now() < end; ++made) {
                    const Call create{
                        backend::call::kCreateIdentity,
                        {},
                        {{"name", fmt::format("flood{}x{}", n, made)}, {"passphrase", "a fine long one"}}};
                    const auto replies = send(target, creator, {create});
                    identities += replies && replies->size() == 1 && replies->front().ok();
                }
            });
        }
    }
    outcome.figure("identities accepted", std::to_string(identities));

    honest.judge(outcome);
    const double minutes = std::chrono::duration<double>(Clock::now() - started) / 1min;
    target.restart();
    const double growth = megabytes_between(before, target.data_bytes());
    outcome.figure("data MB grown under every flood", fmt::format("{:.2f} in {:.0f} s", growth, minutes * 60));
    outcome.figure("data MB a minute", fmt::format("{:.2f}", growth / std::max(minutes, 1.0)));

    outcome.require(chat.accepted <= 20 + 5 * seconds, "one player filled the chat");
    outcome.require(growth <= 5 * std::max(minutes, 1.0), "the floods grew the data folder by more than 5 MB a minute");
    const backend::Rate per_address = backend::Limits().accounts_per_address;
    outcome.require(accounts.accepted <= per_address.burst + 1 + length / per_address.refill,
                    "one address made more device accounts than it may in an hour");
    outcome.require(identities <= 40, "a few addresses made more than 40 identities");
    return outcome;
}

Outcome run_growth(Target& target, bool short_form) {
    constexpr int kStatisticAddresses = 20;
    constexpr int kAccountsPerAddress = 4;
    constexpr int kAccountAddresses = 100;
    Outcome outcome;
    const Clock::duration statistics_length = short_form ? 3s : 62s;
    const Clock::duration accounts_length = short_form ? 2s : 5s;
    // A stop folds the write-ahead log into the file, so that the growth measured is what stays.
    target.restart();
    const std::uintmax_t before = target.data_bytes();
    Honest honest(target);

    std::vector<Player> counters;
    for (int n = 0; n < kStatisticAddresses * kAccountsPerAddress; ++n) {
        counters.push_back(device_account(target, attacker_address(n % kStatisticAddresses)));
    }
    const int statistics = on_threads(static_cast<int>(counters.size()), statistics_length, [&](int n) {
        return accepted_in(send(target, counters[n], std::vector(kCallsPerBatch, statistic())));
    });
    const double statistic_seconds = std::chrono::duration<double>(statistics_length).count();
    const int rows = statistics * kRowsPerStatistic;

    const int accounts = on_threads(kAccountAddresses, accounts_length, [&](int n) {
        Player stranger{.source = attacker_address(100 + n)};
        std::vector<Call> calls;
        while (calls.size() < 16) calls.push_back(registration());
        return accepted_in(send(target, stranger, std::move(calls)));
    });

    honest.judge(outcome);
    target.restart();
    const double grown = static_cast<double>(target.data_bytes() - std::min(before, target.data_bytes())) / 1e6;
    outcome.figure("statistics rows stored", fmt::format("{} in {:.0f} s", rows, statistic_seconds));
    outcome.figure("statistics rows a day at that pace", fmt::format("{:.0f}", rows / statistic_seconds * 86'400));
    outcome.figure("data MB grown", fmt::format("{:.1f}", grown));
    outcome.figure("device accounts made",
                   fmt::format("{} in {:.0f} s from {} addresses", accounts,
                               std::chrono::duration<double>(accounts_length).count(), kAccountAddresses));
    // What all players together may store: a twentieth of a day's at once, then the day's rate.
    outcome.require(rows <= backend::kStatisticsPerDay / 20 + 12 * statistic_seconds + 1000,
                    "statistics passed the rate for all");
    const backend::Rate in_all = backend::Limits().accounts_in_all;
    outcome.require(accounts <= in_all.burst + 1 + accounts_length / in_all.refill,
                    "device accounts passed the rate for all");
    return outcome;
}

}  // namespace attack
