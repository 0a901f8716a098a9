// Years of mail: many records that have ended or are for somebody else, then players who save, each of whom
// asks for the records at every save as the game does.
#include <mutex>

#include "attack/attacks.h"
#include "backend/database.h"
#include "backend/wire.h"

namespace attack {
namespace {

constexpr int kLiveForEveryone = 3;

// Straight into the file, which is quicker than one operator command a record; the server goes on serving.
void write_old_records(const Target& target, int count) {
    sqlite::Database database = backend::open_database(target.data());
    const std::int64_t now = backend::stored_time(backend::system_time());
    sqlite::Transaction transaction(database);
    for (int n = 0; n < count; ++n) {
        // Nine in ten have ended; the rest are for players who are not playing now.
        const bool ended = n % 10 != 0;
        const std::string target_id = ended ? backend::kEveryone : backend::player_id(1'000'000 + n);
        database.run("INSERT INTO records VALUES (?, ?, ?, 's_Gold_VALUE', 100, '지난 선물', '고맙습니다')", n,
                     target_id, ended ? now - 3600 - n : now + 86400);
    }
    for (int n = 0; n < kLiveForEveryone; ++n) {
        database.run("INSERT INTO records VALUES (?, '###', ?, 's_Ruby_VALUE', 10, '새 선물', '모두에게')", count + n,
                     now + 86400);
    }
    transaction.commit();
}

}  // namespace

Outcome run_mail(Target& target, bool short_form) {
    Outcome outcome;
    const int records = short_form ? 10'000 : 100'000;
    const int players = short_form ? 8 : 64;
    const auto length = short_form ? 5s : 20s;
    write_old_records(target, records);
    outcome.figure("records ever sent", std::to_string(records + kLiveForEveryone));

    std::vector<Player> signed_in;
    for (int i = 0; i < players; ++i) {
        Player player = device_account(target, attacker_address(i));
        if (!send(target, player, {claim_call(player)})) throw std::runtime_error("a player could not claim its copy");
        signed_in.push_back(std::move(player));
    }

    std::mutex mutex;
    std::vector<double> milliseconds;
    int errors = 0;
    std::size_t reply_bytes = 0;
    std::size_t mails = 0;
    std::vector<std::thread> threads;
    const auto end = std::chrono::steady_clock::now() + length;
    for (Player& player : signed_in) {
        threads.emplace_back([&] {
            while (std::chrono::steady_clock::now() < end) {
                // A save: the records and the device record, then the six datasets.
                Posted asked;
                const auto replies = send(
                    target, player,
                    {{backend::call::kEvent, backend::event::kRecords, {}}, {backend::call::kEvent, "LOAD_PLAYER", {}}},
                    &asked);
                Posted saved;
                const auto uploaded = send(target, player, upload_calls(std::string(2000, 'A')), &saved);
                const auto ok = [](const auto& answer) {
                    return answer && std::ranges::all_of(*answer, &backend::Reply::ok);
                };
                {
                    const std::scoped_lock lock(mutex);
                    milliseconds.insert(milliseconds.end(), {asked.milliseconds, saved.milliseconds});
                    errors += !ok(replies) + !ok(uploaded);
                    if (ok(replies) && replies->size() == 2 && !replies->front().data.empty()) {
                        reply_bytes = std::max(reply_bytes, asked.body.size());
                        const auto& set = replies->front().data.front().map;
                        mails = set ? set->size() : 0;
                    }
                }
                std::this_thread::sleep_for(100ms);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();

    const Latency latency = latency_of(std::move(milliseconds), errors);
    latency.add_to(outcome, "players");
    outcome.figure("records in a reply", std::to_string(mails));
    outcome.figure("largest reply bytes", std::to_string(reply_bytes));
    outcome.figure("server MB", fmt::format("{:.1f}", target.megabytes()));
    outcome.require(latency.errors == 0, "a save failed");
    require_quick(outcome, target, latency.p99 < 50, "players waited");
    outcome.require(mails == kLiveForEveryone, "a reply carried records that the player cannot receive");
    return outcome;
}

}  // namespace attack
