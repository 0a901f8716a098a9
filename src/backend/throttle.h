#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/date_time.h"

namespace backend {

// How much of something a key may do: `burst` at once, and one more each `refill` after that.
struct Rate {
    int burst = 1;
    std::chrono::milliseconds refill{1000};
};

// A token bucket for each key. A key that has been left alone long enough to fill up again is forgotten, so the
// memory that the buckets take is bounded by the keys seen in the last few refills.
class Throttle {
public:
    explicit Throttle(Rate rate) : rate_(rate) {}

    // Whether `count` tokens are there to take.
    bool allows(const std::string& key, Instant now, int count = 1) const;
    // Takes `count` tokens if they are there.
    bool take(const std::string& key, Instant now, int count = 1);
    // Gives back a token that was taken before the outcome was known.
    void refund(const std::string& key, Instant now);

private:
    struct Bucket {
        double tokens = 0;
        Instant updated;
    };

    double tokens(const Bucket& bucket, Instant now) const;
    void sweep(Instant now);

    Rate rate_;
    Instant next_sweep_;
    std::unordered_map<std::string, Bucket> buckets_;
};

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
    // Counted in stored rows: a statistic and each of its values. The game stores 76 at each level up, a few
    // levels a minute at most, but a great gain of experience can bring forty at once.
    Rate statistics_per_account{4000, std::chrono::milliseconds(100)};
    Rate statistics_per_address{8000, std::chrono::milliseconds(25)};
    Rate accounts_per_address{60, std::chrono::minutes(1)};
    Rate identities_per_address{10, std::chrono::minutes(6)};
    // Wrong guesses: a few at once from one address at one name, then one a minute, then one an hour; a name
    // takes more from every address together, and an address more at every name.
    Rate guesses_per_name_and_address{5, std::chrono::minutes(1)};
    Rate guesses_per_name_and_address_daily{20, std::chrono::hours(1)};
    Rate guesses_per_name{100, std::chrono::minutes(1)};
    Rate failures_per_address{30, std::chrono::seconds(10)};
    // Bytes read and written, as they go on the wire. A start loads at most a few hundred KB and a save is about
    // 75 KB every 20 s; an address is a router with hundreds of players behind it.
    ByteRate bytes_per_account{2 << 20, 128 << 10};
    ByteRate bytes_per_address{64 << 20, 8 << 20};
    // Each hash takes tens of milliseconds of a core and 19 MB; more at once are refused, not queued.
    int hashes_at_once = 3;
};

// Tokens to take from a bucket.
struct Charge {
    Throttle* throttle;
    std::string key;
    int count = 1;
};

// The buckets of every limit but the hashes.
struct Throttles {
    explicit Throttles(const Limits& limits);

    // Takes the tokens from each bucket under its key, or from none if one has too few.
    static bool take_all(const std::vector<Charge>& charges, Instant now);

    Throttle chat_accounts, chat_addresses;
    Throttle statistic_accounts, statistic_addresses;
    Throttle account_addresses, identity_addresses;
    Throttle guesses, daily_guesses, names, failures;
};

}  // namespace backend
