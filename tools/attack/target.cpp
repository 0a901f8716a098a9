#include "attack/target.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <stdexcept>

#include "backend/secrets.h"
#include "backend/wire.h"
#include "engine/core/text.h"

namespace attack {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kStartLimit = 20s;

// The certificate of the target that serves over TLS, which the clients trust alone; empty when it is plain.
std::string trusted;

double status_megabytes(pid_t process, std::string_view name) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);) {
        // "VmRSS:     1234 kB"
        if (line.starts_with(name)) return parse_long(replace_all(line.substr(name.size()), "kB", "")) / 1024.0;
    }
    return 0;
}

std::size_t append_body(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

pid_t spawn(const std::vector<std::string>& words, const fs::path& output) {
    std::vector<char*> pointers;
    for (const std::string& word : words) pointers.push_back(const_cast<char*>(word.c_str()));
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t process = 0;
    const int failure = posix_spawn(&process, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) throw std::runtime_error("cannot start " + words[0]);
    return process;
}

std::string read_file(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

std::string attacker_address(int index) {
    const int host = 2 + index;
    return fmt::format("127.0.{}.{}", host / 254, host % 254 + 1);
}

std::string honest_address(int index) {
    return fmt::format("127.1.{}.{}", index / 250, index % 250 + 1);
}

Target::Target(fs::path program, bool timed, bool tls) : program_(std::move(program)), timed_(timed) {
    std::string pattern = (fs::temp_directory_path() / "attack-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the backend");
    root_ = pattern;
    data_ = root_ / "data";
    if (tls) {
        certificate_.emplace(root_);
        trusted = certificate_->certificate;
    }
    start();
}

Target::~Target() {
    stop();
    trusted.clear();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void Target::start() {
    const fs::path log = root_ / "serve.log";
    std::vector<std::string> words = {program_.string(), "serve", "--data", data_.string(), "--listen", "127.0.0.1:0"};
    if (certificate_) words.insert(words.end(), {"--cert", certificate_->certificate, "--key", certificate_->key});
    words.insert(words.end(), options_.begin(), options_.end());
    process_ = spawn(words, log);
    for (const auto deadline = Clock::now() + kStartLimit; Clock::now() < deadline;) {
        const std::string said = read_file(log);
        if (const auto at = said.find("serving "); at != std::string::npos && said.find('\n', at) != said.npos) {
            url_ = std::string(trim(said.substr(at + 8, said.find('\n', at) - at - 8)));
            return;
        }
        int status = 0;
        if (waitpid(process_, &status, WNOHANG) == process_) {
            process_ = 0;
            throw std::runtime_error("the backend did not start: " + said);
        }
        std::this_thread::sleep_for(10ms);
    }
    throw std::runtime_error("the backend did not say where it serves");
}

void Target::stop() {
    if (process_ == 0) return;
    kill(process_, SIGTERM);
    int status = 0;
    waitpid(std::exchange(process_, 0), &status, 0);
}

void Target::restart(std::vector<std::string> options) {
    options_ = std::move(options);
    stop();
    start();
}

double Target::megabytes() const {
    return status_megabytes(process_, "VmRSS:");
}

double Target::peak_megabytes() const {
    return status_megabytes(process_, "VmHWM:");
}

std::uintmax_t Target::data_bytes() const {
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(data_)) {
        if (entry.is_regular_file()) bytes += entry.file_size();
    }
    return bytes;
}

std::uintmax_t Target::log_bytes() const {
    std::error_code missing;
    const std::uintmax_t bytes = fs::file_size(data_ / "backend.db-wal", missing);
    return missing ? 0 : bytes;
}

Command Target::run_operator(const std::string& command, const std::vector<std::string>& arguments) const {
    std::vector<std::string> words = {program_.string(), command, "--data", data_.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const fs::path output = root_ / "operator.log";
    const auto started = Clock::now();
    const pid_t process = spawn(words, output);
    int status = 0;
    waitpid(process, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(output),
            std::chrono::duration<double>(Clock::now() - started).count()};
}

namespace {

Posted perform(CURL* curl, const std::string& url, const std::string& body, const std::string& source,
               std::chrono::milliseconds time_limit) {
    Posted posted;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_INTERFACE, source.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(time_limit.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, append_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &posted.body);
    if (!trusted.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, trusted.c_str());
    if (!body.empty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    const auto started = Clock::now();
    if (const CURLcode result = curl_easy_perform(curl); result == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &posted.status);
    } else {
        posted.error = curl_easy_strerror(result);
    }
    posted.milliseconds = (Clock::now() - started) / 1.0ms;
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headers);
    return posted;
}

}  // namespace

Posted post(const std::string& url, const std::string& body, const std::string& source,
            std::chrono::milliseconds time_limit) {
    CURL* curl = curl_easy_init();
    Posted posted = perform(curl, url, body, source, time_limit);
    curl_easy_cleanup(curl);
    return posted;
}

KeptConnection::KeptConnection(std::string source) : source_(std::move(source)), easy_(curl_easy_init()) {}

KeptConnection::~KeptConnection() {
    curl_easy_cleanup(static_cast<CURL*>(easy_));
}

Posted KeptConnection::post(const std::string& url, const std::string& body, std::chrono::milliseconds time_limit) {
    CURL* curl = static_cast<CURL*>(easy_);
    // What the last request set stays set on a kept handle: a GET after a POST must say so.
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    return perform(curl, url, body, source_, time_limit);
}

Posted ping(const Target& target, const std::string& source) {
    return post(target.url() + backend::kPingPath, {}, source);
}

Posted ping(const Target& target, const Player& player) {
    return player.connection ? player.connection->post(target.url() + backend::kPingPath, {})
                             : ping(target, player.source);
}

std::string batch_json(Player& player, std::vector<backend::Call> calls) {
    return backend::wire::encode(backend::Batch{player.session, player.device, player.sequence++, std::move(calls)});
}

std::optional<std::vector<backend::Reply>> send(const Target& target, Player& player, std::vector<backend::Call> calls,
                                                Posted* posted) {
    const std::string url = target.url() + backend::kBatchPath;
    std::string body = batch_json(player, std::move(calls));
    Posted answer = player.connection ? player.connection->post(url, body) : post(url, body, player.source);
    auto replies = answer.answered() ? backend::wire::decode_replies(answer.body) : std::nullopt;
    if (posted) *posted = std::move(answer);
    return replies;
}

Player device_account(const Target& target, const std::string& source) {
    const std::string key = backend::new_token() + backend::new_token();
    const std::string user_name = "MK_" + backend::device_user_id(key);
    const backend::Fields login = {{"user_name", user_name}, {"password", backend::kDefaultPassword}, {"token", key}};
    backend::Fields registration = login;
    registration.emplace_back("display_name", backend::kDefaultDisplayName);

    Player player{.device = backend::new_token().substr(0, 16), .source = source};
    Posted posted;
    const auto replies =
        send(target, player, {{backend::call::kRegister, {}, registration}, {backend::call::kAuthenticate, {}, login}},
             &posted);
    if (!replies || replies->size() != 2 || !replies->back().ok()) {
        throw std::runtime_error(fmt::format("a device account could not sign in: {} {}{}", posted.status, posted.error,
                                             posted.body.substr(0, 80)));
    }
    player.session = backend::field(replies->back().fields, "session");
    player.player_id = backend::field(replies->back().fields, "player_id");
    return player;
}

backend::Call claim_call(const Player& player) {
    return {backend::call::kEvent, std::string(backend::event::kSavePrefix) + "PLAYER", {{"device", player.device}}};
}

std::vector<backend::Call> upload_calls(const std::string& bag) {
    std::vector<backend::Call> calls;
    for (int dataset = 1; dataset <= 6; ++dataset) {
        backend::Fields fields = {{"s_Gold_VALUE", "1"}};
        if (dataset == 1) fields.emplace_back("p_HeroItemBagList_HKEY", bag);
        calls.push_back({backend::call::kEvent, fmt::format("{}DATASET{}", backend::event::kSavePrefix, dataset),
                         std::move(fields)});
    }
    return calls;
}

std::size_t store_largest(const Target& target, Player& player) {
    constexpr std::size_t kTriedSizes[] = {2'000'000, 1'000'000, 500'000, 250'000, 200'000, 100'000};
    if (!send(target, player, {claim_call(player)})) return 0;
    for (const std::size_t size : kTriedSizes) {
        const auto replies = send(target, player, upload_calls(std::string(size, 'A')));
        if (replies && !replies->empty() && std::ranges::all_of(*replies, &backend::Reply::ok)) return size;
    }
    return 0;
}

Latency latency_of(std::vector<double> milliseconds, int errors) {
    std::ranges::sort(milliseconds);
    const auto at = [&](double share) {
        return milliseconds.empty() ? 0 : milliseconds[static_cast<std::size_t>(share * (milliseconds.size() - 1))];
    };
    return {static_cast<int>(milliseconds.size()), errors, at(0.5), at(0.99), at(1)};
}

void Latency::add_to(Outcome& outcome, const std::string& who) const {
    outcome.figure(who + " requests", std::to_string(requests));
    outcome.figure(who + " errors", std::to_string(errors));
    outcome.figure(who + " median ms", fmt::format("{:.1f}", median));
    outcome.figure(who + " p99 ms", fmt::format("{:.1f}", p99));
    outcome.figure(who + " worst ms", fmt::format("{:.1f}", worst));
}

Honest::Honest(const Target& target, int players, const std::function<std::string(int)>& address)
    : target_(target), milliseconds_(players), errors_(players) {
    std::vector<Player> signed_in;
    for (int i = 0; i < players; ++i) {
        Player player = device_account(target, address(i));
        player.connection = std::make_shared<KeptConnection>(player.source);
        Posted posted;
        const auto replies = send(target, player,
                                  {{backend::call::kEvent, backend::event::kNickname, {{"NickName", player.player_id}}},
                                   {backend::call::kJoinTeam, backend::kChatTeam, {}},
                                   claim_call(player)},
                                  &posted);
        if (!replies || !std::ranges::all_of(*replies, &backend::Reply::ok)) {
            throw std::runtime_error(fmt::format("an honest player could not start: {} {}{}", posted.status,
                                                 posted.error, posted.body.substr(0, 80)));
        }
        signed_in.push_back(std::move(player));
    }
    for (int i = 0; i < players; ++i) {
        threads_.emplace_back([this, i, player = std::move(signed_in[i])]() mutable { play(i, std::move(player)); });
    }
    threads_.emplace_back([this] { watch(); });
}

void Honest::play(int index, Player player) {
    constexpr int kSaveTurns = 20;
    constexpr int kChatTurns = 60;
    const int players = static_cast<int>(milliseconds_.size());
    // Spread over the second, and over the intervals, as players who started at different times.
    auto turn_start = Clock::now() + 1000ms * index / players;
    std::this_thread::sleep_until(turn_start);
    const auto time = [&](const Posted& posted, bool ok) {
        milliseconds_[index].push_back(posted.milliseconds);
        errors_[index] += !(ok && posted.status >= 200 && posted.status < 300);
    };
    for (int turn = index; !stopping_; ++turn) {
        time(ping(target_, player), true);

        std::vector<backend::Call> calls = {{backend::call::kReadChat, backend::kChatTeam, {{"after", "0"}}}};
        const bool speaks = turn % kChatTurns == 0;
        if (speaks) {
            calls.push_back({backend::call::kSendChat,
                             backend::kChatTeam,
                             {{"message", fmt::format("0_0#{}(Lv 1)# ()  ()#안녕하세요", player.player_id)}}});
        }
        Posted posted;
        auto replies = send(target_, player, std::move(calls), &posted);
        time(posted, replies && std::ranges::all_of(*replies, &backend::Reply::ok));
        lines_said_ += speaks && replies && replies->size() == 2 && replies->back().ok();

        if (turn % kSaveTurns == 0) {
            replies = send(target_, player, upload_calls(std::string(12'000, 'A')), &posted);
            time(posted, replies && std::ranges::all_of(*replies, &backend::Reply::ok));
        }
        turn_start += 1s;
        while (!stopping_ && Clock::now() < turn_start) std::this_thread::sleep_for(20ms);
    }
}

void Honest::watch() {
    while (!stopping_) {
        most_log_bytes_ = std::max<std::uintmax_t>(most_log_bytes_, target_.log_bytes());
        std::this_thread::sleep_for(100ms);
    }
}

Honest::~Honest() {
    stopping_ = true;
    for (std::thread& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
}

void require_quick(Outcome& outcome, const Target& target, bool condition, std::string what) {
    if (target.timed()) {
        outcome.require(condition, std::move(what));
    } else if (!condition) {
        outcome.figure("not held in the short form", std::move(what));
    }
}

Latency Honest::stop() {
    stopping_ = true;
    for (std::thread& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
    std::vector<double> all;
    int errors = 0;
    for (std::size_t i = 0; i < milliseconds_.size(); ++i) {
        all.insert(all.end(), milliseconds_[i].begin(), milliseconds_[i].end());
        errors += errors_[i];
    }
    return latency_of(std::move(all), errors);
}

void Honest::judge(Outcome& outcome, const std::string& who) {
    const Latency latency = stop();
    const double peak = target_.peak_megabytes();
    const double log = most_log_bytes_ / 1e6;
    latency.add_to(outcome, who);
    outcome.figure("server MB at most", fmt::format("{:.1f}", peak));
    outcome.figure("log MB at most", fmt::format("{:.1f}", log));
    outcome.require(latency.errors == 0, "an honest request failed");
    require_quick(outcome, target_, latency.p99 < kHonestP99, "honest players waited");
    outcome.require(peak < 300, "the server passed 300 MB");
    outcome.require(log < 64, "the log passed 64 MB");
}

}  // namespace attack
