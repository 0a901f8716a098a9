#include "backend/http_server.h"

#include <fmt/format.h>
#include <linux/sockios.h>
#include <malloc.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <variant>

#include "backend/database.h"
#include "backend/fair_queue.h"
#include "backend/service.h"
#include "backend/tls_stream.h"
#include "backend/wire.h"
#include "engine/core/date_time.h"

namespace backend {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

constexpr char kJson[] = "application/json";

// A socket costs no thread while it waits: six threads run every socket, and the batches go to workers, so that a
// slow reader never holds a worker. With two, a crowd of connections that came and went together with large batches
// kept both busy for a few hundred milliseconds, and honest pings waited behind them (99th percentile 100 ms). Over TLS
// every core runs sockets, since a handshake costs some milliseconds of processor time. Batches that only read run side
// by side, so there are enough workers that ten large reads at once still leave some free for everyone else (with four,
// the others waited 55 ms at the 99th percentile).
constexpr int kSocketThreads = 6;
constexpr int kWorkerThreads = 16;
// TLS handshakes have threads of their own, fewer than the processors, so that the socket threads always have some.
const int kHandshakeThreads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) / 2);
// The workers take the addresses in turn, and one address has at most 4 of them, so that a few cannot hold them all.
// Its other batches wait their turn, which costs the other addresses nothing: refusing them would only fail players
// behind one router (500 of them met 128 refusals with 16 held). A connection carries one request at a time, so an
// address holds no more batches than connections, past which its next connection is turned away.
constexpr int kRunningPerAddress = 4;
// A batch that writes waits for the writer on a thread of these, and never on a worker, so that however many wait,
// batches that only read are still served (with 16 batches of sign-ins at once, every worker waited on the writer and
// the others' 99th percentile reached 0.9 s over TLS). One commit serves every write that waits, so a few threads
// keep it busy.
constexpr int kWriterThreads = 8;
constexpr int kWritingPerAddress = 2;

// Kept free of connections, for the database and the operator's commands.
constexpr rlim_t kSpareFiles = 256;

// To take the answer, and to close after it; a client that trickles its request has the options' deadlines.
constexpr auto kAnswerLimit = 10s;
constexpr auto kClosingLimit = 2s;
constexpr std::uint32_t kHeaderBytes = 16 * 1024;
constexpr std::size_t kReadBytes = 16 * 1024;
constexpr std::size_t kDrainBytes = 256 * 1024;
// Accepting again after the process ran out of files, rather than spinning.
constexpr auto kAcceptPause = 50ms;

// A body is read in pieces up to this, rather than in the few hundred bytes that sufficed for the headers: a
// crowd of large batches otherwise cost the socket threads a read for each 512 bytes, and everyone waited on them.
constexpr std::size_t kBodyReadBytes = 16 * 1024;

// Reading a body further once the budget has room again.
constexpr auto kBudgetPause = 10ms;
// A body or a batch that waits for room at its address is told when some comes back, and looks again after this
// should an answer there meanwhile have waited long enough for its client to give way.
constexpr auto kRoomLookAgain = 100ms;

// An answer is handed to the kernel this much at a time, and the kernel holds at most about as much of it unsent,
// so that an answer nobody reads is held once, counted against its address, rather than again in the kernel.
constexpr std::size_t kPieceBytes = 64 * 1024;
// A connection's next request is taken only once all but this much of its answers have gone to the client, so that
// a client sending many requests at once and reading none has no answers made ahead.
constexpr int kQueuedBytes = 16 * 1024;
// How often a connection that waits for its client looks again, should the kernel's word of room be missed.
constexpr auto kLookAgain = 1s;
// Requests on one connection are rated: the game sends one batch at a time and a ping a second, far below this.
constexpr double kRequestsAtOnce = 64;
constexpr double kRequestsPerSecond = 32;
// An answer that its client has not taken in this long may be dropped to make room at its address.
constexpr auto kStalled = 1s;

// A connection as the caps see it: a stop closes one that has not begun its request, and one that is slow, unread
// or idle gives way to a newcomer when the server or its address is full.
struct Waiting {
    virtual ~Waiting() = default;
    virtual void stop_waiting() = 0;
    virtual void give_way() = 0;
    // Gives back the bytes it holds, for another of its address: a body being read is refused, an answer is dropped
    // with its connection.
    virtual void shed() = 0;
    // Room came back at its address: one that waits for it looks again.
    virtual void room() = 0;
};

// In the order in which they give way.
enum class Phase {
    Fresh,    // connected, and not yet through its handshake or begun its first request
    Reading,  // begun
    Writing,  // its answer being written
    Idle,     // kept, and not yet begun its next
    Busy,     // read whole, and with a worker
};
constexpr int kLines = static_cast<int>(Phase::Busy);

// An answer that the client has not taken for this long is one it does not read.
constexpr auto kUnreadAfter = 1s;
// A newcomer to a full server looks at no more addresses than these for the one to give way.
constexpr int kAddressesLooked = 256;

// The open connections and the bytes that they hold, in all and from each address. A connection beyond the caps
// takes the place of one that gives way, from the address that holds the most (its own, when it is the one that is
// full): one that has not begun first, then the one whose request has trickled longest, then one whose answer is
// not being read, and only then the kept one idle longest. When none can, it is turned away at once.

class Admission {
public:
    Admission(int most, const HttpServer::Options& options)
        : most_(most),
          per_address_(options.connections_per_address),
          bytes_(options.buffered_bytes),
          bytes_per_address_(options.buffered_bytes_per_address),
          handshake_burst_(options.handshakes_per_address_burst),
          handshake_rate_(options.handshakes_per_address_per_second) {}

    // A victim, if any, is to give way.
    bool admit(const std::string& address, std::shared_ptr<Waiting>& victim) {
        const std::scoped_lock lock(mutex_);
        Holding& from_address = by_address_[address];
        const bool address_full = live(from_address) >= per_address_;
        if (address_full) {
            if (Entry* entry = candidate_in(from_address, false).first) victim = give_way(*entry);
        } else if (open_ - giving_way_ >= most_) {
            // Only from the addresses that hold many, at least half as many as the most that any holds, so that a
            // player alone on its address keeps its place while others hold crowds; and only from one that holds
            // more than the newcomer's, since between two that hold as many a place would only change hands, each
            // time at the cost of what the one giving way had been served. Of those that hold as many, the one whose
            // candidate comes first in the order of the phases; an answer that has only just begun, only when
            // nothing else there can give way.
            const int least = ranked_.empty() ? 1 : std::max(1, ranked_.begin()->first / 2);
            const int own = live(from_address);
            for (const bool young : {false, true}) {
                std::pair<Entry*, int> best{nullptr, kLines};
                int count = 0;
                int looked = 0;
                for (const auto& [held, address] : ranked_) {
                    if (held < least || held <= own || ++looked > kAddressesLooked || (best.first && held < count))
                        break;
                    const auto candidate = candidate_in(by_address_.at(address), young);
                    if (candidate.first && candidate.second < best.second) best = candidate;
                    count = held;
                }
                if (best.first) {
                    victim = give_way(*best.first);
                    break;
                }
            }
        }
        if (!victim && (address_full || open_ - giving_way_ >= most_)) {
            if (from_address.connections == 0) by_address_.erase(address);
            return false;
        }
        recount(address, from_address, [&] { ++from_address.connections; });
        ++open_;
        return true;
    }

    void enter(Waiting* connection, std::weak_ptr<Waiting> alive, const std::string& address) {
        const std::scoped_lock lock(mutex_);
        Holding& from_address = by_address_[address];
        Line& line = from_address.lines[static_cast<int>(Phase::Fresh)];
        Entry& entry = open_by_connection_[connection];
        entry = {std::move(alive), address, Clock::now(), Phase::Fresh, &line, line.insert(line.end(), connection)};
        from_address.open.push_back(connection);
    }

