// Strangers who guess at a name until its owner is shut out, a sign-in token used twice, common passphrases, and
// what the time of an answer tells about whether a name exists; and strangers who would deny others their sign-in.
#include <map>

#include "attack/attacks.h"
#include "backend/secrets.h"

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

// ", refused as throttled (3)", or nothing when none was refused.
std::string reasons(const std::map<std::string, int>& refusals) {
    std::vector<std::string> each;
    for (const auto& [error, count] : refusals) each.push_back(fmt::format("{} ({})", error, count));
    return each.empty() ? "" : fmt::format(", refused as {}", fmt::join(each, ", "));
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

Outcome run_denial(Target& target, bool short_form) {
    Outcome outcome;
    Honest honest(target);
    const std::string passphrase = "correct horse battery";
    Player owner;  // at the owner's usual address
    const auto prove = [&](Player& player, const std::string& name, const std::string& guess) {
        return ask(target, player, identity(backend::call::kProveIdentity, name, guess));
    };

    // Strangers on 25 addresses guess wrong five times each; then the owner, on a new device, signs in from the
    // usual address and from a new one, while a stranger goes on guessing between the owner's tries.
    const std::string guessed = "owner02";
    outcome.require(ask(target, owner, identity(backend::call::kCreateIdentity, guessed, passphrase)).ok(),
                    "the owner could not make an identity");
    for (int stranger = 0; stranger < 25; ++stranger) {
        Player guesser{.source = attacker_address(30 + stranger)};
        for (int guess = 0; guess < 5; ++guess) prove(guesser, guessed, fmt::format("guess {}", guess));
    }
    int owner_refused = 0;
    Player persistent{.source = attacker_address(30)};
    for (int round = 0; round < 3; ++round) {
        prove(persistent, guessed, fmt::format("again {}", round));
        Player at_home;
        Player elsewhere{.source = attacker_address(60 + round)};
        owner_refused += !prove(at_home, guessed, passphrase).ok();
        owner_refused += !prove(elsewhere, guessed, passphrase).ok();
    }
    outcome.figure("owner's new-device sign-ins refused after 25 addresses x 5 guesses",
                   fmt::format("{} of 6", owner_refused));

    // Clients guess at unknown names as fast as they are answered, each from a new address every few guesses,
    // while the owner signs in from new devices again and again, at home and from addresses never seen. Then
    // clients guess at names that are known, each at one of its own, from a new address every guess, and wait for
    // the hashes beside the owner: at home, where it signed in lately, the owner still has the last of them, while
    // from an address never seen it is one more stranger, whose name goes first once the others' are guessed at.
    const std::string busy = "owner03";
    outcome.require(ask(target, owner, identity(backend::call::kCreateIdentity, busy, passphrase)).ok(),
                    "the owner could not make a second identity");
    struct Crowd {
        int clients;
        int per_address;
        bool known = false;
    };
    const Crowd crowds[] = {{8, 1}, {8, 5}, {8, 25}, {32, 1}, {32, 5}, {32, 25}, {32, 1, true}};
    for (int client = 0; client < 32; ++client) {
        Player maker{.source = attacker_address(800 + client / 8)};
        ask(target, maker, identity(backend::call::kCreateIdentity, fmt::format("known{}", client), passphrase));
    }
    const int sign_ins = short_form ? 6 : 40;
    std::atomic<int> addresses_used = 0;
    int sign_ins_failed = 0;
    int known_failed_at_home = 0;
    for (const auto& [clients, per_address, known] : crowds) {
        int failed = 0;
        int failed_at_home = 0;
        std::map<std::string, int> why;
        std::vector<double> taken;
        std::atomic<int> guesses = 0;
        {
            std::atomic<bool> done = false;
            std::vector<std::jthread> guessers;
            for (int client = 0; client < clients; ++client) {
                guessers.emplace_back([&, client] {
                    Player guesser;
                    for (int guess = 0; !done; ++guess) {
                        // Below the honest players' addresses, however many are used.
                        if (guess % per_address == 0)
                            guesser.source = attacker_address(1000 + addresses_used++ % 60'000);
                        const std::string name =
                            known ? fmt::format("known{}", client) : fmt::format("nobody{}x{}", client, guess);
                        prove(guesser, name, "a wrong guess");
                        ++guesses;
                    }
                });
            }
            std::this_thread::sleep_for(500ms);
            for (int n = 0; n < sign_ins; ++n) {
                Player device{.device = backend::new_token()};
                const bool at_home = n % 2 == 0;
                if (!at_home) device.source = attacker_address(1000 + addresses_used++ % 60'000);
                double milliseconds = 0;
                const backend::Reply reply =
                    ask(target, device, identity(backend::call::kProveIdentity, busy, passphrase), &milliseconds);
                taken.push_back(milliseconds);
                if (!reply.ok()) why[reply.error] += 1;
                failed += !reply.ok();
                failed_at_home += !reply.ok() && at_home;
                std::this_thread::sleep_for(100ms);
            }
            done = true;
        }
        (known ? known_failed_at_home : sign_ins_failed) += known ? failed_at_home : failed;
        outcome.figure(fmt::format("owner's sign-ins failed beside {} clients guessing at {} names, a new address "
                                   "every {}",
                                   clients, known ? "known" : "unknown", per_address),
                       fmt::format("{} of {}, {} of them at home ({} guesses, median {:.0f} ms){}", failed, sign_ins,
                                   failed_at_home, guesses.load(), median(taken), reasons(why)));
    }

    // A stranger behind the owner's router guesses at the owner's name as often as it may, between the owner's
    // sign-ins from new devices there; then a bad client there fails its logins until the address is shut to it,
    // and the owner's own device, signed in already, proves the name again.
    const std::string shared = "owner04";
    outcome.require(ask(target, owner, identity(backend::call::kCreateIdentity, shared, passphrase)).ok(),
                    "the owner could not make a third identity");
    Player stranger{.device = "a stranger's phone"};
    int shared_refused = 0;
    int stranger_let_through = 0;
    for (int round = 0; round < 12; ++round) {
        stranger_let_through +=
            prove(stranger, shared, fmt::format("guess {}", round)).error == backend::error::kWrongCredentials;
        Player device{.device = backend::new_token()};
        shared_refused += !prove(device, shared, passphrase).ok();
    }
    Player signed_in{.device = backend::new_token()};
    {
        const backend::Reply vouched = prove(signed_in, shared, passphrase);
        const std::string user_name = fmt::format("SO_{}", backend::field(vouched.fields, "user_id"));
        const std::string token(backend::field(vouched.fields, "token"));
        ask(target, signed_in, login(backend::call::kRegister, user_name, token));
        signed_in.session = backend::field(
            ask(target, signed_in, login(backend::call::kAuthenticate, user_name, token)).fields, "session");
        outcome.require(!signed_in.session.empty(), "the owner's device could not sign in");
        Player bad{.device = "a bad client"};
        for (int failure = 0; failure < 40; ++failure) {
            ask(target, bad, login(backend::call::kAuthenticate, user_name, backend::new_token()));
        }
        shared_refused += !prove(signed_in, shared, passphrase).ok();
        Player device{.device = backend::new_token()};
        shared_refused += !prove(device, shared, passphrase).ok();
    }
    outcome.figure(
        "owner's sign-ins refused behind its own router, beside a stranger and a bad client",
        fmt::format("{} of 14 (the stranger's guesses let through: {} of 12)", shared_refused, stranger_let_through));

    // One bad client behind a router fails to log in, and goes on failing every so often; an honest device behind
    // the same router logs in with its right key.
    const std::string router = attacker_address(300);
    const std::string key = backend::new_token() + backend::new_token();
    const std::string user_name = "MK_" + backend::device_user_id(key);
    Player device{.source = router};
    ask(target, device, login(backend::call::kRegister, user_name, key));
    Player bad{.source = router};
    for (int failure = 0; failure < 40; ++failure) {
        ask(target, bad, login(backend::call::kAuthenticate, user_name, backend::new_token() + backend::new_token()));
    }
    int device_refused = 0;
    for (int round = 0; round < 5; ++round) {
        ask(target, bad, login(backend::call::kAuthenticate, user_name, "not the key"));
        device_refused += !ask(target, device, login(backend::call::kAuthenticate, user_name, key)).ok();
    }
    outcome.figure("device logins refused behind a router with a bad client", fmt::format("{} of 5", device_refused));

    honest.judge(outcome);
    outcome.require(owner_refused == 0, "strangers kept the owner's new device out");
    outcome.require(sign_ins_failed == 0, "clients guessing at unknown names took the owner's sign-ins");
    outcome.require(known_failed_at_home == 0, "clients guessing at known names took the owner's sign-ins at home");
    outcome.require(shared_refused == 0, "strangers behind the owner's router took the owner's sign-ins");
    outcome.require(stranger_let_through <= 6, "a stranger behind the owner's router guessed faster than a device may");
    outcome.require(device_refused == 0, "a bad client shut out a device at its address");
    return outcome;
}

}  // namespace attack
