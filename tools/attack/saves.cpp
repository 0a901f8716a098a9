// What an acknowledged save costs when the backend waits for the disk on every commit: one player saves the
// game's upload of full bags again and again, alone, and each answer is timed.
#include "attack/attacks.h"

namespace attack {

Outcome run_saves(Target& target, bool short_form) {
    Outcome outcome;
    const int saves = short_form ? 50 : 500;
    // An account's uploads have a rate, far above the game's but below saves back to back: another player takes
    // over before one meets it.
    constexpr int kSavesPerPlayer = 25;
    Player player;
    std::vector<double> milliseconds;
    int errors = 0;
    for (int n = 0; n < saves; ++n) {
        if (n % kSavesPerPlayer == 0) {
            player = device_account(target);
            // Over a connection that it keeps, as the game does, so that what is timed is the save and not a
            // handshake for each.
            player.connection = std::make_shared<KeptConnection>(player.source);
            if (!send(target, player, {claim_call(player)})) {
                throw std::runtime_error("the player could not claim its copy");
            }
        }
        // A new bag each time, so that every save changes what is stored.
        std::string bag(12'000, 'A');
        bag.replace(0, std::to_string(n).size(), std::to_string(n));
        Posted posted;
        const auto replies = send(target, player, upload_calls(bag), &posted);
        errors += !replies || !std::ranges::all_of(*replies, &backend::Reply::ok);
        milliseconds.push_back(posted.milliseconds);
    }
    const Latency latency = latency_of(std::move(milliseconds), errors);
    latency.add_to(outcome, "saves");
    outcome.require(latency.errors == 0, "a save failed");
    require_quick(outcome, target, latency.median < 50, "a save took long");
    return outcome;
}

}  // namespace attack