    // The connection that took over from one that waited for its first bytes keeps its place.
    void pass_on(Waiting* from, Waiting* to, std::weak_ptr<Waiting> alive) {
        const std::scoped_lock lock(mutex_);
        auto handed = open_by_connection_.extract(from);
        handed.key() = to;
        Entry& entry = handed.mapped();
        entry.connection = std::move(alive);
        if (entry.line) *entry.place = to;
        std::ranges::replace(by_address_.at(entry.address).open, from, to);
        open_by_connection_.insert(std::move(handed));
    }

    // Each change of phase puts the connection last in its line, so that the lines stay in the order of their last
    // change.
    void mark(Waiting* connection, Phase phase) {
        const Locked lock(*this);
        Entry& entry = open_by_connection_.at(connection);
        // Requests that come one after another without a pause count from the first, so that a client that sends
        // them together and reads none is not new at each.
        if (phase == Phase::Idle || entry.phase == Phase::Idle || entry.phase == Phase::Fresh)
            entry.since = Clock::now();
        if (entry.phase == Phase::Busy) leave_starting(by_address_.at(entry.address), connection);
        entry.phase = phase;
        leave_line(entry);
        if (entry.giving_way || phase == Phase::Busy) return;
        entry.line = &by_address_.at(entry.address).lines[static_cast<int>(phase)];
        entry.place = entry.line->insert(entry.line->end(), connection);
    }

    // After the connection has given back its bytes.
    void release(Waiting* connection, const std::string& address) {
        const Locked lock(*this);
        Holding& from_address = by_address_[address];
        if (const auto entry = open_by_connection_.find(connection); entry != open_by_connection_.end()) {
            leave_line(entry->second);
            if (entry->second.giving_way) {
                recount(address, from_address, [&] { --from_address.giving_way; });
                --giving_way_;
            }
            open_by_connection_.erase(entry);
            std::erase(from_address.open, connection);
            std::erase(from_address.awaiting, connection);
            leave_starting(from_address, connection);
        }
        recount(address, from_address, [&] { --from_address.connections; });
        if (from_address.connections == 0) by_address_.erase(address);
        --open_;
        ++closed_;
    }
    // Whether as many have closed, or as many bytes were let go, since the last time this said so, when the memory
    // they held is worth giving back.
    bool let_go(int many, std::size_t bytes) {
        const std::scoped_lock lock(mutex_);
        if (closed_ < many && released_ < bytes) return false;
        closed_ = 0;
        released_ = 0;
        return true;
    }

    // Takes one of the address's handshakes, which come at a burst and then at a steady rate; false when it has none
    // left.
    // Takes one of the address's handshakes, or tells how long until its next is there.
    std::chrono::steady_clock::duration take_handshake(const std::string& address) {
        const std::scoped_lock lock(mutex_);
        const auto now = Clock::now();
        if (handshakes_.size() > 2 * handshakes_swept_) {
            // Those that have filled again are as good as new.
            std::erase_if(handshakes_,
                          [&](const auto& bucket) { return tokens(bucket.second, now) >= handshake_burst_; });
            handshakes_swept_ = std::max<std::size_t>(handshakes_.size(), 64);
        }
        const auto [found, fresh] = handshakes_.try_emplace(address, Bucket{double(handshake_burst_), now});
        Bucket& bucket = found->second;
        bucket = {tokens(bucket, now), now};
        if (bucket.tokens < 1) {
            if (handshake_rate_ <= 0) return std::chrono::hours(1);
            return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>((1 - bucket.tokens) / handshake_rate_));
        }
        bucket.tokens -= 1;
        return {};
    }

    std::vector<std::shared_ptr<Waiting>> everyone() {
        const std::scoped_lock lock(mutex_);
        std::vector<std::shared_ptr<Waiting>> alive;
        for (const auto& [_, entry] : open_by_connection_) {
            if (auto connection = entry.connection.lock()) alive.push_back(std::move(connection));
        }
        return alive;
    }

    using Shed = std::vector<std::shared_ptr<Waiting>>;

    enum class Held { Counted, Waits, Refused };

    // Counts that the connection holds `bytes`. An answer, already made, is always counted; a body grows only within
    // its address's share, past which whoever there holds more gives way (`shed`), the most first. Short of that,
    // it waits while answers there are on their way out, and is refused when bodies as large as it fill the share.
    Held hold(Waiting* connection, std::size_t bytes, bool answer, Shed& shed) {
        const Locked lock(*this);
        Entry& entry = open_by_connection_.at(connection);
        Holding& from_address = by_address_[entry.address];
        if (!answer && bytes > entry.bytes) {
            const auto now = Clock::now();
            const std::size_t growth = bytes - entry.bytes;
            while (from_address.bytes - from_address.shedding - from_address.reserved + growth > bytes_per_address_) {
                Entry* victim = largest(from_address, connection, bytes, false, now);
                if (!victim) {
                    if (!answering(from_address, connection)) return Held::Refused;
                    return waits_for_room(from_address, connection);
                }
                shed.push_back(shedding(*victim, from_address));
            }
            // The room that batches starting there keep for their answers comes back once those are made, and that
            // of those giving way once they have let their bytes go, so that what the address holds stays within its
            // share however fast its connections come and go.
            if (from_address.bytes + growth > bytes_per_address_) return waits_for_room(from_address, connection);
        }
        count(entry, from_address, bytes, answer);
        return Held::Counted;
    }

    // Whether a batch from the connection's address may start: only while the answers and bodies there leave room in
    // its share for the largest answer, which the batch then holds until its own is made, so that batches that start
    // together cannot all pass on the same room. Those that wait start in the order they came. Answers there that
    // have waited long for their client give way first, then bodies larger than an answer; one that holds nothing
    // else there always starts.
    bool may_start(Waiting* connection, Shed& shed) {
        const Locked lock(*this);
        Entry& entry = open_by_connection_.at(connection);
        Holding& from_address = by_address_[entry.address];
        auto& starting = from_address.starting;
        const auto place = std::ranges::find(starting, connection);
        if (place == starting.end() && !starting.empty()) {
            starting.push_back(connection);
            return false;
        }
        if (place != starting.end() && place != starting.begin()) return false;
        const auto now = Clock::now();
        while (from_address.bytes - from_address.shedding > entry.bytes &&
               from_address.bytes - from_address.shedding + kMaxReplyBytes > bytes_per_address_) {
            Entry* victim = largest(from_address, connection, 0, true, now);
            if (!victim) victim = largest(from_address, connection, kMaxReplyBytes, false, now);
            if (!victim) {
                if (starting.empty()) starting.push_back(connection);
                return false;
            }
            shed.push_back(shedding(*victim, from_address));
        }
        if (from_address.bytes > entry.bytes && from_address.bytes + kMaxReplyBytes > bytes_per_address_) {
            if (starting.empty()) starting.push_back(connection);
            return false;  // until those giving way have let their bytes go
        }
        if (!starting.empty()) starting.pop_front();
        count(entry, from_address, entry.bytes + kMaxReplyBytes, true);
        entry.reserved = kMaxReplyBytes;
        from_address.reserved += kMaxReplyBytes;
        wake_first(from_address);  // there may be room for the next too
        return true;
    }

    // Whether a body may be read further: while the bytes held in all are past the budget, only the addresses that
    // hold more than their part of it wait. A connection that holds all of it alone may always go on.
    bool has_room(Waiting* connection) {
        const std::scoped_lock lock(mutex_);
        const Entry& entry = open_by_connection_.at(connection);
        if (held_ - entry.bytes < bytes_) return true;
        const Holding& from_address = by_address_[entry.address];
        return from_address.bytes < bytes_ / std::max<std::size_t>(holding_addresses_, 1);
    }

