// build/load: plays many players against a running backend, and reports how it held up.
#include <CLI/CLI.hpp>
#include <map>
#include <mutex>
#include <thread>

#include "backend/database.h"
#include "backend/secrets.h"
#include "engine/core/text.h"
#include "engine/store/store.h"
#include "online/client/backend_client.h"
#include "online/model/datasets.h"
#include "online/model/online_settings.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using backend::Reply;

constexpr auto kSaveInterval = 20s;
constexpr auto kChatInterval = 60s;
constexpr std::size_t kBagBytes = 12'000;  // about what full bags come to
// Three keys of each save, two of them in the first dataset and one in the last, that tell which save it was.
constexpr char kGoldKey[] = "s_Gold_VALUE";
constexpr char kBagKey[] = "p_HeroItemBagList_HKEY";
constexpr char kLastKey[] = "s_Donate_PrevTime";

// The players build their saves in the one store of the process, whichever thread they play on.
std::mutex store_lock;

std::string bag_of(int save) {
    std::string bag = fmt::format("save {} ", save);
    bag.resize(kBagBytes, 'A');
    return bag;
}

struct Tally {
    std::vector<double> milliseconds;
    int errors = 0;
    int saves_sent = 0;
    int saves = 0;  // acknowledged: all six replies were ok
    int lost_saves = 0;
    int messages_heard = 0;
    int lines_refused = 0;                // by the team's rate, which is no failure
    std::map<std::string, int> failures;  // of the requests, by what went wrong

    bool check(bool ok) {
        errors += !ok;
        return ok;
    }
    void add(const Tally& other) {
        milliseconds.insert(milliseconds.end(), other.milliseconds.begin(), other.milliseconds.end());
        errors += other.errors;
        saves_sent += other.saves_sent;
        saves += other.saves;
        lost_saves += other.lost_saves;
        messages_heard += other.messages_heard;
        lines_refused += other.lines_refused;
        for (const auto& [why, count] : other.failures) failures[why] += count;
    }
    double percentile(double share) {
        std::ranges::sort(milliseconds);
        return milliseconds.empty() ? 0 : milliseconds[static_cast<std::size_t>(share * (milliseconds.size() - 1))];
    }
};

class TimedTransport : public Transport {
public:
    TimedTransport(std::unique_ptr<Transport> inner, Tally& tally) : inner_(std::move(inner)), tally_(tally) {}

    void exchange(backend::Batch batch, Handler on_replies) override {
        std::vector<bool> chat;
        for (const backend::Call& call : batch.calls) chat.push_back(call.type == backend::call::kSendChat);
        inner_->exchange(std::move(batch), [this, on_replies, chat, start = Clock::now()](Replies replies) {
            std::string failure = replies ? "" : "unanswered";
            for (std::size_t i = 0; replies && i < replies->size(); ++i) {
                const std::string& error = (*replies)[i].error;
                // A team takes so many lines a second from all its players together, which a large crowd passes.
                if (i < chat.size() && chat[i] && error == backend::error::kThrottled) {
                    ++tally_.lines_refused;
                } else if (!error.empty() && failure.empty()) {
                    failure = error;
                }
            }
            note(start, failure);
            on_replies(std::move(replies));
        });
    }

    void ping(HttpClient::Handler) override {
        inner_->ping([this, start = Clock::now()](const HttpResponse& response) { note(start, response.error); });
    }

private:
    void note(Clock::time_point start, const std::string& failure) {
        tally_.milliseconds.push_back((Clock::now() - start) / 1.0ms);
        if (!tally_.check(failure.empty())) ++tally_.failures[failure];
    }

    std::unique_ptr<Transport> inner_;
    Tally& tally_;
};

// Makes the calls that the game makes, through the game's own client.
class Player {
public:
    // `phase`, from 0 to 1, spreads the players over each interval.
    Player(HttpClient& http, const OnlineSettings& settings, Tally& tally, double phase)
        : settings_(settings), tally_(tally), transport_(make_remote_transport(http, settings.server), tally) {
        const auto after = [&](std::chrono::seconds interval) {
            return Clock::now() + std::chrono::duration_cast<Clock::duration>(interval * phase);
        };
        next_ping_ = after(1s);
        next_save_ = after(kSaveInterval);
        next_chat_ = after(kChatInterval);
        client_.on_chat_message = [this](const std::string&) { ++tally_.messages_heard; };
    }

