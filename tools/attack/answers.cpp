// Answers that their clients do not take, or take slowly, bodies held open beside a shared address's own saves, and
// requests sent all at once on a connection: what each costs the server, the kernel and the honest players beside.
#include <poll.h>

#include <fstream>
#include <mutex>

#include "attack/attacks.h"
#include "attack/connection.h"
#include "attack/trickles.h"
#include "attack/unread.h"
#include "engine/core/text.h"

namespace attack {
namespace {

using Clock = std::chrono::steady_clock;

// What the kernel holds of the server's connections: what its end has yet to send or to see taken, and what came to
// the clients and was not read yet.
struct KernelShare {
    double server_megabytes = 0;
    double client_megabytes = 0;
};

KernelShare kernel_share(const Target& target) {
    const int port = parse_int(target.url().substr(target.url().rfind(':') + 1));
    KernelShare share;
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);  // the names of the columns
    while (std::getline(table, line)) {
        // "  0: 0100007F:1F90 0200007F:D431 01 00000000:00000000 ..."
        const std::vector<std::string> words = split(trim(line), ' ');
        std::vector<std::string> columns;
        for (const std::string& word : words) {
            if (!word.empty()) columns.push_back(word);
        }
        if (columns.size() < 5) continue;
        const auto port_of = [](const std::string& end) {
            return std::stoi(end.substr(end.find(':') + 1), nullptr, 16);
        };
        const std::string& queues = columns[4];
        const double sending = std::stoul(queues.substr(0, queues.find(':')), nullptr, 16) / 1e6;
        const double come = std::stoul(queues.substr(queues.find(':') + 1), nullptr, 16) / 1e6;
        if (port_of(columns[1]) == port) share.server_megabytes += sending;
        if (port_of(columns[2]) == port) share.client_megabytes += come;
    }
    return share;
}

// Watches the kernel's share while an attack runs, and keeps the most of each.
class KernelWatch {
public:
    explicit KernelWatch(const Target& target)
        : thread_([this, &target] {
              while (!stopping_) {
                  const KernelShare now = kernel_share(target);
                  {
                      const std::scoped_lock lock(mutex_);
                      most_.server_megabytes = std::max(most_.server_megabytes, now.server_megabytes);
                      most_.client_megabytes = std::max(most_.client_megabytes, now.client_megabytes);
                  }
                  std::this_thread::sleep_for(100ms);
              }
          }) {}
    ~KernelWatch() { stop(); }