private:
    using Clock = std::chrono::steady_clock;
    using Line = std::list<Waiting*>;  // oldest first

    struct Holding {
        int connections = 0;
        int giving_way = 0;
        std::size_t bytes = 0;
        std::size_t shedding = 0;        // of `bytes`, by connections that were told to give them back
        std::size_t reserved = 0;        // of `bytes`, for answers still being made
        std::vector<Waiting*> open;      // as many as the cap for each address
        std::deque<Waiting*> starting;   // batches waiting for room to start, the first come first
        std::vector<Waiting*> awaiting;  // bodies waiting for room
        std::array<Line, kLines> lines;  // for each phase but busy
    };
    struct Entry {
        std::weak_ptr<Waiting> connection;
        std::string address;
        Clock::time_point since;
        Phase phase = Phase::Fresh;
        Line* line = nullptr;  // none while busy or giving way
        Line::iterator place;
        bool giving_way = false;
        std::size_t bytes = 0;
        bool answer = false;  // the bytes are an answer, or a body that a worker has, rather than a body being read
        bool shedding = false;
        std::size_t reserved = 0;      // of `bytes`, for its answer still being made
        Clock::time_point held_since;  // since it began to hold bytes, or they became an answer
    };
    struct Bucket {
        double tokens;
        Clock::time_point filled;
    };

    static int live(const Holding& holding) { return holding.connections - holding.giving_way; }

    // Changes the address's count and keeps its rank among the others.
    template <class Change>
    void recount(const std::string& address, Holding& holding, Change change) {
        if (live(holding) > 0) ranked_.erase({live(holding), address});
        change();
        if (live(holding) > 0) ranked_.insert({live(holding), address});
    }

    double tokens(const Bucket& bucket, Clock::time_point now) const {
        const double earned = std::chrono::duration<double>(now - bucket.filled).count() * handshake_rate_;
        return std::min<double>(handshake_burst_, bucket.tokens + earned);
    }

    void count(Entry& entry, Holding& from_address, std::size_t bytes, bool answer) {
        from_address.reserved -= std::exchange(entry.reserved, 0);  // what it holds now stands in its place
        if (bytes < entry.bytes) room_at(from_address);
        if (from_address.bytes == 0 && bytes > entry.bytes) ++holding_addresses_;
        if (entry.bytes == 0 || answer != entry.answer) entry.held_since = Clock::now();
        if (entry.shedding) from_address.shedding += bytes - entry.bytes;
        if (bytes < entry.bytes) released_ += entry.bytes - bytes;
        from_address.bytes += bytes - entry.bytes;
        held_ += bytes - entry.bytes;
        if (from_address.bytes == 0 && entry.bytes > 0) --holding_addresses_;
        entry.bytes = bytes;
        entry.answer = answer;
    }

    // Of the others at the address, the one holding the most and more than `least`, the longest held first; an
    // answer only once its client has left it waiting, and never a batch whose answer is still being made, since
    // its client is not the one that is slow.
    Entry* largest(const Holding& from_address, const Waiting* self, std::size_t least, bool answers_only,
                   Clock::time_point now) {
        Entry* found = nullptr;
        for (Waiting* connection : from_address.open) {
            Entry& entry = open_by_connection_.at(connection);
            // A batch that waits behind this one to start is not yet with a worker, and may give way for it as a
            // body being read does: else the first would wait for the room that the next holds, and every batch of
            // the address behind both. It is no answer left unread, since its client waits for it.
            const bool waits = queued(from_address, connection, entry);
            const bool working = entry.phase == Phase::Busy && !waits;
            const bool answer = entry.answer && !waits;
            if (connection == self || entry.shedding || entry.bytes <= least || entry.connection.expired() || working ||
                (answers_only && !answer) || (answer && now - entry.held_since < kStalled)) {
                continue;
            }
            if (!found || entry.bytes > found->bytes ||
                (entry.bytes == found->bytes && entry.held_since < found->held_since)) {
                found = &entry;
            }
        }
        return found;
    }

    // Whether answers there are being made or written, whose bytes will come back; a batch that waits to start is
    // none, since it waits for room as a body does.
    bool answering(const Holding& from_address, const Waiting* self) {
        return std::ranges::any_of(from_address.open, [&](Waiting* connection) {
            const Entry& entry = open_by_connection_.at(connection);
            return connection != self && entry.answer && !entry.shedding && entry.bytes > 0 &&
                   !queued(from_address, connection, entry);
        });
    }

    static bool queued(const Holding& from_address, const Waiting* connection, const Entry& entry) {
        return entry.phase == Phase::Busy &&
               std::ranges::find(from_address.starting, connection) != from_address.starting.end();
    }

    Held waits_for_room(Holding& from_address, Waiting* connection) {
        if (std::ranges::find(from_address.awaiting, connection) == from_address.awaiting.end())
            from_address.awaiting.push_back(connection);
        return Held::Waits;
    }

    // Some of the address's room came back: every body that waits for it, and the first batch waiting to start,
    // look again, so that none waits longer than the room takes to come.
    void room_at(Holding& from_address) {
        for (Waiting* waiting : from_address.awaiting) woken_.push_back(open_by_connection_.at(waiting).connection);
        from_address.awaiting.clear();
        wake_first(from_address);
    }
    void wake_first(const Holding& from_address) {
        if (!from_address.starting.empty())
            woken_.push_back(open_by_connection_.at(from_address.starting.front()).connection);
    }
    void leave_starting(Holding& from_address, Waiting* connection) {
        const bool first = !from_address.starting.empty() && from_address.starting.front() == connection;
        std::erase(from_address.starting, connection);
        if (first) wake_first(from_address);
    }

    std::shared_ptr<Waiting> shedding(Entry& entry, Holding& from_address) {
        entry.shedding = true;
        from_address.shedding += entry.bytes;
        return entry.connection.lock();
    }

    void leave_line(Entry& entry) {
        if (entry.line) entry.line->erase(entry.place);
        entry.line = nullptr;
    }

    // One that is ending already, as a client that closed its kept connection to open the next, is passed over.
    std::shared_ptr<Waiting> give_way(Entry& entry) {
        auto victim = entry.connection.lock();
        if (!victim) return nullptr;
        leave_line(entry);
        entry.giving_way = true;
        Holding& holding = by_address_.at(entry.address);
        recount(entry.address, holding, [&] { ++holding.giving_way; });
        ++giving_way_;
        return victim;
    }

    // The first of the address's connections to give way, and its phase, by the order of the phases; an answer
    // once it has waited to be read, or at once if `young`.
    std::pair<Entry*, int> candidate_in(Holding& holding, bool young) {
        const auto now = Clock::now();
        for (int phase = 0; phase < kLines; ++phase) {
            for (Waiting* connection : holding.lines[phase]) {
                Entry& entry = open_by_connection_.at(connection);
                if (phase == static_cast<int>(Phase::Writing) && !young && now - entry.since < kUnreadAfter) continue;
                if (!entry.connection.expired()) return {&entry, phase};
            }
        }
        return {nullptr, kLines};
    }

    // The lock, and once it is let go word to those whose room came back meanwhile, outside it since they may in
    // turn close and come back here.
    class Locked {
    public:
        explicit Locked(Admission& admission) : admission_(admission), lock_(admission.mutex_) {}
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;
        ~Locked() {
            auto woken = std::exchange(admission_.woken_, {});
            lock_.unlock();
            for (const auto& waiting : woken) {
                if (const auto connection = waiting.lock()) connection->room();
            }
        }

    private:
        Admission& admission_;
        std::unique_lock<std::mutex> lock_;
    };

    std::mutex mutex_;
    std::vector<std::weak_ptr<Waiting>> woken_;  // to be told of room once the lock is let go
    std::unordered_map<std::string, Holding> by_address_;
    // The addresses by the connections they hold that are not giving way, the most first.
    std::set<std::pair<int, std::string>, std::greater<>> ranked_;
    std::unordered_map<Waiting*, Entry> open_by_connection_;
    std::unordered_map<std::string, Bucket> handshakes_;
    std::size_t handshakes_swept_ = 64;
    int open_ = 0;
    int giving_way_ = 0;
    int closed_ = 0;
    std::size_t held_ = 0;
    std::size_t released_ = 0;           // since the memory was last given back
    std::size_t holding_addresses_ = 0;  // that hold some bytes
    int most_;
    int per_address_;
    std::size_t bytes_;
    std::size_t bytes_per_address_;
    int handshake_burst_;
    double handshake_rate_;
};