    void play() {
        const auto now = Clock::now();
        if (now >= next_ping_) {
            if (!std::exchange(started_, true)) sign_in();
            next_ping_ += 1s;
            transport_.ping({});
        }
        if (ready_ && now >= next_save_) {
            next_save_ += kSaveInterval;
            save();
        }
        if (ready_ && now >= next_chat_) {
            next_chat_ += kChatInterval;
            client_.send_chat(backend::kChatTeam, fmt::format("0_0#{}(Lv 10)# ()  ()#안녕하세요", nickname_));
        }
        if (started_) client_.pump(backend::system_time());
    }

    // The copy must be the last acknowledged save, whole; or a later one whose answer was lost on the way.
    void verify_last_save() {
        if (acknowledged_ == 0) return;
        const auto read = [this](const Reply& reply) { apply_to_store(reply, settings_.split_key); };
        client_.send(load_event(DATASET::DATASET1), [this](const Reply& reply) { first_half_ = reply; });
        client_.send(load_event(DATASET::DATASET6), [this, read](const Reply& reply) {
            const std::lock_guard lock(store_lock);
            for (const char* key : {kGoldKey, kBagKey, kLastKey}) store().erase(key);
            read(first_half_);
            read(reply);
            const auto save = try_parse_int(store().get_text(kGoldKey));
            const bool whole = save && store().get_text(kBagKey) == bag_of(*save) &&
                               store().get_text(kLastKey) == std::to_string(*save);
            tally_.lost_saves += !whole || *save < acknowledged_ || *save > sent_;
        });
    }

    void settle(Instant now) { client_.pump(now); }
    bool idle() const { return client_.idle(); }

private:
    void sign_in() {
        const std::string& key = credentials_.device_key;
        const std::string user_name = "MK_" + backend::device_user_id(key);
        client_.register_account(backend::kDefaultDisplayName, settings_.password, user_name, key, {});
        client_.authenticate(user_name, settings_.password, key, [this](const Reply& reply) {
            if (!reply.ok()) return;
            nickname_ = client_.player_id();
            client_.send({backend::call::kEvent, backend::event::kNickname, {{"NickName", nickname_}}});
            client_.send(device_record_event(settings_.split_key, client_.device_id()));
            client_.join_team(backend::kChatTeam);
            ready_ = true;
        });
    }

    void save() {
        client_.send({backend::call::kEvent, backend::event::kRecords});
        client_.send(load_event(DATASET::PLAYER), [this](const Reply& reply) {
            if (!tally_.check(device_test(reply).owner == client_.device_id())) return;
            const int save = sent_ = ++tally_.saves_sent;
            std::vector<backend::Call> upload;
            {
                const std::lock_guard lock(store_lock);
                store().set_text(kGoldKey, std::to_string(save));
                store().set_text(kBagKey, bag_of(save));
                store().set_text(kLastKey, std::to_string(save));
                upload = upload_events(settings_.split_key);
            }
            auto unanswered = std::make_shared<std::size_t>(upload.size());
            client_.send_together(std::move(upload), [this, save, unanswered](const Reply& reply) {
                if (!reply.ok() || --*unanswered > 0) return;
                ++tally_.saves;
                acknowledged_ = std::max(acknowledged_, save);
            });
        });
    }

    const OnlineSettings& settings_;
    Tally& tally_;
    TimedTransport transport_;
    Credentials credentials_;
    BackendClient client_{transport_, credentials_};
    Clock::time_point next_ping_, next_save_, next_chat_;
    std::string nickname_;
    Reply first_half_;      // of the copy read back
    int sent_ = 0;          // the number of this player's last save sent
    int acknowledged_ = 0;  // and of its last acknowledged one
    bool started_ = false;
    bool ready_ = false;
};

struct Crowd {
    int players = 500;
    int threads = 4;
    int addresses = 1;
    int connections = 48;  // on each address, fewer than the server lets one hold by default
    int probes = 4;
};

// Players on one thread, sharing its connections, each in a client with a thread of its own, so that no one thread
// makes every handshake or handles every answer. A client of one connection each spreads the requests evenly: one
// of several sends on the first that is free, which then carries far more than a game's one batch at a time, and
// past 32 requests a second the server rates it.
class Band {
public:
    Band(const OnlineSettings& settings, int connections, const std::string& address = {}) {
        for (int i = 0; i < connections; ++i) clients_.emplace_back(settings.server_authority, 1, address);
    }

    void add_player(const OnlineSettings& settings, double phase) {
        players_.emplace_back(clients_[players_.size() % clients_.size()], settings, tally, phase);
    }

