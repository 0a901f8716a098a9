// Clients that ask the backend for much work or many bytes in few requests: large batches without a session from the
// address that players share, and batches full of sign-ins that would keep the writer busy.
#include "attack/attacks.h"
#include "backend/secrets.h"
#include "backend/wire.h"

namespace attack {
namespace {

using Clock = std::chrono::steady_clock;

struct Counts {
    std::atomic<int> batches = 0;
    std::atomic<int> unanswered = 0;  // no status, or not a list of replies
    std::atomic<int> answered_calls = 0;
    std::atomic<int> throttled_calls = 0;
    std::atomic<int> other_calls = 0;
    std::atomic<int> most_answered = 0;  // in one batch

    void count(const Posted& posted) {
        ++batches;
        const auto replies = posted.answered() ? backend::wire::decode_replies(posted.body) : std::nullopt;
        if (!replies) return void(++unanswered);
        const int answered = static_cast<int>(std::ranges::count_if(*replies, &backend::Reply::ok));
        answered_calls += answered;
        for (int most = most_answered; answered > most && !most_answered.compare_exchange_weak(most, answered);) {
        }
        for (const backend::Reply& reply : *replies) {
            if (!reply.ok()) (reply.error == backend::error::kThrottled ? throttled_calls : other_calls) += 1;
        }
    }
    void add_to(Outcome& outcome) const {
        outcome.figure("attack batches", std::to_string(batches));
        outcome.figure("of them unanswered", std::to_string(unanswered));
        outcome.figure("attack calls answered", std::to_string(answered_calls));
        outcome.figure("attack calls throttled", std::to_string(throttled_calls));
        outcome.figure("attack calls otherwise refused", std::to_string(other_calls));
        outcome.figure("most attack calls answered in a batch", std::to_string(most_answered));
    }
};

// `connections` threads, each on a kept connection from its address, sending `body` until `length` has passed.
void flood(const Target& target, const std::vector<std::string>& addresses, int connections, const std::string& body,
           Clock::duration length, Counts& counts) {
    const auto end = Clock::now() + length;
    std::vector<std::jthread> clients;
    for (const std::string& address : addresses) {
        for (int n = 0; n < connections; ++n) {
            clients.emplace_back([&, address, end] {
                KeptConnection connection(address);
                while (Clock::now() < end) counts.count(connection.post(target.url() + backend::kBatchPath, body));
            });
        }
    }
}

}  // namespace

Outcome run_sessionless(Target& target, bool short_form) {
    Outcome outcome;
    const auto length = short_form ? 3s : 20s;
    const std::string shared = attacker_address(0);
    // Reads that need a session, padded to nearly the largest body.
    std::vector<backend::Call> calls(10, {backend::call::kEvent,
                                          backend::event::kLoadPrefix + std::string("DATASET1"),
                                          {{"padding", std::string(199'000, 'p')}}});
    const std::string body = backend::wire::encode(backend::Batch{"", "attacker", 1, std::move(calls)});
    outcome.figure("attack batch KB", std::to_string(body.size() / 1024));

    Honest behind(target, 20, [&](int) { return shared; });
    Counts counts;
    flood(target, {shared}, 1, body, length, counts);
    behind.judge(outcome, "honest behind the address");
    counts.add_to(outcome);

    // A player who starts there just after is served at once; one refused tries again, for the figure of how long
    // the flood kept it out.
    Player newcomer = device_account(target, shared);
    const auto started = Clock::now();
    const auto read = [&](Posted& posted) {
        const auto replies = send(target, newcomer, {{backend::call::kEvent, "LOAD_PLAYER", {}}}, &posted);
        return replies && replies->size() == 1 && replies->front().ok();
    };
    Posted first;
    const bool served = read(first);
    outcome.figure("newcomer's first read ms", fmt::format("{:.1f}", first.milliseconds));
    outcome.require(served, "a new player behind the address was refused its first read");
    if (!served) {
        Posted again;
        while (!read(again) && Clock::now() - started < 90s) std::this_thread::sleep_for(250ms);
        outcome.figure("newcomer served after s", fmt::format("{:.1f}", (Clock::now() - started) / 1.0s));
    }
    return outcome;
}

Outcome run_logins(Target& target, bool short_form) {
    Outcome outcome;
    const auto length = short_form ? 3s : 20s;
    constexpr int kAddresses = 4;
    constexpr int kConnectionsEach = 4;
    // One account's right key, 256 times a batch: each sign-in that is let through makes a session.
    const std::string key = backend::new_token() + backend::new_token();
    const backend::Fields login = {
        {"user_name", "MK_" + backend::device_user_id(key)}, {"password", backend::kDefaultPassword}, {"token", key}};
    backend::Fields registration = login;
    registration.emplace_back("display_name", backend::kDefaultDisplayName);
    Player attacker{.source = attacker_address(0)};
    const auto registered = send(target, attacker, {{backend::call::kRegister, {}, registration}});
    if (!registered || !registered->front().ok()) throw std::runtime_error("the attacker could not register");
    const std::string body = backend::wire::encode(backend::Batch{
        "", "attacker", 1, std::vector<backend::Call>(backend::kMaxCalls, {backend::call::kAuthenticate, {}, login})});
    std::vector<std::string> addresses;
    for (int n = 0; n < kAddresses; ++n) addresses.push_back(attacker_address(n));

    Honest honest(target);
    Counts counts;
    flood(target, addresses, kConnectionsEach, body, length, counts);
    honest.judge(outcome);
    counts.add_to(outcome);
    outcome.require(counts.answered_calls > 0, "the attacker never signed in");
    // The game signs in once or twice a batch.
    outcome.require(counts.most_answered <= 8, "a batch signed in many times");
    return outcome;
}

}  // namespace attack