// The number of open files allowed, raised to what the system allows, since every connection takes one.
rlim_t open_file_limit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    return limit.rlim_cur;
}

// The TLS handshakes that the server has answered and that wait for the client, oldest first. Each holds the TLS
// library's buffers until it ends, so past a bound the oldest gives way: a client that finishes at once, as the game
// does, is through long before, and hellos that are never finished cost the server a bounded few tens of MB however
// many come.
class Unfinished {
public:
    explicit Unfinished(int most) : most_(std::max(1, most)) {}

    // Its number, to leave with.
    std::uint64_t enter(std::weak_ptr<Waiting> handshake) {
        std::vector<std::shared_ptr<Waiting>> oldest;
        std::uint64_t number = 0;
        {
            const std::scoped_lock lock(mutex_);
            number = ++entered_;
            waiting_.emplace_hint(waiting_.end(), number, std::move(handshake));
            while (waiting_.size() > most_) {
                if (auto alive = waiting_.extract(waiting_.begin()).mapped().lock()) oldest.push_back(std::move(alive));
            }
        }
        for (const auto& handshake : oldest) handshake->give_way();
        return number;
    }

    // Finished or ended; once it has given way, it has left already.
    void leave(std::uint64_t number) {
        const std::scoped_lock lock(mutex_);
        waiting_.erase(number);
    }

private:
    const std::size_t most_;
    std::mutex mutex_;
    std::uint64_t entered_ = 0;
    std::map<std::uint64_t, std::weak_ptr<Waiting>> waiting_;
};

std::string address_text(const tcp::socket& socket) {
    boost::system::error_code failure;
    const asio::ip::address address = socket.remote_endpoint(failure).address();
    return failure ? std::string() : client_address(address);
}

std::string_view path_of(std::string_view target) {
    return target.substr(0, target.find('?'));
}

// What every connection shares.
struct Shared {
    Service& service;
    HttpServer::Options options;
    Admission admission;
    FairQueue workers{kWorkerThreads, kRunningPerAddress, options.connections_per_address};
    FairQueue writers{kWriterThreads, kWritingPerAddress, options.connections_per_address};
    std::optional<asio::ssl::context> tls;
    std::optional<FairQueue> handshakes;  // over TLS
    Unfinished unfinished{options.unfinished_handshakes};
    std::atomic<bool> stopping = false;

    void stop_waiting() {
        for (const auto& connection : admission.everyone()) connection->stop_waiting();
    }
};

using Answer = http::response<http::string_body>;

Answer answer(http::status status, std::string body = {}) {
    Answer answer(status, 11);
    answer.set(http::field::date, http_date_text(system_time()));
    if (!body.empty()) answer.set(http::field::content_type, kJson);
    answer.body() = std::move(body);
    if (status != http::status::no_content) answer.prepare_payload();  // which must have no length at all
    return answer;
}

Answer refusal(http::status status, std::string_view error) {
    return answer(status, wire::encode_error(error));
}

// A batch as it came, or the refusal of one that breaks the rules; run by a worker.
std::variant<Batch, Answer> decode_batch(const std::string& body) {
    auto batch = wire::decode_batch(body);
    if (!batch) return refusal(http::status::bad_request, error::kMalformed);
    if (batch->calls.size() > kMaxCalls) return refusal(http::status::payload_too_large, error::kTooLarge);
    return std::move(*batch);
}

// The answer to a whole batch; run by a worker, or by a writer if the batch writes. One that must not go out before
// a moment says when, and waits for it off the worker.
Answer serve_batch(Service& service, const Batch& batch, const std::string& address,
                   Service::Clock::time_point& answer_at) {
    return answer(http::status::ok, wire::encode(service.handle(batch, {address, system_time()}, answer_at)));
}

// Waits until the socket has `bytes` to read, or is closed. The reactor tells of bytes once, and not to a wait that
// begins after they came, so those already here are looked at once the wait is in place.
template <class Then>
void when_readable(tcp::socket& socket, std::size_t bytes, Then then) {
    socket.async_wait(tcp::socket::wait_read, [&socket, then = std::move(then)](beast::error_code failure) mutable {
        if (!failure || (failure == asio::error::operation_aborted && socket.is_open())) then();
    });
    beast::error_code failure;
    if (socket.available(failure) >= bytes) socket.cancel(failure);
}

// The requests of one connection and their answers, one after another, plain or over TLS.
template <class Stream>
class Connection : public Waiting, public std::enable_shared_from_this<Connection<Stream>> {
public:
    template <class... Layers>
    Connection(Shared& shared, std::string address, Layers&&... layers)
        : shared_(shared),
          address_(std::move(address)),
          stream_(std::forward<Layers>(layers)...),
          pause_(stream_.get_executor()) {}
    Connection(const Connection&) = delete;
    ~Connection() override {
        if (unfinished_) shared_.unfinished.leave(*unfinished_);
        Admission::Shed none;
        shared_.admission.hold(this, 0, false, none);
        shared_.admission.release(this, address_);
    }

    // The first step of the handshake, on the handshake's threads, before anyone else knows of the connection; a
    // step reads only what has come.
    beast::error_code first_step() {
        beast::error_code failure;
        stream_.handshake(failure);
        return failure;
    }

    // In the place of the one that waited for its first bytes (over TLS, after the first step of its handshake); on
    // the connection's own executor.
    void start(Waiting* waited, beast::error_code stepped = {}) {
        shared_.admission.pass_on(waited, this, this->shared_from_this());
        if constexpr (kTls) {
            unfinished_ = shared_.unfinished.enter(this->weak_from_this());
            pause_.expires_after(shared_.options.header_time);
            pause_.async_wait([alive = this->weak_from_this()](beast::error_code failure) {
                if (const auto self = alive.lock(); self && !failure) self->late();
            });
            handshaken(stepped);
        } else {
            await_request();
        }
    }

private:
    static constexpr bool kTls = !std::is_same_v<Stream, beast::tcp_stream>;

    // The handshake's work is done by threads of its own, a step each time the client has sent more, so that the
    // socket threads always have processor for the requests of kept connections, and an address takes its turn.
    // Once the server has sent all that it sends, what is left (the client's finish) costs little, and is done here.
    void handshake_step() {
        if (SSL_get_state(stream_.native_handle()) == TLS_ST_SW_FINISHED) {
            beast::error_code failure;
            stream_.handshake(failure);
            return handshaken(failure);
        }
        handing_off_ = true;
        const bool queued = shared_.handshakes->push(address_, [self = this->shared_from_this()] {
            beast::error_code failure = asio::error::timed_out;
            if (!self->ending_) self->stream_.handshake(failure);
            asio::post(self->stream_.get_executor(), [self, failure] { self->handshaken(failure); });
        });
        if (!queued) {
            handing_off_ = false;
            end();
        }
    }

    void handshaken(beast::error_code failure) {
        handing_off_ = false;
        if (ending_ || giving_way_ || shared_.stopping) return end();
        if (failure == asio::error::would_block) {
            return when_readable(stream_.socket(), 1, [self = this->shared_from_this()] { self->handshake_step(); });
        }
        if (failure) return end();
        shared_.unfinished.leave(*std::exchange(unfinished_, std::nullopt));
        pause_.cancel();
        await_request();
    }

    // Past the handshake's deadline; a step under way ends it when it is back.
    void late() {
        ending_ = true;
        if (!handing_off_) end();
    }

    void end() {
        pause_.cancel();
        stream_.close();
    }

