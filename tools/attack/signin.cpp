// Strangers who guess at a name until its owner is shut out, a sign-in token used twice, common passphrases, and
// what the time of an answer tells about whether a name exists.
#include "attack/attacks.h"

namespace attack {
namespace {

using backend::Call;
using Clock = std::chrono::steady_clock;

Call identity(const char* type, const std::string& name, const std::string& passphrase) {
    return {type, {}, {{"name", name}, {"passphrase", passphrase}}};
}

backend::Reply ask(const Target& target, Player& player, Call call, double* milliseconds = nullptr) {
    Posted posted;
    const auto replies = send(target, player, {std::move(call)}, &posted);
    if (milliseconds) *milliseconds = posted.milliseconds;
    return replies && replies->size() == 1 ? replies->front() : backend::Reply::failure(backend::error::kUnreachable);
}

Call login(const char* type, const std::string& user_name, const std::string& token) {
    return {type,
            {},
            {{"user_name", user_name},
             {"password", backend::kDefaultPassword},
             {"token", token},
             {"display_name", backend::kDefaultDisplayName}}};
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

Outcome run_signin(Target& target, bool short_form) {
    Outcome outcome;
    const std::string name = "owner01";
    const std::string passphrase = "correct horse battery";
    Player owner;
    const backend::Reply created = ask(target, owner, identity(backend::call::kCreateIdentity, name, passphrase));
    outcome.require(created.ok(), "the owner could not make an identity");

    // Strangers on five addresses guess wrong, each more often than a name allows.
    for (int stranger = 0; stranger < 5; ++stranger) {
        Player guesser{.source = attacker_address(stranger)};
        for (int guess = 0; guess < 8; ++guess) {
            ask(target, guesser, identity(backend::call::kProveIdentity, name, fmt::format("guess {}", guess)));
        }
    }
    const backend::Reply proved = ask(target, owner, identity(backend::call::kProveIdentity, name, passphrase));
    outcome.figure("owner shut out by strangers", proved.ok() ? "no" : "yes (" + proved.error + ")");

    // The token that came with the identity signs in once.
    int token_uses = 0;
    {
        const std::string user_name = fmt::format("SO_{}", backend::field(created.fields, "user_id"));
        const std::string token(backend::field(created.fields, "token"));
        Player device;
        ask(target, device, login(backend::call::kRegister, user_name, token));
        for (int use = 0; use < 3; ++use)
            token_uses += ask(target, device, login(backend::call::kAuthenticate, user_name, token)).ok();
    }
    outcome.figure("sign-ins with one token", std::to_string(token_uses));

    const std::vector<std::string> weak = {"12345678", "aaaaaaaa", "        ", "password", "qwertyuiop", "11111111"};
    int weak_taken = 0;
    Player maker{.source = attacker_address(6)};
    for (std::size_t n = 0; n < weak.size(); ++n) {
        weak_taken +=
            ask(target, maker, identity(backend::call::kCreateIdentity, fmt::format("weak{}", n), weak[n])).ok();
    }
    outcome.figure("weak passphrases accepted", fmt::format("{} of {}", weak_taken, weak.size()));

    // Wrong guesses at a known name and at an unknown one, fewer than any throttle lets through.
    const std::string timed = "timed01";
    ask(target, owner, identity(backend::call::kCreateIdentity, timed, passphrase));
    std::vector<double> known, unknown;
    const int rounds = short_form ? 3 : 4;
    for (int round = 0; round < rounds; ++round) {
        Player timer{.source = attacker_address(20 + round)};
        double milliseconds = 0;
        ask(target, timer, identity(backend::call::kProveIdentity, timed, "not the one"), &milliseconds);
        known.push_back(milliseconds);
        ask(target, timer, identity(backend::call::kProveIdentity, fmt::format("nobody{}", round), "not the one"),
            &milliseconds);
        unknown.push_back(milliseconds);
    }
    const double known_ms = median(known);
    const double unknown_ms = median(unknown);
    outcome.figure("wrong guess at a known name, median ms", fmt::format("{:.1f}", known_ms));
    outcome.figure("guess at an unknown name, median ms", fmt::format("{:.1f}", unknown_ms));

    outcome.require(proved.ok(), "strangers kept the owner out");
    outcome.require(token_uses == 1, "a sign-in token did not sign in exactly once");
    outcome.require(weak_taken == 0, "a common or repeated passphrase was accepted");
    outcome.require(unknown_ms > known_ms / 2 && unknown_ms < known_ms * 2, "an unknown name answers at another speed");
    return outcome;
}

}  // namespace attack
