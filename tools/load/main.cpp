// build/load: plays many players against a running backend, and reports how it held up.
#include <CLI/CLI.hpp>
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

    bool check(bool ok) {
        errors += !ok;
        return ok;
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
        inner_->exchange(std::move(batch), [this, on_replies, start = Clock::now()](Replies replies) {
            note(start, replies && std::ranges::all_of(*replies, &Reply::ok));
            on_replies(std::move(replies));
        });
    }

    void ping(HttpClient::Handler) override {
        inner_->ping([this, start = Clock::now()](const HttpResponse& response) { note(start, response.ok()); });
    }

private:
    void note(Clock::time_point start, bool ok) {
        tally_.milliseconds.push_back((Clock::now() - start) / 1.0ms);
        tally_.check(ok);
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
        for (const char* key : {kGoldKey, kBagKey, kLastKey}) store().erase(key);
        const auto read = [this](const Reply& reply) { apply_to_store(reply, settings_.split_key); };
        client_.send(load_event(DATASET::DATASET1), read);
        client_.send(load_event(DATASET::DATASET6), [this, read](const Reply& reply) {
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
            store().set_text(kGoldKey, std::to_string(save));
            store().set_text(kBagKey, bag_of(save));
            store().set_text(kLastKey, std::to_string(save));
            std::vector<backend::Call> upload = upload_events(settings_.split_key);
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
    int sent_ = 0;          // the number of this player's last save sent
    int acknowledged_ = 0;  // and of its last acknowledged one
    bool started_ = false;
    bool ready_ = false;
};

struct Crowd {
    int players = 500;
    int clients = 4;
    int connections = 48;  // fewer than the server lets one address hold by default
};

// The players share a few clients, each of which has a thread and a pool of connections of its own, so that no
// one thread makes every handshake.
Tally run(const OnlineSettings& settings, const Crowd& crowd, std::chrono::seconds length) {
    Tally tally;
    const int count = crowd.players, client_count = crowd.clients;
    std::deque<HttpClient> clients;
    for (int i = 0; i < client_count; ++i) {
        clients.emplace_back(settings.server_authority, std::max(1, crowd.connections / client_count));
    }
    std::deque<Player> players;
    for (int i = 0; i < count; ++i) {
        players.emplace_back(clients[i % client_count], settings, tally, static_cast<double>(i) / count);
    }
    const auto pump = [&] {
        for (HttpClient& http : clients) http.pump();
        std::this_thread::sleep_for(1ms);
    };

    for (const auto end = Clock::now() + length; Clock::now() < end; pump()) {
        for (Player& player : players) player.play();
    }

    const Instant stopped = backend::system_time();
    const auto settle = [&] {
        do {
            pump();
            for (Player& player : players) player.settle(stopped);
        } while (!std::ranges::all_of(clients, &HttpClient::idle) || !std::ranges::all_of(players, &Player::idle));
    };
    settle();
    // One by one, so that the check is no burst of its own.
    for (Player& player : players) {
        player.verify_last_save();
        settle();
    }
    return tally;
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
    app.add_option("--clients", crowd.clients, "How many HTTP clients the players share, each with a thread of its own")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--connections", crowd.connections, "How many connections they may hold at once, all together")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--authority", settings.server_authority,
                   "A PEM file of the certificates to trust in place of the system's, for a self-signed server")
        ->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);

    Tally tally = run(settings, crowd, std::chrono::seconds(seconds));
    fmt::print(
        "{} players for {} s: {} requests, {} errors, {} saves sent, {} acknowledged, {} lost, {} chat messages "
        "heard\n",
        crowd.players, seconds, tally.milliseconds.size(), tally.errors, tally.saves_sent, tally.saves,
        tally.lost_saves, tally.messages_heard);
    fmt::print("latency: median {:.1f} ms, 99th percentile {:.1f} ms, worst {:.1f} ms\n", tally.percentile(0.5),
               tally.percentile(0.99), tally.percentile(1));
    return tally.errors == 0 && tally.lost_saves == 0 && tally.saves > 0 ? 0 : 1;
}