    void stop_waiting() override {
        asio::post(stream_.get_executor(), [self = this->shared_from_this()] {
            // Bytes already here began a request before the stop; a handshake's step ends it when it is back.
            beast::error_code failure;
            if (self->handing_off_) return;
            if (!self->begun_ && self->stream_.socket().available(failure) == 0) self->stream_.cancel();
        });
    }

    // One whose request is with a worker is closed once it has its answer.
    void give_way() override {
        asio::post(stream_.get_executor(), [self = this->shared_from_this()] {
            self->giving_way_ = true;
            if (self->phase_ != Phase::Busy && !self->handing_off_) self->stream_.close();
        });
    }

    void shed() override {
        asio::post(stream_.get_executor(), [self = this->shared_from_this()] {
            if (self->shed_) return;
            self->shed_ = true;
            // A body being read is refused when its read or its wait ends, as is a batch waiting to start; an answer
            // is dropped at once.
            if (self->phase_ == Phase::Reading) {
                self->pause_.cancel();
                self->stream_.cancel();
            } else if (self->writing_) {
                self->stream_.close();
            } else if (self->awaiting_room_) {
                self->pause_.cancel();
            }
        });
    }

    void mark(Phase phase) {
        phase_ = phase;
        shared_.admission.mark(this, phase);
    }

    // Waits for the first byte, from which the request's own deadlines run. A kept connection waits as long as it
    // may be idle; bytes that came with the last request begin the next at once.
    void await_request() {
        // After a stop only a request whose bytes came before it is served, even if its connection had not yet
        // begun to read.
        beast::error_code failure;
        if (shared_.stopping && buffer_.size() == 0 && stream_.socket().available(failure) == 0) return;
        parser_.emplace();
        parser_->header_limit(kHeaderBytes);
        parser_->body_limit(kMaxBodyBytes);  // counted on the body itself, chunked or not
        begun_ = buffer_.size() > 0;
        if (begun_) return read_headers();
        buffer_.shrink_to_fit();  // what the last request needed, an idle connection does not hold
        if (served_ > 0) mark(Phase::Idle);
        stream_.expires_after(served_ == 0 ? shared_.options.header_time : shared_.options.idle_time);
        stream_.async_read_some(buffer_.prepare(512),
                                [self = this->shared_from_this()](beast::error_code failure, std::size_t size) {
                                    if (failure) return;
                                    self->begun_ = true;
                                    self->buffer_.commit(size);
                                    self->read_headers();
                                });
    }

    void read_headers() {
        mark(Phase::Reading);
        first_byte_ = std::chrono::steady_clock::now();
        stream_.expires_at(first_byte_ + shared_.options.header_time);
        http::async_read_header(stream_, buffer_, *parser_,
                                [self = this->shared_from_this()](beast::error_code failure, std::size_t) {
                                    if (failure) return self->refuse_unread(failure);
                                    self->route();
                                });
    }

    void route() {
        const auto& request = parser_->get();
        const std::string_view path = path_of(request.target());
        const http::verb method = request.method();
        if (path == kPingPath && (method == http::verb::get || method == http::verb::head)) {
            return send(answer(http::status::no_content));
        }
        if (path != kBatchPath || method != http::verb::post) {
            return send(refusal(http::status::not_found, error::kUnknownCall));
        }
        if (request[http::field::content_type].starts_with("multipart/form-data")) {
            return send(refusal(http::status::bad_request, error::kMalformed));
        }
        const auto length = parser_->content_length();
        if (length && *length > kMaxBodyBytes) return send(refusal(http::status::payload_too_large, error::kTooLarge));
        if (!beast::iequals(request[http::field::expect], "100-continue")) return read_body();

        continue_ = http::response<http::empty_body>(http::status::continue_, 11);
        http::async_write(stream_, continue_,
                          [self = this->shared_from_this()](beast::error_code failure, std::size_t) {
                              if (!failure) self->read_body();
                          });
    }

    // Reads the body as it comes, counting what it holds: past its address's share the largest there gives way or it
    // is refused, and while the budget is spent it waits, within its deadline, for others to finish.
    void read_body() {
        if (shed_) return send(refusal(http::status::service_unavailable, error::kThrottled));
        const auto deadline = first_byte_ + shared_.options.request_time;
        buffer_.reserve(std::min(parser_->content_length_remaining().value_or(kBodyReadBytes), kBodyReadBytes));
        const Admission::Held held = hold(parser_->get().body().capacity() + buffer_.capacity(), false);
        if (held == Admission::Held::Refused)
            return send(refusal(http::status::service_unavailable, error::kThrottled));
        if (held == Admission::Held::Counted && parser_->is_done()) return hand_to_worker();
        if (held == Admission::Held::Waits || !shared_.admission.has_room(this)) {
            if (std::chrono::steady_clock::now() >= deadline) return;
            return await_room(held == Admission::Held::Waits ? kRoomLookAgain : kBudgetPause, [this] { read_body(); });
        }
        stream_.expires_at(deadline);
        http::async_read_some(stream_, buffer_, *parser_,
                              [self = this->shared_from_this()](beast::error_code failure, std::size_t) {
                                  if (self->shed_) return self->read_body();
                                  if (failure) return self->refuse_unread(failure);
                                  self->read_body();
                              });
    }

    // Until room comes back, or at most `longest`.
    template <class Then>
    void await_room(std::chrono::steady_clock::duration longest, Then then) {
        awaiting_room_ = true;
        pause_.expires_after(longest);
        pause_.async_wait([self = this->shared_from_this(), then](beast::error_code) {
            self->awaiting_room_ = false;
            then();
        });
    }

    void room() override {
        asio::post(stream_.get_executor(), [self = this->shared_from_this()] {
            if (self->awaiting_room_) self->pause_.cancel();
        });
    }

    // Counts that the connection now holds `bytes`; those of its address that must give way for them are told to.
    Admission::Held hold(std::size_t bytes, bool answer) {
        Admission::Shed shed;
        const Admission::Held held = shared_.admission.hold(this, bytes, answer, shed);
        if (held == Admission::Held::Counted) held_ = bytes;
        for (const auto& other : shed) {
            if (other) other->shed();
        }
        return held;
    }

    // A request that breaks the rules is answered; one that ran out of time or whose client went is not.
    void refuse_unread(beast::error_code failure) {
        if (failure == http::error::body_limit) return send(refusal(http::status::payload_too_large, error::kTooLarge));
        if (failure.category() == http::make_error_code(http::error::bad_target).category() &&
            failure != http::error::end_of_stream && failure != http::error::partial_message) {
            return send(refusal(http::status::bad_request, error::kMalformed));
        }
    }

    // A batch starts only while its address's answers leave room, so that answers its clients do not read cost that
    // address its own share, and no one else's; it waits for them within the time an answer has.
    void hand_to_worker() {
        mark(Phase::Busy);
        stream_.expires_never();  // the worker's time is not the client's
        hold(held_, true);        // the worker's now, no longer a body to refuse
        waiting_since_ = std::chrono::steady_clock::now();
        start_batch();
    }

