// Reads that cost the server more than they look: the same legal batch of loads over and over from one address,
// loads beside a write, replies that escaping makes larger, bodies nested deep, and reads that never stop while
// players save.
#include <poll.h>
#include <sys/socket.h>

#include <mutex>

#include "attack/attacks.h"
#include "attack/connection.h"
#include "backend/wire.h"
#include "engine/core/text.h"

namespace attack {
namespace {

using Clock = std::chrono::steady_clock;
using backend::Call;

constexpr std::size_t kLoadsPerBatch = 256;
// A first dataset this large lets a whole batch of loads of it just fit in one reply.
constexpr std::size_t kFittingBag = 3'900;

// An account from `source` whose first dataset holds `bag`.
Player hoarder(const Target& target, const std::string& source, const std::string& bag) {
    Player player = device_account(target, source);
    const auto claimed = send(target, player, {claim_call(player)});
    const auto stored = send(target, player, upload_calls(bag));
    if (!claimed || !stored || !std::ranges::all_of(*stored, &backend::Reply::ok)) {
        throw std::runtime_error("the attacker could not store its dataset");
    }
    return player;
}

std::vector<Call> loads(std::size_t count) {
    return std::vector<Call>(count, {backend::call::kEvent, "LOAD_DATASET1", {}});
}

// What the attackers got, summed over their threads.
struct Tally {
    std::mutex mutex;
    int batches = 0;
    int unanswered = 0;
    std::map<std::string, int> replies;  // by error, "" for the ones answered
    std::size_t largest_reply = 0;

    void count(const Posted& posted) {
        const auto decoded = backend::wire::decode_replies(posted.body);
        const std::scoped_lock lock(mutex);
        ++batches;
        largest_reply = std::max(largest_reply, posted.body.size());
        if (!decoded) {
            ++unanswered;
            return;
        }
        for (const backend::Reply& reply : *decoded) ++replies[reply.error];
    }