    void stop() {
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
    }
    void add_to(Outcome& outcome) {
        stop();
        outcome.figure("kernel MB at the server's end at most", fmt::format("{:.1f}", most_.server_megabytes));
        outcome.figure("kernel MB come to the clients at most", fmt::format("{:.1f}", most_.client_megabytes));
    }

private:
    std::atomic<bool> stopping_ = false;
    std::mutex mutex_;
    KernelShare most_;
    std::thread thread_;
};

// Accounts that each store a dataset of 250 KB and ask for it four times a batch, about 1 MB of answer; their
// batches. Each is made and stored from an address of its own, past the byte budget of one, and asked for from
// wherever.
std::vector<std::string> own_reads(const Target& target, int accounts) {
    static int made = 0;
    std::vector<std::string> batches;
    for (int i = 0; i < accounts; ++i) {
        Player player = device_account(target, attacker_address(1000 + made++));
        const auto claimed = send(target, player, {claim_call(player)});
        const auto uploaded = send(target, player, upload_calls(std::string(250'000, 'A')));
        if (!claimed || !uploaded || !std::ranges::all_of(*uploaded, &backend::Reply::ok)) {
            throw std::runtime_error("an attacking account could not store its data");
        }
        batches.push_back(
            batch_json(player, std::vector<backend::Call>(4, {backend::call::kEvent, "LOAD_DATASET1", {}})));
    }
    return batches;
}

std::string post_request(const std::string& batch) {
    return fmt::format(
        "POST /batch HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: {}\r\n\r\n{}",
        batch.size(), batch);
}

// The length of the whole answer at the start of `text`, once its head has come.
std::optional<std::size_t> answer_length(std::string_view text) {
    const auto end = text.find("\r\n\r\n");
    if (end == std::string_view::npos) return std::nullopt;
    const auto field = text.find("Content-Length: ");
    if (field == std::string_view::npos || field > end) return end + 4;
    return end + 4 + parse_long(text.substr(field + 16, text.find("\r\n", field) - field - 16));
}

}  // namespace

Outcome run_unread_accounts(Target& target, bool short_form) {
    Outcome outcome;
    const int accounts = short_form ? 40 : 200;
    const auto length = short_form ? 4s : 20s;
    const std::string address = attacker_address(0);
    const std::vector<std::string> batches = own_reads(target, accounts);

    Honest honest(target, 10);
    KernelWatch kernel(target);
    Unread unread(target, batches, {address}, accounts);
    unread.run_for(length);
    kernel.add_to(outcome);
    honest.judge(outcome);

    outcome.figure("accounts of the attacking address", std::to_string(accounts));
    unread.tally().add_to(outcome);
    return outcome;
}

Outcome run_slow_readers(Target& target, bool short_form) {
    Outcome outcome;
    const int addresses = short_form ? 4 : 20;
    const int accounts_per_address = 8;
    const int per_account = 2;
    const auto length = short_form ? 5s : 20s;
    // Each connection takes this much of what came, every turn.
    constexpr std::size_t kTaken = 16 * 1024;
    constexpr auto kTurn = 50ms;

    struct Reader {
        std::string address;
        std::string request;
        Connection connection;
        std::size_t sent = 0;
        std::string came;
    };
    std::vector<Reader> readers;
    for (int a = 0; a < addresses; ++a) {
        for (const std::string& batch : own_reads(target, accounts_per_address)) {
            for (int i = 0; i < per_account; ++i) readers.push_back({attacker_address(a), post_request(batch)});
        }
    }

    const std::size_t count = readers.size();
    Honest honest(target);
    KernelWatch kernel(target);
    int begun = 0;
    int answers = 0;
    int cut = 0;
    std::string piece(kTaken, '\0');
    for (const auto end = Clock::now() + length; Clock::now() < end;) {
        const auto turn = Clock::now() + kTurn;
        for (Reader& reader : readers) {
            if (!reader.connection.open()) {
                reader.connection = Connection(reader.address, target);
                reader.sent = 0;
                reader.came.clear();
                if (!reader.connection.open()) continue;
            }
            // Over TLS the handshake goes on within these calls, a step a turn.
            if (reader.sent < reader.request.size()) {
                const ssize_t sent =
                    reader.connection.send(reader.request.data() + reader.sent, reader.request.size() - reader.sent);
                if (sent > 0) reader.sent += sent;
                if (sent < 0) {
                    ++cut;
                    reader.connection.close();
                }
                continue;
            }
            const ssize_t size = reader.connection.receive(piece.data(), piece.size());
            if (size < 0) {
                ++cut;
                reader.connection.close();
                continue;
            }
            const bool had_head = answer_length(reader.came).has_value();
            reader.came.append(piece.data(), size);
            const auto whole = answer_length(reader.came);
            begun += whole && !had_head;
            if (whole && reader.came.size() >= *whole) {
                ++answers;
                reader.came.clear();
                reader.sent = 0;  // and asks again
            }
        }
        std::this_thread::sleep_until(turn);
    }
    const double megabytes = target.peak_megabytes();
    readers.clear();
    kernel.add_to(outcome);
    honest.judge(outcome);

    outcome.figure("slow readers", std::to_string(count));
    outcome.figure("answers begun", std::to_string(begun));
    outcome.figure("answers they took whole", std::to_string(answers));
    outcome.figure("connections the server cut", std::to_string(cut));
    outcome.figure("server MB at most during the reads", fmt::format("{:.1f}", megabytes));
    // Else the readers never spoke to the server, and nothing was tried.
    outcome.require(begun > 0, "no answer reached the slow readers");
    return outcome;
}

Outcome run_shared_bodies(Target& target, bool short_form) {
    Outcome outcome;
    const auto length = short_form ? 5s : 20s;
    const int savers = 20;
    // Each saves the largest bag this often, within what an account may upload however long it goes on (the game
    // saves about every 20 s); once a second, the saves were refused in the long form with no attack beside them.
    constexpr auto kSavePace = 3s;
    const std::string address = attacker_address(0);
    const std::string held = fmt::format(
                                 "POST /batch HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                                 "Content-Length: {}\r\n\r\n",
                                 backend::kMaxBodyBytes) +
                             std::string(backend::kMaxBodyBytes - 1, ' ');

    // Players behind the same address, who save the game's largest bag on connections of their own.
    std::vector<Player> players;
    for (int i = 0; i < savers; ++i) {
        Player player = device_account(target, address);
        player.connection = std::make_shared<KeptConnection>(address);
        if (!send(target, player, {claim_call(player)})) throw std::runtime_error("a saver could not claim its copy");
        players.push_back(std::move(player));
    }

    Honest honest(target);
    std::atomic<bool> stopping = false;
    std::mutex mutex;
    std::vector<double> milliseconds;
    int errors = 0;
    std::vector<std::thread> saving;
    for (Player& player : players) {
        saving.emplace_back([&] {
            while (!stopping) {
                const auto next = Clock::now() + kSavePace;
                Posted posted;
                const auto replies = send(target, player, upload_calls(std::string(75'000, 'A')), &posted);
                const std::scoped_lock lock(mutex);
                milliseconds.push_back(posted.milliseconds);
                errors += !replies || !std::ranges::all_of(*replies, &backend::Reply::ok);
                while (!stopping && Clock::now() < next) std::this_thread::sleep_for(20ms);
            }
        });
    }

    // Two bodies of the largest size less their last byte, held open; each that the server ends is sent again.
    struct Body {
        Connection connection;
        std::size_t sent = 0;
    };
    Body bodies[2];
    int refused = 0;
    int closed = 0;
    for (const auto end = Clock::now() + length; Clock::now() < end;) {
        pollfd polled[2];
        for (int i = 0; i < 2; ++i) {
            if (!bodies[i].connection.open()) bodies[i] = {Connection(address, target)};
            const short wanted = POLLIN | (bodies[i].sent < held.size() ? POLLOUT : 0);
            polled[i] = {bodies[i].connection.socket(), bodies[i].connection.events(wanted), 0};
        }
        ::poll(polled, 2, 10);
        for (int i = 0; i < 2; ++i) {
            Body& body = bodies[i];
            if (!body.connection.open()) continue;
            const short events = body.connection.happened(polled[i].revents);
            if (events & (POLLIN | POLLERR | POLLHUP)) {
                char answer[16] = {};
                const ssize_t size = body.connection.receive(answer, sizeof answer - 1);
                // Over TLS what came may have been the handshake's own.
                if (size != 0 || (events & (POLLERR | POLLHUP))) {
                    (size > 0 && std::string_view(answer).starts_with("HTTP/1.1 ") ? refused : closed) += 1;
                    body.connection.close();
                    continue;
                }
            }
            if ((events & POLLOUT) && body.sent < held.size()) {
                const std::size_t part = std::min<std::size_t>(64 << 10, held.size() - body.sent);
                const ssize_t sent = body.connection.send(held.data() + body.sent, part);
                if (sent > 0) body.sent += sent;
            }
        }
    }
    const auto whole = std::ranges::count_if(bodies, [&](const Body& body) { return body.sent == held.size(); });
    for (Body& body : bodies) body.connection.close();
    stopping = true;
    for (std::thread& thread : saving) thread.join();
    honest.judge(outcome);

    const Latency saves = latency_of(std::move(milliseconds), errors);
    saves.add_to(outcome, "saves behind the attacking address");
    outcome.figure("held bodies the server answered", std::to_string(refused));
    outcome.figure("held bodies the server closed without a word", std::to_string(closed));
    outcome.figure("held whole at the end", std::to_string(whole));
    // Else no body reached the server as a request, and nothing was tried.
    outcome.require(refused > 0 || whole > 0, "no held body was taken or answered");
    outcome.require(saves.errors == 0, "a save behind the attacking address failed");
    return outcome;
}

Outcome run_pipelined(Target& target, bool short_form) {
    Outcome outcome;
    // With fewer places than connections, in the long form, so that the pipelining ones must give way.
    const int connections = short_form ? 200 : 1200;
    if (!short_form) target.restart({"--connections", "500"});
    const int per_address = 60;
    const auto length = short_form ? 4s : 20s;
    constexpr int kPings = 1000;
    std::string pings;
    for (int i = 0; i < kPings; ++i) pings += "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

    struct Pipe {
        std::string address;
        Connection connection;
        std::size_t sent = 0;
        Clock::time_point opened;
        int answers = 0;
        int in_first_second = 0;
        std::string tail;  // of what came, in case a status line is cut in two
    };
    std::vector<Pipe> pipes;
    for (int i = 0; i < connections; ++i) pipes.push_back({attacker_address(i / per_address)});

    Honest honest(target);
    KernelWatch kernel(target);
    int opened = 0;
    int most_in_first_second = 0;
    long answers = 0;
    char piece[64 << 10];
    for (const auto end = Clock::now() + length; Clock::now() < end;) {
        std::vector<pollfd> polled;
        const auto now = Clock::now();
        for (Pipe& pipe : pipes) {
            if (!pipe.connection.open()) {
                pipe.connection = Connection(pipe.address, target);
                pipe.sent = 0;
                pipe.answers = pipe.in_first_second = 0;
                pipe.opened = now;
                opened += pipe.connection.open();
            }
            const short wanted = POLLIN | (pipe.sent < pings.size() ? POLLOUT : 0);
            polled.push_back({pipe.connection.socket(), pipe.connection.events(wanted), 0});
        }
        ::poll(polled.data(), polled.size(), 10);
        for (std::size_t i = 0; i < pipes.size(); ++i) {
            Pipe& pipe = pipes[i];
            if (!pipe.connection.open()) continue;
            const short events = pipe.connection.happened(polled[i].revents);
            if ((events & POLLOUT) && pipe.sent < pings.size()) {
                const ssize_t sent = pipe.connection.send(pings.data() + pipe.sent, pings.size() - pipe.sent);
                if (sent > 0) pipe.sent += sent;
            }
            if (!(events & (POLLIN | POLLERR | POLLHUP))) continue;
            // As much as one plain read would take; over TLS that is several records.
            std::size_t size = 0;
            bool over = false;
            while (size < sizeof piece) {
                const ssize_t more = pipe.connection.receive(piece + size, sizeof piece - size);
                if (more <= 0) {
                    over = more < 0;
                    break;
                }
                size += more;
            }
            if (over) pipe.connection.close();
            if (size == 0) continue;
            const std::string text = pipe.tail + std::string(piece, size);
            int count = 0;
            for (auto at = text.find("HTTP/1.1 204"); at != std::string::npos; at = text.find("HTTP/1.1 204", at + 1)) {
                ++count;
            }
            pipe.tail = text.substr(text.size() > 11 ? text.size() - 11 : 0);
            pipe.answers += count;
            answers += count;
            if (Clock::now() - pipe.opened < 1s) {
                pipe.in_first_second += count;
                most_in_first_second = std::max(most_in_first_second, pipe.in_first_second);
            }
        }
    }
    pipes.clear();
    kernel.add_to(outcome);
    honest.judge(outcome);

    outcome.figure("pipelining connections at once", std::to_string(connections));
    outcome.figure("connections opened", std::to_string(opened));
    outcome.figure("pings answered", std::to_string(answers));
    outcome.figure("most answered on one connection in its first second", std::to_string(most_in_first_second));
    outcome.require(answers > 0, "no ping was answered");
    outcome.require(most_in_first_second < kPings, "a connection's pings were all answered within a second");
    return outcome;
}

}  // namespace attack