    void start_batch() {
        if (shed_) return send(refusal(http::status::service_unavailable, error::kThrottled));
        Admission::Shed shed;
        const bool room = shared_.admission.may_start(this, shed);
        for (const auto& other : shed) {
            if (other) other->shed();
        }
        if (!room) {
            if (std::chrono::steady_clock::now() - waiting_since_ >= kAnswerLimit) {
                return send(refusal(http::status::service_unavailable, error::kThrottled));
            }
            return await_room(kRoomLookAgain, [this] { start_batch(); });
        }
        const bool queued = shared_.workers.push(
            address_, [self = this->shared_from_this(), busy = asio::make_work_guard(stream_.get_executor())] {
                const auto reply = [self, busy](Answer done, Service::Clock::time_point answer_at = {}) {
                    auto deliver = [self, done = std::move(done)]() mutable {
                        if (self->shed_) return self->close();  // dropped for others of its address
                        self->send(std::move(done));
                    };
                    if (answer_at <= Service::Clock::now()) {
                        asio::post(busy.get_executor(), std::move(deliver));
                        return;
                    }
                    auto timer = std::make_shared<asio::steady_timer>(busy.get_executor(), answer_at);
                    timer->async_wait([timer, deliver = std::move(deliver)](beast::error_code) mutable { deliver(); });
                };
                const auto serve = [self, reply](const Batch& batch) {
                    try {
                        Service::Clock::time_point answer_at;
                        Answer done = serve_batch(self->shared_.service, batch, self->address_, answer_at);
                        reply(std::move(done), answer_at);
                    } catch (const std::exception&) {
                        reply(refusal(http::status::internal_server_error, error::kInternal));
                    }
                };
                std::shared_ptr<Batch> batch;
                try {
                    auto decoded = decode_batch(beast::buffers_to_string(self->parser_->get().body().data()));
                    if (Answer* refused = std::get_if<Answer>(&decoded)) return reply(std::move(*refused));
                    batch = std::make_shared<Batch>(std::move(std::get<Batch>(decoded)));
                } catch (const std::exception&) {
                    return reply(refusal(http::status::internal_server_error, error::kInternal));
                }
                if (!Service::writes(*batch)) return serve(*batch);
                if (!self->shared_.writers.push(self->address_, [serve, batch] { serve(*batch); })) {
                    reply(refusal(http::status::service_unavailable, error::kThrottled));
                }
            });
        if (!queued) send(refusal(http::status::service_unavailable, error::kThrottled));
    }

    // A connection is kept only once its whole request was read, since what is left of a refused one cannot be
    // told from the next. The answer goes in pieces, each once the kernel took the last, and in the request's
    // version, so that an HTTP/1.0 client that asked to keep the connection is told it is kept.
    void send(Answer done) {
        mark(Phase::Writing);
        answer_ = std::move(done);
        parser_->get().body() = {};  // read, and no longer needed
        hold(answer_.body().size(), true);
        keep_ = parser_->is_done() && parser_->get().keep_alive() && !shared_.stopping && !giving_way_ && !shed_ &&
                ++served_ < shared_.options.requests_per_connection;
        if (!keep_) {
            buffer_.clear();  // what came after the request is dropped
            buffer_.shrink_to_fit();
        }
        if (parser_->is_header_done() && parser_->get().version() == 10) answer_.version(10);
        answer_.keep_alive(keep_);
        bound_unsent();
        answered_by_ = std::chrono::steady_clock::now() + kAnswerLimit;
        stream_.expires_at(answered_by_);
        serializer_.emplace(answer_);
        serializer_->limit(kPieceBytes);
        writing_ = true;
        http::async_write(stream_, *serializer_,
                          [self = this->shared_from_this()](beast::error_code failure, std::size_t) {
                              self->writing_ = false;
                              if (failure) return;
                              self->serializer_.reset();
                              self->answer_ = {};
                              self->hold(0, true);
                              if (self->keep_ && !self->shared_.stopping && !self->giving_way_) {
                                  return self->take_next();
                              }
                              self->close();
                          });
    }

    // The kernel takes little more of an answer than it can send at once.
    void bound_unsent() { mark_unsent(kPieceBytes); }

    // The socket is writable while less than `bytes` of what it was given is unsent.
    void mark_unsent(std::size_t bytes) {
        if (unsent_mark_ == bytes) return;
        unsent_mark_ = bytes;
        const int value = static_cast<int>(bytes);
        ::setsockopt(stream_.socket().native_handle(), IPPROTO_TCP, TCP_NOTSENT_LOWAT, &value, sizeof value);
    }

    // Bytes of its answers that have not yet gone to the client, or nothing once the connection is gone.
    std::optional<int> unsent() {
        int bytes = 0;
        if (::ioctl(stream_.socket().native_handle(), SIOCOUTQNSD, &bytes) != 0) return std::nullopt;
        return bytes;
    }

    // The next request is taken once the client has taken the answers before it, within the time that an answer
    // has, and within the connection's rate. Meanwhile the connection waits on its own client, and gives way as one
    // whose answer is not read.
    void take_next() {
        if (shared_.stopping || giving_way_) return close();
        const auto now = std::chrono::steady_clock::now();
        const std::optional<int> left = unsent();
        if (!left) return;
        std::chrono::steady_clock::duration wait{};
        if (*left > kQueuedBytes) {
            if (now >= answered_by_) return;  // the client takes nothing: dropped with what it did not take
            return await_taken();
        } else {
            tokens_ = std::min(kRequestsAtOnce,
                               tokens_ + std::chrono::duration<double>(now - rated_at_).count() * kRequestsPerSecond);
            rated_at_ = now;
            if (tokens_ < 1) {
                wait = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>((1 - tokens_) / kRequestsPerSecond));
            } else {
                tokens_ -= 1;
                return await_request();
            }
        }
        pause_.expires_after(wait);
        pause_.async_wait([self = this->shared_from_this()](beast::error_code) { self->take_next(); });
    }

    // Until the kernel tells that the client has taken all but the last of its answers, or their time is up: a
    // crowd of connections that read nothing costs little processor while it waits. The kernel tells only a socket
    // that it has found short of room, and only once, so the socket is polled once the wait is in place, which
    // tells it so, or finds the room already there; and looked at again each second, should a word be missed.
    void await_taken() {
        mark_unsent(kQueuedBytes);
        pause_.expires_at(std::min(answered_by_, std::chrono::steady_clock::now() + kLookAgain));
        pause_.async_wait([self = this->shared_from_this()](beast::error_code failure) {
            beast::error_code ignored;
            if (!failure) self->stream_.socket().cancel(ignored);
        });
        stream_.socket().async_wait(tcp::socket::wait_write, [self = this->shared_from_this()](beast::error_code) {
            self->pause_.cancel();
            self->take_next();
        });
        pollfd polled{stream_.socket().native_handle(), POLLOUT, 0};
        beast::error_code ignored;
        if (::poll(&polled, 1, 0) != 0) stream_.socket().cancel(ignored);
    }

    // Closes gently, so that the answer is not lost to a reset; what the client still sends is read and dropped, up
    // to what it could have had on its way, so that a client who goes on sending costs no more than that.
    void close() {
        stream_.expires_after(kClosingLimit);
        if constexpr (kTls) {
            stream_.async_shutdown([self = this->shared_from_this()](beast::error_code) {});
        } else {
            beast::error_code ignored;
            stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
            if (!parser_->is_done()) drain();
        }
    }

    void drain() {
        if (!scratch_) scratch_ = std::make_unique<std::array<char, 4096>>();
        stream_.async_read_some(asio::buffer(*scratch_),
                                [self = this->shared_from_this()](beast::error_code failure, std::size_t size) {
                                    self->drained_ += size;
                                    if (!failure && self->drained_ < kDrainBytes) self->drain();
                                });
    }

    Shared& shared_;
    std::string address_;
    Stream stream_;
    // Read a little at a time, so that a connection holds little more than what it has counted.
    beast::flat_buffer buffer_{kHeaderBytes + kReadBytes};
    // A body that grows as it comes, so that a promised length reserves nothing; a new one for each request.
    std::optional<http::request_parser<http::dynamic_body>> parser_;
    bool begun_ = false;  // the request's first byte came
    int served_ = 0;
    bool keep_ = false;     // open for the next request once this answer is written
    std::size_t held_ = 0;  // counted against the budget
    Phase phase_ = Phase::Fresh;
    bool giving_way_ = false;
    bool handing_off_ = false;                 // a handshake's step is with its threads
    std::atomic<bool> ending_ = false;         // past the handshake's deadline
    std::optional<std::uint64_t> unfinished_;  // its number among the handshakes that wait for their client
    asio::steady_timer pause_;
    std::chrono::steady_clock::time_point first_byte_;
    http::response<http::empty_body> continue_;
    Answer answer_;
    std::optional<http::response_serializer<http::string_body>> serializer_;
    bool writing_ = false;
    bool shed_ = false;                                    // told to give back its bytes for others of its address
    bool awaiting_room_ = false;                           // its pause waits for room at its address
    std::size_t unsent_mark_ = 0;                          // the kernel's low mark of unsent bytes, once one is set
    std::chrono::steady_clock::time_point waiting_since_;  // for room to start the batch
    std::chrono::steady_clock::time_point answered_by_;    // the client is to take the answer by then
    double tokens_ = kRequestsAtOnce;                      // requests it may send now
    std::chrono::steady_clock::time_point rated_at_;
    std::unique_ptr<std::array<char, 4096>> scratch_;  // made only to drain
    std::size_t drained_ = 0;
};

