// One account stores as large a dataset as the backend takes, then asks for it 256 times in each batch, from
// several addresses at once, while honest players play and the operator bans and lists players.
#include <mutex>

#include "attack/attacks.h"
#include "backend/wire.h"
#include "engine/core/text.h"

namespace attack {
namespace {

constexpr std::size_t kLoadsPerBatch = 256;

struct OperatorRuns {
    int runs = 0;
    int failures = 0;
    double slowest = 0;
    std::string complaint;
};

}  // namespace

Outcome run_memory(Target& target, bool short_form) {
    Outcome outcome;
    const int attackers = short_form ? 2 : 10;
    // At least this many batches from each, and more until the time is up.
    const int rounds = short_form ? 1 : 3;
    const auto length = short_form ? 3s : 15s;
    constexpr int kMostRounds = 500;
    const double idle = target.megabytes();

    Player hoarder = device_account(target, attacker_address(0));
    const std::size_t stored = store_largest(target, hoarder);
    outcome.figure("largest dataset stored bytes", std::to_string(stored));
    outcome.require(stored > 0, "no dataset could be stored");
    const std::vector<backend::Call> loads(kLoadsPerBatch, {backend::call::kEvent, "LOAD_DATASET1", {}});
    const std::string request = batch_json(hoarder, loads);
    outcome.figure("request bytes", std::to_string(request.size()));

    Honest honest(target);

    std::mutex mutex;
    std::size_t largest_reply = 0;
    int loaded = 0;
    int refused = 0;
    int unanswered = 0;
    int batches = 0;
    std::vector<std::thread> threads;
    for (int attacker = 0; attacker < attackers; ++attacker) {
        threads.emplace_back([&, attacker, end = std::chrono::steady_clock::now() + length] {
            for (int round = 0; round < kMostRounds && (round < rounds || std::chrono::steady_clock::now() < end);
                 ++round) {
                const Posted posted =
                    post(target.url() + backend::kBatchPath, request, attacker_address(attacker), 60s);
                const auto replies = backend::wire::decode_replies(posted.body);
                const std::scoped_lock lock(mutex);
                batches += 1;
                largest_reply = std::max(largest_reply, posted.body.size());
                if (!replies) {
                    unanswered += 1;
                    continue;
                }
                for (const backend::Reply& reply : *replies) (reply.ok() ? loaded : refused) += 1;
            }
        });
    }

    // The operator works beside them: it must not find the database locked.
    OperatorRuns desk;
    std::atomic<bool> attacking = true;
    std::thread operating([&] {
        for (int turn = 0; attacking || turn < 2; ++turn) {
            const Command command = turn % 2 ? target.run_operator("players")
                                             : target.run_operator("ban", {hoarder.player_id, "--hours", "1"});
            desk.runs += 1;
            desk.slowest = std::max(desk.slowest, command.seconds);
            if (command.exit_code != 0) {
                desk.failures += 1;
                desk.complaint = std::string(trim(command.output)).substr(0, 120);
            }
        }
    });
    for (std::thread& thread : threads) thread.join();
    attacking = false;
    operating.join();
    honest.judge(outcome);

    const double peak = target.peak_megabytes();
    outcome.figure("attackers at once", std::to_string(attackers));
    outcome.figure("batches", std::to_string(batches));
    outcome.figure("loads answered", std::to_string(loaded));
    outcome.figure("loads refused", std::to_string(refused));
    outcome.figure("batches unanswered", std::to_string(unanswered));
    outcome.figure("largest reply bytes", std::to_string(largest_reply));
    outcome.figure("server MB idle", fmt::format("{:.1f}", idle));
    outcome.figure("operator runs", std::to_string(desk.runs));
    outcome.figure("operator failures", std::to_string(desk.failures));
    outcome.figure("operator slowest s", fmt::format("{:.2f}", desk.slowest));
    if (!desk.complaint.empty()) outcome.figure("operator said", desk.complaint);

    outcome.require(peak - idle <= 100, "the server grew by more than 100 MB");
    outcome.require(largest_reply <= 2 * backend::kMaxReplyBytes, "a reply passed its bound");
    outcome.require(desk.failures == 0, "an operator command failed");
    return outcome;
}

}  // namespace attack
