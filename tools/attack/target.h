// What every attack needs: a backend of its own on loopback, and blocking requests that can come from any
// address of 127.0.0.0/8, so that an attacker stands apart from the honest players it is measured against.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "backend/protocol.h"

namespace attack {

using namespace std::chrono_literals;

inline constexpr char kHonestAddress[] = "127.0.0.1";

// The address of attacker `index`, from 127.0.0.2 on.
std::string attacker_address(int index);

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

// `backend serve` in a folder of its own, which goes with this object.
class Target {
public:
    explicit Target(std::filesystem::path program);
    Target(const Target&) = delete;
    ~Target();

    const std::string& url() const { return url_; }
    const std::filesystem::path& data() const { return data_; }
    pid_t process() const { return process_; }

    // Of the server process: now, and the most it has held.
    double megabytes() const;
    double peak_megabytes() const;
    std::uintmax_t data_bytes() const;

    // `backend COMMAND --data FOLDER ARGUMENTS...`, while the server goes on serving.
    Command run_operator(const std::string& command, const std::vector<std::string>& arguments = {}) const;
    // Stops the server (SIGTERM, then waits), and starts it again on the same folder.
    void restart();

private:
    void start();
    void stop();

    std::filesystem::path program_;
    std::filesystem::path root_;
    std::filesystem::path data_;
    std::string url_;
    pid_t process_ = 0;
};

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

// A device account that has signed in, as the game's first start makes one.
struct Player {
    std::string session;
    std::string device;
    std::string player_id;
    std::string source = kHonestAddress;
    std::int64_t sequence = 1;
};

Player device_account(const Target& target, const std::string& source = kHonestAddress);
// Sends the calls as one batch of this player's; none when the answer was not a list of replies.
std::optional<std::vector<backend::Reply>> send(const Target& target, Player& player, std::vector<backend::Call> calls,
                                                Posted* posted = nullptr);
std::string batch_json(Player& player, std::vector<backend::Call> calls);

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

// Honest players on 127.0.0.1 who ping, read the chat and save while an attack runs, each on a thread of its
// own, and time every answer.
class Honest {
public:
    Honest(const Target& target, int players = 4, std::chrono::milliseconds pause = 50ms);
    ~Honest();
    // Stops them and tells how they fared.
    Latency stop();

private:
    void play(Player player);

    const Target& target_;
    std::chrono::milliseconds pause_;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> threads_;
    std::vector<std::vector<double>> milliseconds_;
    std::vector<int> errors_;
};

Latency latency_of(std::vector<double> milliseconds, int errors);

}  // namespace attack