    // Plays until `end`, sees every answer in, and reads each player's copy back.
    void play(Clock::time_point end) {
        while (Clock::now() < end) {
            for (Player& player : players_) player.play();
            pump();
        }
        const Instant stopped = backend::system_time();
        const auto settle = [&] {
            do {
                pump();
                for (Player& player : players_) player.settle(stopped);
            } while (!std::ranges::all_of(clients_, &HttpClient::idle) ||
                     !std::ranges::all_of(players_, &Player::idle));
        };
        settle();
        // One by one, so that the check is no burst of its own.
        for (Player& player : players_) {
            player.verify_last_save();
            settle();
        }
    }

    Tally tally;

private:
    void pump() {
        for (HttpClient& http : clients_) http.pump();
        std::this_thread::sleep_for(1ms);
    }

    std::deque<HttpClient> clients_;
    std::deque<Player> players_;
};

struct Outcome {
    Tally crowd, probes;
};

// The crowd is spread over its threads; beside it a few probes, each a player alone on a thread and a connection
// of its own, time what a player sees whatever the crowd's threads are doing.
Outcome run(const OnlineSettings& settings, const Crowd& crowd, std::chrono::seconds length) {
    const int threads = std::min(crowd.threads, crowd.players);
    // Each thread plays from one of the addresses, and those of an address share its connections.
    const int addresses = std::min(crowd.addresses, threads);
    std::deque<Band> bands;
    for (int i = 0; i < threads; ++i) {
        const int sharing = threads / addresses + (i % addresses < threads % addresses);
        bands.emplace_back(settings, std::max(1, crowd.connections / sharing),
                           addresses > 1 ? fmt::format("127.0.0.{}", 1 + i % addresses) : "");
    }
    for (int i = 0; i < crowd.players; ++i)
        bands[i % threads].add_player(settings, static_cast<double>(i) / crowd.players);
    std::deque<Band> probes;
    for (int i = 0; i < crowd.probes; ++i) {
        probes.emplace_back(settings, 1).add_player(settings, static_cast<double>(i) / crowd.probes);
    }

    const auto end = Clock::now() + length;
    std::vector<std::jthread> running;
    for (auto* group : {&bands, &probes}) {
        for (Band& band : *group) running.emplace_back([&band, end] { band.play(end); });
    }
    running.clear();

    Outcome outcome;
    for (const Band& band : bands) outcome.crowd.add(band.tally);
    for (const Band& band : probes) outcome.probes.add(band.tally);
    return outcome;
}

void print_latency(const char* who, Tally& tally) {
    fmt::print("{}: median {:.1f} ms, 99th percentile {:.1f} ms, worst {:.1f} ms\n", who, tally.percentile(0.5),
               tally.percentile(0.99), tally.percentile(1));
}

}  // namespace

int main(int argc, char** argv) {
    OnlineSettings settings;
    Crowd crowd;
    int seconds = 60;
    CLI::App app("Plays many players against a backend. It leaves their accounts behind: use a scratch one.", "load");
    app.add_option("--server", settings.server, "The backend's address")->required();
    app.add_option("--players", crowd.players, "How many")->check(CLI::PositiveNumber)->capture_default_str();
    app.add_option("--seconds", seconds, "For how long")->check(CLI::PositiveNumber)->capture_default_str();
    app.add_option("--threads", crowd.threads, "How many threads play the players, each with its own share of them")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--addresses", crowd.addresses,
                   "From how many addresses of this machine (127.0.0.1 and on) the threads play, as players behind as "
                   "many routers")
        ->check(CLI::Range(1, 254))
        ->capture_default_str();
    app.add_option("--connections", crowd.connections, "How many connections they may hold at once on each address")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--probes", crowd.probes, "How many players beside the crowd, each alone on a thread of its own")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    app.add_option("--authority", settings.server_authority,
                   "A PEM file of the certificates to trust in place of the system's, for a self-signed server")
        ->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);

    Outcome outcome = run(settings, crowd, std::chrono::seconds(seconds));
    Tally& tally = outcome.crowd;
    fmt::print(
        "{} players for {} s: {} requests, {} errors, {} saves sent, {} acknowledged, {} lost, {} chat messages "
        "heard, {} lines held back by the team's rate\n",
        crowd.players, seconds, tally.milliseconds.size(), tally.errors, tally.saves_sent, tally.saves,
        tally.lost_saves, tally.messages_heard, tally.lines_refused);
    for (const auto& [why, count] : tally.failures) fmt::print("  {}: {}\n", why, count);
    print_latency("latency", tally);
    Tally& probes = outcome.probes;
    if (crowd.probes > 0) {
        print_latency(
            fmt::format("{} probes, {} requests, {} errors", crowd.probes, probes.milliseconds.size(), probes.errors)
                .c_str(),
            probes);
    }
    tally.add(probes);
    return tally.errors == 0 && tally.lost_saves == 0 && tally.saves > 0 ? 0 : 1;
}
