// One account stores as large a dataset as the backend takes and asks for it 256 times a batch, about 1 MB of
// answer, from many connections of a few addresses: connections that never read the answer, or that read it and
// ask again at once. Honest players, each from an address of its own, play beside them.
#include <mutex>

#include "attack/attacks.h"
#include "attack/unread.h"
#include "backend/wire.h"
#include "engine/core/text.h"

namespace attack {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kLoadsPerBatch = 256;

Outcome heavy_reads(Target& target, bool short_form, int addresses, int per_address, bool reading) {
    Outcome outcome;
    const auto length = short_form ? 3s : 15s;
    constexpr int kMostBatches = 10'000;  // of each reading connection

    Player hoarder = device_account(target, attacker_address(0));
    const std::size_t stored = store_largest(target, hoarder);
    outcome.require(stored > 0, "no dataset could be stored");
    const std::vector<backend::Call> loads(kLoadsPerBatch, {backend::call::kEvent, "LOAD_DATASET1", {}});
    const std::string request = batch_json(hoarder, loads);
    std::vector<std::string> sources;
    for (int i = 0; i < addresses; ++i) sources.push_back(attacker_address(i));

    Honest honest(target);
    Tally tally;
    std::size_t largest_reply = 0;
    if (reading) {
        std::mutex mutex;
        std::vector<std::thread> threads;
        for (int i = 0; i < addresses * per_address; ++i) {
            threads.emplace_back([&, source = sources[i % addresses], end = Clock::now() + length] {
                for (int batch = 0; batch < kMostBatches && Clock::now() < end; ++batch) {
                    const Posted posted = post(target.url() + backend::kBatchPath, request, source, 60s);
                    const std::scoped_lock lock(mutex);
                    ++tally.sent;
                    tally.count(posted.status);
                    largest_reply = std::max(largest_reply, posted.body.size());
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
    } else {
        Unread unread(target, {request}, sources, per_address);
        unread.run_for(length);
        tally = unread.tally();
    }
    honest.judge(outcome);

    outcome.figure("attacking addresses", std::to_string(addresses));
    outcome.figure("connections from each", std::to_string(per_address));
    outcome.figure("largest dataset stored bytes", std::to_string(stored));
    tally.add_to(outcome);
    if (reading) outcome.figure("largest reply bytes", std::to_string(largest_reply));
    return outcome;
}

}  // namespace

Outcome run_unread(Target& target, bool short_form) {
    return heavy_reads(target, short_form, 1, 64, false);
}

Outcome run_unread_pair(Target& target, bool short_form) {
    return heavy_reads(target, short_form, 2, 64, false);
}

Outcome run_unread_crowd(Target& target, bool short_form) {
    return heavy_reads(target, short_form, 32, 64, false);
}

Outcome run_reread(Target& target, bool short_form) {
    return heavy_reads(target, short_form, 1, 48, true);
}

}  // namespace attack
