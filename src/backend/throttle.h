#pragma once

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/date_time.h"

namespace backend {

// How much of something a key may do: `burst` at once, and one more each `refill` after that.
struct Rate {
    int burst = 1;
    std::chrono::milliseconds refill{1000};
};

// A token bucket for each key. A key that has been left alone long enough to fill up again is forgotten, and past
// `most_keys` the key left alone longest is, so that changing addresses cannot grow the table without end.
class Throttle {
public:
    explicit Throttle(Rate rate, std::size_t most_keys = kMostKeys) : rate_(rate), most_keys_(most_keys) {}
    Throttle(const Throttle&) = delete;

    static constexpr std::size_t kMostKeys = 50'000;

    // Whether `count` tokens are there to take, with `keep` more left over.
    bool allows(std::string_view key, Instant now, int count = 1, int keep = 0) const;
    // Takes `count` tokens if they are there, with `keep` more left over.
    bool take(std::string_view key, Instant now, int count = 1, int keep = 0);
    // Gives back a token that was taken before the outcome was known.
    void refund(std::string_view key, Instant now);
    // Whether the key has taken nothing lately: its bucket is full.
    bool is_full(std::string_view key, Instant now) const;
    // Empties the key's bucket, and tells whether it was full: whether the key was left alone for a whole refill.
    bool drain(std::string_view key, Instant now);
    std::size_t keys() const { return buckets_.size(); }

private:
    struct Bucket {
        std::string key;
        double tokens = 0;
        Instant updated;
    };
    // Oldest update first, so that both the forgetting and the dropping look only at the front.
    using Buckets = std::list<Bucket>;

    double tokens(const Bucket& bucket, Instant now) const;
    void forget_old(Instant now);

    Rate rate_;
    std::size_t most_keys_;
    Buckets order_;
    std::unordered_map<std::string_view, Buckets::iterator> buckets_;  // views of the keys that `order_` holds
};

// Statistics rows that all players together may store in a day, unless the operator says otherwise.
inline constexpr int kStatisticsPerDay = 1'000'000;

// What an upload is metered in, so that a small one costs little.
inline constexpr std::size_t kUploadPiece = 64;

// Bytes that a key may move: `burst` at once, then `per_second`.
struct ByteRate {
    double burst = 0;
    double per_second = 0;
};

// What one account and one address may do. Each rate is a few times what the game itself sends.
struct Limits {
    // A player types a line in a few seconds at best; 500 players on one address chat once a minute each.
    Rate chat_per_account{5, std::chrono::milliseconds(500)};
    Rate chat_per_address{100, std::chrono::milliseconds(50)};
    // The game reads a team's newest 20 lines once a second, so a team takes no more than that between two reads,
    // and still the lines of 500 players who speak once a minute. An address that has tried to speak in the team
    // in the last few seconds must leave some of the team's last lines to the others, such as the players of a
    // router whose accounts speak seldom; an account at it that has tried lately must leave more, but not so
    // many that a player alone in a quiet team could not say its own burst of lines.
    Rate chat_per_team{11, std::chrono::milliseconds(110)};
    Rate chat_share_per_address{1, std::chrono::seconds(4)};
    Rate chat_share_per_account{1, std::chrono::seconds(30)};
    int chat_kept_from_busy_addresses = 3;
    int chat_kept_from_busy_speakers = 6;
    // Counted in stored rows: a statistic and each of its values. The game stores 76 at each level up, a few
    // levels a minute at most, but a great gain of experience can bring forty at once.
    Rate statistics_per_account{4000, std::chrono::milliseconds(100)};
    Rate statistics_per_account_daily{20'000, std::chrono::milliseconds(std::chrono::hours(24)) / 20'000};
    Rate statistics_per_address{8000, std::chrono::milliseconds(25)};
    Rate statistics_in_all{kStatisticsPerDay / 20,
                           std::chrono::milliseconds(std::chrono::hours(24)) / kStatisticsPerDay};
    // Counted in pieces of kUploadPiece bytes. A veteran's save is about 75 KB, every 20 s and after each purchase
    // or upgrade: this takes half a dozen of them at once, and then one every two or three seconds.
    Rate upload_pieces_per_account{(512 << 10) / kUploadPiece, std::chrono::milliseconds(2)};
    // Players behind one router each make an account once; many addresses together make no more than all.
    Rate accounts_per_address{500, std::chrono::milliseconds(std::chrono::hours(1)) / 500};
    Rate accounts_in_all{1000, std::chrono::milliseconds(std::chrono::hours(1)) / 1000};
    Rate identities_per_address{10, std::chrono::minutes(6)};
    // Wrong guesses: a few at once from one address at one name, then one a minute, then one an hour; a name
    // takes more from every address together, and an address more at every name.
    Rate guesses_per_name_and_address{5, std::chrono::minutes(1)};
    Rate guesses_per_name_and_address_daily{20, std::chrono::hours(1)};
    Rate guesses_per_name{100, std::chrono::minutes(1)};
    // An address that has guessed wrong at a name lately must leave this many of the name's guesses for the
    // others, so that strangers cannot keep its owner out unless each guess comes from an address of its own.
    int guesses_kept_for_others = 40;
    Rate failures_per_address{30, std::chrono::seconds(10)};
    // The guesses and failures above are each device's at an address; all of the address's devices together take
    // as many and this many more, and a device that has used some of its own must leave these to the others, so
    // that a stranger behind the owner's router cannot spend the owner's.
    int failures_kept_for_other_devices = 2;
    // Bytes read and written, as they go on the wire. A start loads at most a few hundred KB and a save is about
    // 75 KB every 20 s; an address is a router with hundreds of players behind it.
    ByteRate bytes_per_account{2 << 20, 128 << 10};
    ByteRate bytes_per_address{64 << 20, 8 << 20};
    // Each hash takes tens of milliseconds of a core and 19 MB. The last is kept for an address that has signed in
    // lately; past them a few wait their turn a moment, and the rest are refused.
    int hashes_at_once = 3;
    int hashes_waiting = 5;
    std::chrono::milliseconds hash_patience{4000};
    std::chrono::minutes hash_success_kept{60};
    std::size_t keys_per_throttle = Throttle::kMostKeys;
};

// Tokens to take from a bucket.
struct Charge {
    Throttle* throttle;
    std::string key;
    int count = 1;
    int keep = 0;  // tokens that must be left over
};

// The buckets of every limit but the hashes.
struct Throttles {
    explicit Throttles(const Limits& limits);

    // Takes the tokens from each bucket under its key, or from none if one has too few.
    static bool take_all(const std::vector<Charge>& charges, Instant now);

    Limits limits;
    Throttle chat_accounts, chat_addresses, chat_teams, chat_shares, chat_speaker_shares;
    Throttle statistic_accounts, statistic_days, statistic_addresses, statistics;
    Throttle upload_accounts;
    Throttle account_addresses, accounts, identity_addresses;
    Throttle guesses, daily_guesses, names, failures;  // of an address's devices together
    Throttle device_guesses, device_daily_guesses, device_failures;
    Throttle hash_successes;  // only whether a key is there, full or not, counts
};

}  // namespace backend