    void add_to(Outcome& outcome) {
        outcome.figure("attacking batches", std::to_string(batches));
        outcome.figure("attacking batches unanswered", std::to_string(unanswered));
        for (const auto& [error, count] : replies) {
            outcome.figure(fmt::format("attacking calls {}", error.empty() ? "answered" : error),
                           std::to_string(count));
        }
        outcome.figure("largest reply bytes", std::to_string(largest_reply));
    }
};

// Sends `request` from `source` again and again on each of `connections` threads until `end`.
std::vector<std::thread> loop(const Target& target, const std::string& request, const std::string& source,
                              int connections, Clock::time_point end, Tally& tally) {
    constexpr int kMostRounds = 100'000;
    std::vector<std::thread> threads;
    for (int connection = 0; connection < connections; ++connection) {
        threads.emplace_back([&target, &tally, request, source, end] {
            for (int round = 0; round < kMostRounds && Clock::now() < end; ++round) {
                tally.count(post(target.url() + backend::kBatchPath, request, source, 30s));
            }
        });
    }
    return threads;
}

void join(std::vector<std::thread>& threads) {
    for (std::thread& thread : threads) thread.join();
}

// One player who sends `calls` one batch after another until `end`, and times each.
Latency probe(const Target& target, Player player, const std::function<std::vector<Call>(int)>& calls,
              Clock::time_point end) {
    constexpr int kMostProbes = 10'000;
    std::vector<double> milliseconds;
    int errors = 0;
    for (int n = 0; n < kMostProbes && Clock::now() < end; ++n) {
        Posted posted;
        const auto replies = send(target, player, calls(n), &posted);
        errors += !replies || !std::ranges::all_of(*replies, &backend::Reply::ok);
        milliseconds.push_back(posted.milliseconds);
        std::this_thread::sleep_for(20ms);
    }
    return latency_of(std::move(milliseconds), errors);
}

// A connection that sends its request whole and never reads the answer, with as small a window as it can ask.
class Deaf {
public:
    Deaf(const Target& target, const std::string& source, const std::string& request) : connection_(source, target) {
        if (!connection_.open()) return;
        const int window = 4096;
        ::setsockopt(connection_.socket(), SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
        const std::string whole = fmt::format(
            "POST /batch HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: "
            "{}\r\n\r\n{}",
            request.size(), request);
        std::size_t sent = 0;
        constexpr int kMostWaits = 100;
        for (int wait = 0; wait < kMostWaits && sent < whole.size(); ++wait) {
            pollfd polled{connection_.socket(), connection_.events(POLLOUT), 0};
            if (::poll(&polled, 1, 100) != 1 || (polled.revents & (POLLERR | POLLHUP))) continue;
            const ssize_t more = connection_.send(whole.data() + sent, whole.size() - sent);
            if (more > 0) sent += static_cast<std::size_t>(more);
        }
        sent_ = sent == whole.size();
    }
    Deaf(const Deaf&) = delete;
    bool sent() const { return sent_; }

private:
    Connection connection_;
    bool sent_ = false;
};

}  // namespace

Outcome run_looping(Target& target, bool short_form) {
    Outcome outcome;
    constexpr int kConnections = 48;
    const auto length = short_form ? 3s : 20s;
    Player attacker = hoarder(target, attacker_address(0), std::string(kFittingBag, 'A'));
    const std::string request = batch_json(attacker, loads(kLoadsPerBatch));
    Player other = device_account(target, honest_address(250));

    Honest honest(target);
    Tally tally;
    const auto end = Clock::now() + length;
    std::vector<std::thread> threads = loop(target, request, attacker_address(0), kConnections, end, tally);
    const Latency empty = probe(
        target, other, [](int) { return std::vector<Call>(); }, end);
    join(threads);
    honest.judge(outcome);
    tally.add_to(outcome);
    empty.add_to(outcome, "another player's empty batches");
    outcome.require(empty.errors == 0, "another player's empty batch failed");
    require_quick(outcome, target, empty.p99 < 50, "another player's empty batches waited");
    return outcome;
}

Outcome run_mixed(Target& target, bool short_form) {
    Outcome outcome;
    constexpr int kAddresses = 8;
    // Four from each address in full, which is a flood of requests too; one in the short form.
    const int connections_each = short_form ? 1 : 4;
    const auto length = short_form ? 3s : 20s;
    std::vector<std::string> requests;
    for (int address = 0; address < kAddresses; ++address) {
        Player attacker = hoarder(target, attacker_address(address), std::string(kFittingBag, 'A'));
        std::vector<Call> calls = loads(kLoadsPerBatch - 1);
        calls.push_back({backend::call::kJoinTeam, backend::kChatTeam, {}});
        requests.push_back(batch_json(attacker, std::move(calls)));
    }
    Player saver = device_account(target, honest_address(250));
    if (!send(target, saver, {claim_call(saver)})) throw std::runtime_error("the saver could not claim its copy");

    Honest honest(target);
    Tally tally;
    const auto end = Clock::now() + length;
    std::vector<std::thread> threads;
    for (int address = 0; address < kAddresses; ++address) {
        for (std::thread& thread :
             loop(target, requests[address], attacker_address(address), connections_each, end, tally)) {
            threads.push_back(std::move(thread));
        }
    }
    // Small saves, so that fifty a second stay within one account's rate of uploads.
    const Latency saves = probe(
        target, saver, [](int n) { return upload_calls(fmt::format("{:A<300}", n)); }, end);
    join(threads);
    honest.judge(outcome);
    tally.add_to(outcome);
    saves.add_to(outcome, "another player's saves");
    outcome.require(saves.errors == 0, "another player's save failed");
    require_quick(outcome, target, saves.p99 < 50, "another player's saves waited");
    return outcome;
}

Outcome run_escapes(Target& target, bool short_form) {
    Outcome outcome;
    const int addresses = short_form ? 2 : 8;
    constexpr int kConnectionsEach = 64;
    const auto length = short_form ? 3s : 10s;
    // As large as a dataset may be stored, written out: each character takes six bytes as JSON.
    const std::string bag(43'000, '\x01');
    std::vector<std::string> requests;
    for (int address = 0; address < addresses; ++address) {
        Player attacker = hoarder(target, attacker_address(address), bag);
        requests.push_back(batch_json(attacker, loads(kLoadsPerBatch)));
    }
    // One answer read whole, to see how large each is.
    Tally tally;
    const Posted one = post(target.url() + backend::kBatchPath, requests[0], attacker_address(0), 30s);
    tally.count(one);
    outcome.figure("one attacking batch ms", fmt::format("{:.1f}", one.milliseconds));
    const double idle = target.megabytes();

    Player other = device_account(target, honest_address(250));
    Honest honest(target);
    Latency empty;
    std::thread probing([&] {
        empty = probe(
            target, other, [](int) { return std::vector<Call>(); }, Clock::now() + length);
    });
    std::vector<std::unique_ptr<Deaf>> deaf;
    int sent = 0;
    const auto opening = Clock::now();
    for (int address = 0; address < addresses; ++address) {
        for (int n = 0; n < kConnectionsEach; ++n) {
            sent +=
                deaf.emplace_back(std::make_unique<Deaf>(target, attacker_address(address), requests[address]))->sent();
        }
    }
    outcome.figure("ms to open them", fmt::format("{:.1f}", (Clock::now() - opening) / 1.0ms));
    const Posted late = post(target.url() + backend::kBatchPath, requests[0], attacker_address(0), 30s);
    outcome.figure("one more attacking batch ms", fmt::format("{:.1f}", late.milliseconds));
    probing.join();
    deaf.clear();
    honest.judge(outcome);
    tally.add_to(outcome);
    outcome.figure("connections that do not read", std::to_string(sent));
    outcome.figure("server MB idle", fmt::format("{:.1f}", idle));
    empty.add_to(outcome, "another player's empty batches");
    outcome.require(tally.largest_reply <= backend::kMaxReplyBytes, "a reply passed its bound");
    return outcome;
}

Outcome run_nesting(Target& target, bool short_form) {
    Outcome outcome;
    const int bodies = short_form ? 8 : 48;
    const int at_once = short_form ? 4 : 16;
    Player attacker = device_account(target, attacker_address(0));
    // A member that nothing reads, nested as deep as the body's bound allows.
    const std::string batch = batch_json(attacker, {});
    const std::size_t depth = (backend::kMaxBodyBytes - batch.size() - 16) / 2;
    const std::string body =
        R"({"unread": )" + std::string(depth, '[') + std::string(depth, ']') + "," + batch.substr(1);
    const double idle = target.megabytes();

    Honest honest(target);
    std::mutex mutex;
    std::map<long, int> statuses;
    std::vector<std::thread> threads;
    for (int sender = 0; sender < at_once; ++sender) {
        threads.emplace_back([&, sender] {
            for (int n = sender; n < bodies; n += at_once) {
                const Posted posted = post(target.url() + backend::kBatchPath, body, attacker_address(sender), 60s);
                const std::scoped_lock lock(mutex);
                ++statuses[posted.status];
            }
        });
    }
    join(threads);
    std::this_thread::sleep_for(1s);
    const double after = target.megabytes();
    honest.judge(outcome);
    outcome.figure("body bytes", std::to_string(body.size()));
    for (const auto& [status, count] : statuses)
        outcome.figure(fmt::format("answers {}", status), std::to_string(count));
    outcome.figure("server MB idle", fmt::format("{:.1f}", idle));
    outcome.figure("server MB held after", fmt::format("{:.1f}", after));
    outcome.require(after - idle < 50, "the server kept what the bodies took");
    return outcome;
}

Outcome run_log(Target& target, bool short_form) {
    Outcome outcome;
    constexpr int kReaders = 8;
    // Four from each address in full, which is a flood of requests too; one in the short form.
    const int connections_each = short_form ? 1 : 4;
    const int players = short_form ? 100 : 500;
    const auto length = short_form ? 4s : 60s;
    std::vector<std::string> requests;
    for (int reader = 0; reader < kReaders; ++reader) {
        Player attacker = hoarder(target, attacker_address(reader), std::string(kFittingBag, 'A'));
        requests.push_back(batch_json(attacker, loads(kLoadsPerBatch)));
    }

    Honest honest(target, players);
    Tally tally;
    const auto end = Clock::now() + length;
    std::vector<std::thread> threads;
    for (int reader = 0; reader < kReaders; ++reader) {
        for (std::thread& thread :
             loop(target, requests[reader], attacker_address(reader), connections_each, end, tally)) {
            threads.push_back(std::move(thread));
        }
    }
    join(threads);
    honest.judge(outcome);
    tally.add_to(outcome);
    outcome.figure("players", std::to_string(players));
    outcome.figure("seconds", std::to_string(std::chrono::duration_cast<std::chrono::seconds>(length).count()));
    outcome.figure("log MB at the end", fmt::format("{:.1f}", target.log_bytes() / 1e6));
    outcome.figure("data MB at the end", fmt::format("{:.1f}", target.data_bytes() / 1e6));
    return outcome;
}

}  // namespace attack