// A connection that has sent nothing yet holds only its socket: the TLS stream and the buffers are made once its
// first bytes are here, over TLS once its whole first record is, so that thousands that only connect, or send half a
// hello, cost the server a few hundred bytes each.
class Unbegun : public Waiting, public std::enable_shared_from_this<Unbegun> {
public:
    Unbegun(Shared& shared, std::string address, tcp::socket socket)
        : shared_(shared),
          address_(std::move(address)),
          executor_(socket.get_executor()),
          socket_(std::move(socket)),
          deadline_(executor_),
          turn_(executor_) {}
    Unbegun(const Unbegun&) = delete;
    ~Unbegun() override {
        if (!passed_on_) shared_.admission.release(this, address_);
    }

    void start() {
        shared_.admission.enter(this, this->shared_from_this(), address_);
        asio::dispatch(executor_, [self = this->shared_from_this()] {
            self->deadline_.expires_after(self->shared_.options.header_time);
            self->deadline_.async_wait([alive = self->weak_from_this()](beast::error_code failure) {
                if (const auto self = alive.lock(); self && !failure) self->end();
            });
            self->await_bytes();
        });
    }

private:
    // A TLS record's header: its type, its version and its length.
    static constexpr std::size_t kRecordHeader = 5;

    void await_bytes() {
        when_readable(socket_, awaited_, [self = this->shared_from_this()] { self->arrived(); });
    }

    void arrived() {
        if (shared_.tls && !whole_record()) return;
        if (shared_.tls) return take_turn();
        deadline_.cancel();
        passed_on_ = true;
        const auto next = std::make_shared<Connection<beast::tcp_stream>>(shared_, address_, std::move(socket_));
        next_ = next;
        next->start(this);
    }

    // Past its address's rate a hello waits for the address's next handshake, as no more than its socket and within its
    // deadline, so that players behind one router who connect together are served a little later, not turned away.
    void take_turn() {
        // After a stop, a request whose bytes came before it is still served; a hello is not a request.
        if (shared_.stopping || ending_ || !socket_.is_open()) return close();
        const auto wait = shared_.admission.take_handshake(address_);
        if (wait == std::chrono::steady_clock::duration::zero()) return hand_off();
        turn_.expires_after(wait);
        turn_.async_wait([self = this->shared_from_this()](beast::error_code failure) {
            if (!failure) self->take_turn();
        });
    }

    // A hello waits for its turn at the handshake's threads as no more than its socket; the TLS stream is made
    // there, and takes over with the first step done. A client that has gone already costs nothing more.
    void hand_off() {
        handing_off_ = true;
        const bool queued = shared_.handshakes->push(address_, [self = this->shared_from_this()] {
            std::shared_ptr<Connection<TlsStream>> next;
            beast::error_code stepped = asio::error::timed_out;
            if (!self->ending_ && !self->hung_up()) {
                next = std::make_shared<Connection<TlsStream>>(self->shared_, self->address_, std::move(self->socket_),
                                                               *self->shared_.tls);
                stepped = next->first_step();
            }
            asio::post(self->executor_, [self, next = std::move(next), stepped] { self->handed(next, stepped); });
        });
        if (!queued) {
            handing_off_ = false;
            close();
        }
    }

    void handed(const std::shared_ptr<Connection<TlsStream>>& next, beast::error_code stepped) {
        handing_off_ = false;
        deadline_.cancel();
        if (!next) return close();
        passed_on_ = true;
        next_ = next;
        next->start(this, ending_ || shared_.stopping ? asio::error::timed_out : stepped);
    }

    // Whether the client's first record has come whole; if not, the socket is told to wake once it has.
    bool whole_record() {
        std::array<unsigned char, kRecordHeader> header{};
        beast::error_code failure;
        const std::size_t size = socket_.receive(asio::buffer(header), tcp::socket::message_peek, failure);
        if (failure || size == 0) {
            close();  // gone
            return false;
        }
        const std::size_t record = size < kRecordHeader ? kRecordHeader : kRecordHeader + (header[3] << 8 | header[4]);
        const std::size_t here = socket_.available(failure);
        if (here < record && awaited_ == record && (hung_up() || ++short_wakes_ > kShortWakes)) {
            close();  // the client has stopped sending
            return false;
        }
        awaited_ = here >= record ? 1 : record;
        socket_.set_option(asio::socket_base::receive_low_watermark(static_cast<int>(awaited_)), failure);
        if (here >= record) return true;
        await_bytes();
        return false;
    }

    // The reactor may wake a wait once more for bytes that had come before it; a wake short of the record is the
    // client's close, or one of these.
    static constexpr int kShortWakes = 4;

    bool hung_up() {
        pollfd polled{socket_.native_handle(), POLLRDHUP, 0};
        return ::poll(&polled, 1, 0) > 0 && (polled.revents & (POLLRDHUP | POLLHUP | POLLERR));
    }

    // What comes after the connection was made is for the connection.
    // While its first step is with the handshake's threads, what ends it is seen once it is back.
    void stop_waiting() override {
        asio::post(executor_, [self = this->shared_from_this()] {
            beast::error_code failure;
            if (const auto next = self->next_.lock()) return next->stop_waiting();
            if (!self->passed_on_ && !self->handing_off_ && self->socket_.available(failure) == 0) self->close();
        });
    }

    void shed() override {}  // it holds no bytes
    void room() override {}

    void give_way() override {
        asio::post(executor_, [self = this->shared_from_this()] {
            if (const auto next = self->next_.lock()) return next->give_way();
            if (!self->passed_on_) self->end();
        });
    }

    void end() {
        ending_ = true;
        if (!handing_off_) close();
    }

    void close() {
        beast::error_code ignored;
        deadline_.cancel();
        turn_.cancel();
        socket_.close(ignored);
    }

    Shared& shared_;
    std::string address_;
    asio::any_io_executor executor_;
    tcp::socket socket_;
    asio::steady_timer deadline_;
    asio::steady_timer turn_;           // for the address's next handshake
    bool handing_off_ = false;          // its first step is with the handshake's threads
    std::atomic<bool> ending_ = false;  // to end once it is back
    std::size_t awaited_ = 1;           // the bytes the socket wakes for
    int short_wakes_ = 0;
    bool passed_on_ = false;
    std::weak_ptr<Waiting> next_;
};

}  // namespace

std::string client_address(asio::ip::address address) {
    if (address.is_v4()) return address.to_string();
    // A dual-stack listener sees IPv4 players as ::ffff:a.b.c.d; they are counted by their own address.
    if (address.to_v6().is_v4_mapped()) {
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
    }
    auto bytes = address.to_v6().to_bytes();
    std::fill(bytes.begin() + 8, bytes.end(), 0);
    return asio::ip::make_address_v6(bytes).to_string() + "/64";
}

