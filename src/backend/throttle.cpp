/*
 * Meters actions with token buckets whose refill is worked out from the caller's `now` when a
 * bucket is looked at, so no timer runs. A list owns the buckets in order of last update and a map
 * finds them by key; a change to a bucket moves it to the list's end, which leaves the front as
 * the next to forget. Limits that belong together are checked as a group before any of them is
 * charged. Nothing here locks, so callers must keep threads apart.
 */
#include "backend/throttle.h"

#include <algorithm>

namespace backend {

// Changes nothing in the bucket. A `now` before the last update counts as no time gone by, so a
// clock that steps back takes no tokens away.
double Throttle::tokens(const Bucket& bucket, Instant now) const {
    // In fractions of a token: a bucket that is touched more often than it refills keeps what each interval gave.
    const double refilled = std::max(
        0.0, std::chrono::duration<double>(now - bucket.updated) / std::chrono::duration<double>(rate_.refill));
    // With a burst of 5 and a refill of 500 ms, a bucket left with 1 token holds 2.5 after 750 ms,
    // and stays at 5 from 2 s on.
    return std::min<double>(rate_.burst, bucket.tokens + refilled);
}

bool Throttle::allows(std::string_view key, Instant now, int count, int keep) const {
    const auto found = buckets_.find(key);
    // An unknown key counts as a full bucket, which is what `take` would make for it.
    return (found == buckets_.end() ? rate_.burst : tokens(*found->second, now)) >= count + keep;
}

bool Throttle::is_full(std::string_view key, Instant now) const {
    return allows(key, now, rate_.burst);
}

bool Throttle::take(std::string_view key, Instant now, int count, int keep) {
    forget_old(now);
    auto found = buckets_.find(key);
    if (found == buckets_.end()) {
        // Refused before a bucket is made, so that a request larger than the burst neither adds a
        // key nor pushes another one out.
        if (rate_.burst < count + keep) return false;
        if (buckets_.size() >= most_keys_) {
            // The map's entry goes first, because its key is a view of the string that the list's
            // node owns.
            buckets_.erase(order_.front().key);
            order_.pop_front();
        }
        // The node comes before the map's entry, which must view the node's copy of the key and
        // not the caller's, whose text may be gone after the call.
        order_.push_back({std::string(key), static_cast<double>(rate_.burst), now});
        found = buckets_.emplace(order_.back().key, std::prev(order_.end())).first;
    }
    Bucket& bucket = *found->second;
    const double left = tokens(bucket, now);
    // A refusal leaves the tokens, the time and the place in the list alone, so repeated tries do
    // not put off the refill.
    if (left < count + keep) return false;
    bucket.tokens = left - count;
    bucket.updated = now;
    // Splicing moves the node without invalidating its iterator, so the map's entry stays good.
    order_.splice(order_.end(), order_, found->second);
    return true;
}

bool Throttle::drain(std::string_view key, Instant now) {
    const bool was_full = is_full(key, now);
    // Taking 0 tokens makes the bucket if it is missing, dates it `now` and moves it to the end,
    // so the lookup below finds it. Fullness has to be read before this.
    take(key, now, 0);
    buckets_.find(key)->second->tokens = 0;
    return was_full;
}

void Throttle::refund(std::string_view key, Instant now) {
    const auto found = buckets_.find(key);
    // A key without a bucket is full already, so there is nothing to give back.
    if (found == buckets_.end()) return;
    Bucket& bucket = *found->second;
    bucket.tokens = std::min<double>(rate_.burst, tokens(bucket, now) + 1);
    bucket.updated = now;
    order_.splice(order_.end(), order_, found->second);
}

void Throttle::forget_old(Instant now) {
    // A bucket left alone for a whole refill is full whatever it held, and is the same as none.
    const auto full_refill = rate_.refill * rate_.burst;
    // With a burst of 5 and a refill of 500 ms, a bucket goes after 2.5 s. Stopping at the first
    // younger one relies on the list's order.
    while (!order_.empty() && now - order_.front().updated >= full_refill) {
        buckets_.erase(order_.front().key);
        order_.pop_front();
    }
}

namespace {

// What all the devices of an address take together: each one's, and what one must leave to the others.
Rate shared(Rate each, const Limits& limits) {
    // By default, 5 guesses for each name and address become 7 for all its devices, still with one
    // back a minute.
    return {each.burst + limits.failures_kept_for_other_devices, each.refill};
}

}  // namespace

// The guess and failure limits that count by address each feed two throttles: a widened one for
// all the devices and a plain one for each device. `hash_successes` has a burst of 1, so its key
// is due to be forgotten `hash_success_kept` after its last update.
Throttles::Throttles(const Limits& limits)
    : limits(limits),
      chat_accounts(limits.chat_per_account, limits.keys_per_throttle),
      chat_addresses(limits.chat_per_address, limits.keys_per_throttle),
      chat_teams(limits.chat_per_team, limits.keys_per_throttle),
      chat_shares(limits.chat_share_per_address, limits.keys_per_throttle),
      chat_speaker_shares(limits.chat_share_per_account, limits.keys_per_throttle),
      statistic_accounts(limits.statistics_per_account, limits.keys_per_throttle),
      statistic_days(limits.statistics_per_account_daily, limits.keys_per_throttle),
      statistic_addresses(limits.statistics_per_address, limits.keys_per_throttle),
      statistics(limits.statistics_in_all, limits.keys_per_throttle),
      upload_accounts(limits.upload_pieces_per_account, limits.keys_per_throttle),
      account_addresses(limits.accounts_per_address, limits.keys_per_throttle),
      accounts(limits.accounts_in_all, limits.keys_per_throttle),
      identity_addresses(limits.identities_per_address, limits.keys_per_throttle),
      guesses(shared(limits.guesses_per_name_and_address, limits), limits.keys_per_throttle),
      daily_guesses(shared(limits.guesses_per_name_and_address_daily, limits), limits.keys_per_throttle),
      names(limits.guesses_per_name, limits.keys_per_throttle),
      failures(shared(limits.failures_per_address, limits), limits.keys_per_throttle),
      device_guesses(limits.guesses_per_name_and_address, limits.keys_per_throttle),
      device_daily_guesses(limits.guesses_per_name_and_address_daily, limits.keys_per_throttle),
      device_failures(limits.failures_per_address, limits.keys_per_throttle),
      hash_successes({1, limits.hash_success_kept}, limits.keys_per_throttle) {}

bool Throttles::take_all(const std::vector<Charge>& charges, Instant now) {
    const auto allowed = [now](const Charge& charge) {
        return charge.throttle->allows(charge.key, now, charge.count, charge.keep);
    };
    // Checking all of them first means that a refusal by the last bucket leaves the earlier ones
    // uncharged.
    if (!std::ranges::all_of(charges, allowed)) return false;
    for (const auto& [throttle, key, count, keep] : charges) throttle->take(key, now, count, keep);
    return true;
}

}  // namespace backend
