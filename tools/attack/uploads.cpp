// Many accounts on a few addresses upload the largest saves that the backend takes, back to back, while honest
// players play.
#include "attack/attacks.h"
#include "backend/throttle.h"
#include "backend/wire.h"

namespace attack {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kAddresses = 8;
constexpr int kAccountsPerAddress = 8;
// Six datasets of 79 KB: 474 KB, below the 512 KB that one upload may hold.
constexpr std::size_t kDatasetBytes = 79'000;

std::vector<backend::Call> large_upload(int n) {
    std::vector<backend::Call> calls;
    for (int dataset = 1; dataset <= 6; ++dataset) {
        calls.push_back(
            {backend::call::kEvent,
             fmt::format("{}DATASET{}", backend::event::kSavePrefix, dataset),
             {{"s_Gold_VALUE", std::to_string(n)}, {"p_HeroItemBagList_HKEY", std::string(kDatasetBytes, 'B')}}});
    }
    return calls;
}

}  // namespace

Outcome run_uploads(Target& target, bool short_form) {
    Outcome outcome;
    const Clock::duration length = short_form ? 3s : 20s;
    Honest honest(target);

    std::vector<Player> uploaders;
    for (int n = 0; n < kAddresses * kAccountsPerAddress; ++n) {
        Player player = device_account(target, attacker_address(n % kAddresses));
        send(target, player, {claim_call(player)});
        uploaders.push_back(std::move(player));
    }
    std::atomic<int> accepted = 0;
    std::atomic<int> refused = 0;
    const auto started = Clock::now();
    {
        const auto end = started + length;
        std::vector<std::jthread> threads;
        for (Player& player : uploaders) {
            threads.emplace_back([&, end] {
                // Encoded once: a save again at the same sequence is taken, and the attacker spends nothing on it.
                const std::string body = batch_json(player, large_upload(0));
                while (Clock::now() < end) {
                    const Posted posted = post(target.url() + backend::kBatchPath, body, player.source);
                    const auto replies = posted.answered() ? backend::wire::decode_replies(posted.body) : std::nullopt;
                    const bool ok = replies && std::ranges::all_of(*replies, &backend::Reply::ok);
                    (ok ? accepted : refused) += 1;
                }
            });
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    const double megabytes = accepted * 6.0 * kDatasetBytes / 1e6;
    outcome.figure("uploads accepted", std::to_string(accepted));
    outcome.figure("uploads refused", std::to_string(refused));
    outcome.figure("MB a second accepted", fmt::format("{:.1f}", megabytes / seconds));
    honest.judge(outcome);
    // Each account's first few megabytes at once, then its steady rate.
    const backend::Rate rate = backend::Limits().upload_pieces_per_account;
    const double allowed =
        uploaders.size() * (rate.burst + seconds * 1000.0 / rate.refill.count()) * backend::kUploadPiece / 1e6;
    outcome.require(megabytes <= allowed, "uploads took more than each account's rate");
    return outcome;
}

}  // namespace attack
