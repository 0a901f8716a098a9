// What every attack needs: a backend of its own on loopback, and blocking requests that can come from any
// address of 127.0.0.0/8, so that an attacker stands apart from the honest players it is measured against.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/protocol.h"
#include "headless/certificate.h"

namespace attack {

using namespace std::chrono_literals;

inline constexpr char kHonestAddress[] = "127.0.0.1";

// The address of attacker `index`, from 127.0.0.2 on.
std::string attacker_address(int index);
// The address of honest player `index`, from 127.1.0.1 on: each player stands alone, as players do.
std::string honest_address(int index);

// The figures of one attack and whether the backend held.
struct Outcome {
    std::vector<std::pair<std::string, std::string>> figures;
    std::vector<std::string> failures;

    bool holds() const { return failures.empty(); }
    void figure(std::string name, std::string value) { figures.emplace_back(std::move(name), std::move(value)); }
    // Records `what` as a failure unless `condition` holds.
    void require(bool condition, std::string what) {
        if (!condition) failures.push_back(std::move(what));
    }
};

struct Command {
    int exit_code = -1;
    std::string output;  // standard output and error together
    double seconds = 0;
};

// The 99th percentile in milliseconds that honest players may see, beside any attack.
inline constexpr double kHonestP99 = 50;

// `backend serve` in a folder of its own, which goes with this object. Over TLS it serves a certificate of its own,
// which the clients here trust and verify; there is one target at a time.
class Target {
public:
    // `timed`: whether bounds on speed hold, as on a machine at rest; else they are only printed.
    explicit Target(std::filesystem::path program, bool timed = true, bool tls = false);
    Target(const Target&) = delete;
    ~Target();

    const std::string& url() const { return url_; }
    bool timed() const { return timed_; }
    bool tls() const { return certificate_.has_value(); }
    // Empty when plain.
    std::string certificate() const { return certificate_ ? certificate_->certificate : std::string(); }
    const std::filesystem::path& data() const { return data_; }
    pid_t process() const { return process_; }

    // Of the server process: now, and the most it has held.
    double megabytes() const;
    double peak_megabytes() const;
    std::uintmax_t data_bytes() const;
    // The database's write-ahead log.
    std::uintmax_t log_bytes() const;

    // `backend COMMAND --data FOLDER ARGUMENTS...`, while the server goes on serving.
    Command run_operator(const std::string& command, const std::vector<std::string>& arguments = {}) const;
    // Stops the server (SIGTERM, then waits), and starts it again on the same folder, with these `serve` options.
    void restart(std::vector<std::string> options = {});

private:
    void start();
    void stop();

    std::filesystem::path program_;
    bool timed_;
    std::filesystem::path root_;
    std::filesystem::path data_;
    std::string url_;
    std::optional<SelfSigned> certificate_;
    std::vector<std::string> options_;
    pid_t process_ = 0;
};

// A bound on speed. It holds in the long form, which runs on a machine at rest; the short form runs beside the
// tests, on a machine that may be busy with other work where any answer can be slow, so there it is only printed.
void require_quick(Outcome& outcome, const Target& target, bool condition, std::string what);

struct Posted {
    long status = 0;    // 0 when no answer came
    std::string error;  // why no answer came
    std::string body;
    double milliseconds = 0;

    bool answered() const { return status != 0; }
};

// A blocking POST (or, with an empty body, a GET) from `source`.
Posted post(const std::string& url, const std::string& body, const std::string& source = kHonestAddress,
            std::chrono::milliseconds time_limit = 10s);
Posted ping(const Target& target, const std::string& source = kHonestAddress);
struct Player;
Posted ping(const Target& target, const Player& player);

// One connection that is kept from request to request, as the game keeps its own.
class KeptConnection {
public:
    explicit KeptConnection(std::string source);
    KeptConnection(const KeptConnection&) = delete;
    ~KeptConnection();

    // A blocking POST (or, with an empty body, a GET) on this connection, which opens again if the server closed it.
    Posted post(const std::string& url, const std::string& body, std::chrono::milliseconds time_limit = 10s);

private:
    std::string source_;
    void* easy_;
};

// A device account that has signed in, as the game's first start makes one.
struct Player {
    std::string session;
    std::string device;
    std::string player_id;
    std::string source = kHonestAddress;
    std::int64_t sequence = 1;
    // When set, the player's requests go over it; otherwise each opens a connection of its own.
    std::shared_ptr<KeptConnection> connection;
};

Player device_account(const Target& target, const std::string& source = kHonestAddress);
// Sends the calls as one batch of this player's; none when the answer was not a list of replies.
std::optional<std::vector<backend::Reply>> send(const Target& target, Player& player, std::vector<backend::Call> calls,
                                                Posted* posted = nullptr);
std::string batch_json(Player& player, std::vector<backend::Call> calls);

// The size of the largest first dataset that the backend stored for `player`; 0 if it took none.
std::size_t store_largest(const Target& target, Player& player);

// The six calls of a save whose first dataset holds `bag`, and the claim that must come before the first.
std::vector<backend::Call> upload_calls(const std::string& bag);
backend::Call claim_call(const Player& player);

struct Latency {
    int requests = 0;
    int errors = 0;
    double median = 0;
    double p99 = 0;
    double worst = 0;

    void add_to(Outcome& outcome, const std::string& who) const;
};

// Honest players who play as the game does, each from an address of its own (or from the one `address` gives), over a
// connection that it keeps, and on a thread of its own: every second a connectivity check and a read of the chat, a
// save every 20 s and a chat line every minute. They time every answer, while the server's memory and its log are
// watched.
class Honest {
public:
    explicit Honest(const Target& target, int players = 100,
                    const std::function<std::string(int)>& address = honest_address);
    ~Honest();
    // Stops them and tells how they fared.
    Latency stop();
    // The chat lines that the team took from them so far.
    int lines_said() const { return lines_said_; }
    // Stops them, adds their figures and the server's peaks to `outcome`, and requires what every attack must
    // leave them: no error, a 99th percentile under kHonestP99 (when timed), a server under 300 MB and a log under
    // 64 MB. `who` names them in the figures.
    void judge(Outcome& outcome, const std::string& who = "honest");

private:
    void play(int index, Player player);
    void watch();

    const Target& target_;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> threads_;
    std::vector<std::vector<double>> milliseconds_;
    std::vector<int> errors_;
    std::atomic<std::uintmax_t> most_log_bytes_{0};
    std::atomic<int> lines_said_{0};
};

Latency latency_of(std::vector<double> milliseconds, int errors);

}  // namespace attack