// One queue of sockets for each thread, so that the threads wait on no common lock: with one queue for many
// threads, each resumed TLS session cost the server three times the processor time.
std::vector<std::unique_ptr<asio::io_context>> socket_queues(int count) {
    std::vector<std::unique_ptr<asio::io_context>> queues;
    for (int i = 0; i < count; ++i) queues.push_back(std::make_unique<asio::io_context>(1));
    return queues;
}

// Accepting as many as have come each time, on a thread of its own that nothing else holds up, so that a player
// who reconnects is not left behind thousands of an attacker's in the kernel's queue.
constexpr int kAcceptsAtOnce = 64;
// After this many connections have closed, or this many bytes that they counted were let go, the memory that they
// held is given back to the system, looked at this often: bodies refused by the hundred a second, each of some
// hundreds of KB, left the heaps holding some 200 MB above what was counted when they were looked at each second.
constexpr int kClosedForTrim = 256;
constexpr std::size_t kReleasedForTrim = 32 << 20;
constexpr auto kTrimPeriod = 100ms;

struct HttpServer::Listener {
    Shared shared;  // outlives the sockets, which refer to it
    asio::io_context accepting{1};
    std::vector<std::unique_ptr<asio::io_context>> sockets;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keeping;  // until the stop
    std::size_t next = 0;  // the queue that the next connection joins
    tcp::acceptor acceptor;
    asio::steady_timer pause;
    asio::steady_timer trim;
    std::vector<std::thread> threads;

    Listener(Service& service, const Options& options, int most)
        : shared{service, options, Admission(most, options)},
          sockets(socket_queues(
              options.certificate_file.empty()
                  ? kSocketThreads
                  : std::max<int>(kSocketThreads, static_cast<int>(std::thread::hardware_concurrency())))),
          acceptor(accepting),
          pause(accepting),
          trim(accepting) {
        keeping.push_back(asio::make_work_guard(accepting));
        for (const auto& queue : sockets) keeping.push_back(asio::make_work_guard(*queue));
    }

    void accept() {
        acceptor.async_wait(tcp::acceptor::wait_read, [this](beast::error_code failure) {
            if (failure == asio::error::operation_aborted || shared.stopping) return;
            for (int i = 0; !failure && i < kAcceptsAtOnce; ++i) {
                tcp::socket socket(asio::make_strand(*sockets[next % sockets.size()]));
                acceptor.accept(socket, failure);
                if (failure == asio::error::would_block || failure == asio::error::try_again) return accept();
                if (!failure) take(std::move(socket));
            }
            if (!failure) return accept();
            pause.expires_after(kAcceptPause);
            pause.async_wait([this](beast::error_code paused) {
                if (!paused) accept();
            });
        });
    }

    // One that the caps turn away is closed at once.
    void take(tcp::socket socket) {
        std::shared_ptr<Waiting> victim;
        std::string address = address_text(socket);
        if (address.empty() || !shared.admission.admit(address, victim)) return;
        ++next;
        if (victim) victim->give_way();
        boost::system::error_code ignored;  // a client that has gone already is found out by its reads
        socket.set_option(tcp::no_delay(true), ignored);
        std::make_shared<Unbegun>(shared, std::move(address), std::move(socket))->start();
    }

    void give_back_memory() {
        trim.expires_after(kTrimPeriod);
        trim.async_wait([this](beast::error_code failure) {
            if (failure || shared.stopping) return;
            if (shared.admission.let_go(kClosedForTrim, kReleasedForTrim)) malloc_trim(0);
            give_back_memory();
        });
    }
};

namespace {

asio::ssl::context tls_context(const HttpServer::Options& options) {
    asio::ssl::context context(asio::ssl::context::tls_server);
    context.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                        asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
    // A player who comes back resumes with the ticket it was given, which costs a fraction of a full handshake; the
    // ticket holds the session, so the server keeps no store of them.
    SSL_CTX_set_session_cache_mode(context.native_handle(), SSL_SESS_CACHE_OFF);
    SSL_CTX_set_num_tickets(context.native_handle(), 1);
    // A connection between requests holds no record buffers.
    SSL_CTX_set_mode(context.native_handle(), SSL_MODE_RELEASE_BUFFERS);
    // The key exchange on the two cheapest groups, which every client of TLS 1.3 has, whatever the client would rather:
    // one that offers P-384 first (as this machine's own default does, at three times the server's processor time) is
    // asked again, so that a flood of hellos cannot choose what each costs the server.
    if (SSL_CTX_set1_groups_list(context.native_handle(), "X25519:P-256") != 1) {
        throw std::runtime_error("cannot choose the groups of the key exchange");
    }
    boost::system::error_code failure;
    context.use_certificate_chain_file(options.certificate_file, failure);
    if (!failure) context.use_private_key_file(options.key_file, asio::ssl::context::pem, failure);
    if (failure || SSL_CTX_check_private_key(context.native_handle()) != 1) {
        throw std::runtime_error("cannot use the certificate and key");
    }
    return context;
}

// Binds the first of the host's addresses that can be had. SO_REUSEADDR lets a restart take the port at once;
// the port is not shared, so that a second server cannot take half the players.
bool bind(tcp::acceptor& acceptor, const HttpServer::Options& options) {
    boost::system::error_code failure;
    tcp::resolver resolver(acceptor.get_executor());
    const auto addresses = resolver.resolve(options.host, std::to_string(options.port),
                                            tcp::resolver::passive | tcp::resolver::numeric_service, failure);
    if (failure) return false;
    for (const auto& address : addresses) {
        acceptor.open(address.endpoint().protocol(), failure);
        if (failure) continue;
        acceptor.set_option(tcp::acceptor::reuse_address(true));
        acceptor.bind(address.endpoint(), failure);
        if (!failure) acceptor.listen(SOMAXCONN, failure);  // players that arrive together all wait their turn
        if (!failure) return true;
        acceptor.close(failure);
    }
    return false;
}

}  // namespace

HttpServer::HttpServer(Service& service, const Options& options) {
    const rlim_t files = open_file_limit();
    const int most = static_cast<int>(
        std::min<rlim_t>(options.connections, files > 2 * kSpareFiles ? files - kSpareFiles : files / 2));
    listener_ = std::make_unique<Listener>(service, options, most);
    Listener& listener = *listener_;
    if (!options.certificate_file.empty()) {
        listener.shared.tls.emplace(tls_context(options));
        listener.shared.handshakes.emplace(kHandshakeThreads, 1, options.connections_per_address);
    }
    if (!bind(listener.acceptor, options)) {
        throw std::runtime_error(fmt::format("cannot listen on {}:{}", options.host, options.port));
    }

    const bool ipv6 = options.host.find(':') != std::string::npos;
    url_ = fmt::format("{}://{}:{}", options.certificate_file.empty() ? "http" : "https",
                       ipv6 ? "[" + options.host + "]" : options.host, listener.acceptor.local_endpoint().port());
    listener.acceptor.non_blocking(true);
    listener.accept();
    listener.give_back_memory();
    listener.threads.emplace_back([&listener] { listener.accepting.run(); });
    for (const auto& queue : listener.sockets) listener.threads.emplace_back([&queue = *queue] { queue.run(); });
}

HttpServer::~HttpServer() {
    Listener& listener = *listener_;
    // The sockets' threads end once no request is left open: no new one is accepted, and none waits for its first
    // byte; the ones under way are answered within their deadlines.
    listener.shared.stopping = true;
    asio::post(listener.acceptor.get_executor(), [&listener] {
        beast::error_code ignored;
        listener.acceptor.close(ignored);
        listener.pause.cancel();
        listener.trim.cancel();
    });
    listener.shared.stop_waiting();
    listener.keeping.clear();
    for (std::thread& thread : listener.threads) thread.join();
    if (listener.shared.handshakes) listener.shared.handshakes->stop();
    listener.shared.workers.stop();
    listener.shared.writers.stop();
    // A stop that was posted to a connection after the last socket closed.
    for (const auto& queue : listener.sockets) {
        queue->restart();
        queue->run();
    }
}

}  // namespace backend
