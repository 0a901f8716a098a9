// build/attack: tries a shared backend as an attacker would, on loopback, and tells whether it held.
#include <CLI/CLI.hpp>

#include "attack/attacks.h"

namespace {

using namespace attack;

struct Attack {
    const char* name;
    const char* purpose;
    Outcome (*run)(Target&, bool short_form);
};

constexpr Attack kAttacks[] = {
    {"baseline", "honest players alone", run_baseline},
    {"floods", "chat, statistics, device accounts and identities from one client", run_floods},
    {"names", "look-alike and invisible nicknames, chat with a false level", run_names},
    {"growth", "statistics and device accounts from many addresses", run_growth},
    {"uploads", "the largest saves, back to back, from 64 accounts on 8 addresses", run_uploads},
    {"teams", "100 accounts on 10 addresses filling one chat team, and a reader who polls", run_teams},
    {"signin", "strangers' guesses, a token used twice, weak passphrases, timing", run_signin},
    {"denial", "strangers at a name, at the hashes and behind a shared router, against those who sign in", run_denial},
    {"throttles", "a new address for every request, and what a throttle's table costs", run_throttles},
    {"memory", "the same large read, many times a batch, from ten addresses at once", run_memory},
    {"mail", "years of old mail, then players who save", run_mail},
    {"saves", "one player's saves, one after another, each waited for", run_saves},
    {"slow", "connections that trickle their requests", run_slow},
    {"unread", "the largest read, from 64 connections of one address that never read it", run_unread},
    {"unread-pair", "the same from two addresses", run_unread_pair},
    {"unread-crowd", "the same from 32 addresses", run_unread_crowd},
    {"reread", "the largest read, from 48 connections of one address that read it and ask again", run_reread},
    {"bodies", "the largest bodies less their last byte, held open from a few addresses", run_bodies},
    {"full", "trickling connections from many addresses, as many as the server holds", run_full},
    {"unread-full", "a server that holds 300, filled from 6 addresses by requests whose answers are never read",
     run_unread_full},
    {"silent-full", "a server that holds 300, filled from 6 addresses by connections that send nothing",
     run_silent_full},
    {"shared-trickle", "trickling connections from the address of 20 players who keep theirs", run_shared_trickle},
    {"unbegun", "thousands of connections that send nothing, and the memory once they close", run_unbegun},
    {"kept", "thousands of connections answered once and kept, and the memory once they close", run_kept},
    {"looping", "one address loops the same legal batch of loads on 48 connections", run_looping},
    {"mixed", "loads beside one write, so that the batch goes to the writer", run_mixed},
    {"escapes", "loads of a dataset that escaping makes six times larger, on connections that do not read",
     run_escapes},
    {"nesting", "bodies of brackets nested two megabytes deep, in a member that nothing reads", run_nesting},
    {"log", "readers that never stop while players save", run_log},
    {"unread-accounts", "many accounts of one address each asking for its own 1 MB, on connections that never read",
     run_unread_accounts},
    {"slow-readers", "1 MB answers taken slowly, from 8 accounts on each of 20 addresses", run_slow_readers},
    {"shared-bodies", "two of the largest bodies held open behind the address where 20 players save",
     run_shared_bodies},
    {"pipelined", "a thousand pings sent at once on each of many connections", run_pipelined},
    {"sessionless", "batches of 2 MB without a session, from the address of 20 players who play beside them",
     run_sessionless},
    {"logins", "batches of 256 right-key sign-ins from 4 addresses with 4 connections each", run_logins},
    {"hellos", "TLS hellos never finished, from 1,000 addresses as fast as they go, half held open", run_hellos},
};

}  // namespace

int main(int argc, char** argv) {
    std::string backend = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "backend").string();
    bool short_form = false;
    bool tls = false;
    std::vector<std::string> names;
    CLI::App app("Runs attacks on a backend of its own, on loopback, and prints what each did", "attack");
    app.add_option("--backend", backend, "The backend program")->capture_default_str();
    app.add_flag("--short", short_form,
                 "The bounded form that runs with the tests, which prints how fast the backend was and holds all else");
    app.add_flag("--tls", tls, "Serve, and attack, over https with a certificate of the backend's own");
    app.add_option("attacks", names, "Which to run; all by default");
    CLI11_PARSE(app, argc, argv);

    int passed = 0;
    int failed = 0;
    for (const Attack& attack : kAttacks) {
        if (!names.empty() && std::ranges::find(names, attack.name) == names.end()) continue;
        fmt::print("{} ({}){}\n", attack.name, attack.purpose, tls ? ", over https" : "");
        std::fflush(stdout);
        Outcome outcome;
        try {
            // The short form runs for a few seconds beside the other tests, on a machine that may be busy: it
            // requires all that the backend must hold however slow the machine is, and prints how fast it was.
            Target target(backend, !short_form, tls);
            outcome = attack.run(target, short_form);
        } catch (const std::exception& failure) {
            outcome.failures.push_back(failure.what());
        }
        for (const auto& [name, value] : outcome.figures) fmt::print("  {}: {} = {}\n", attack.name, name, value);
        for (const std::string& failure : outcome.failures)
            fmt::print("  {}: did not hold: {}\n", attack.name, failure);
        (outcome.holds() ? passed : failed) += 1;
        std::fflush(stdout);
    }
    fmt::print("{} passed, {} failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
}
