#include "backend/throttle.h"

namespace backend {

double Throttle::tokens(const Bucket& bucket, Instant now) const {
    const double refilled = std::max<double>(0, (now - bucket.updated) / rate_.refill);
    return std::min<double>(rate_.burst, bucket.tokens + refilled);
}

bool Throttle::allows(const std::string& key, Instant now, int count) const {
    const auto found = buckets_.find(key);
    return (found == buckets_.end() ? rate_.burst : tokens(found->second, now)) >= count;
}

bool Throttle::take(const std::string& key, Instant now, int count) {
    sweep(now);
    const auto [found, added] = buckets_.try_emplace(key, Bucket{static_cast<double>(rate_.burst), now});
    Bucket& bucket = found->second;
    bucket = {tokens(bucket, now), now};
    if (bucket.tokens < count) return false;
    bucket.tokens -= count;
    return true;
}

void Throttle::refund(const std::string& key, Instant now) {
    const auto found = buckets_.find(key);
    if (found == buckets_.end()) return;
    found->second = {std::min<double>(rate_.burst, tokens(found->second, now) + 1), now};
}

void Throttle::sweep(Instant now) {
    if (now < next_sweep_) return;
    std::erase_if(buckets_, [&](const auto& entry) { return tokens(entry.second, now) >= rate_.burst; });
    // A full refill of the bucket, but at least a minute, lies between two sweeps.
    next_sweep_ = now + std::max<std::chrono::milliseconds>(rate_.refill * rate_.burst, std::chrono::minutes(1));
}

Throttles::Throttles(const Limits& limits)
    : chat_accounts(limits.chat_per_account),
      chat_addresses(limits.chat_per_address),
      statistic_accounts(limits.statistics_per_account),
      statistic_addresses(limits.statistics_per_address),
      account_addresses(limits.accounts_per_address),
      identity_addresses(limits.identities_per_address),
      guesses(limits.guesses_per_name_and_address),
      daily_guesses(limits.guesses_per_name_and_address_daily),
      names(limits.guesses_per_name),
      failures(limits.failures_per_address) {}

bool Throttles::take_all(const std::vector<Charge>& charges, Instant now) {
    const auto allowed = [now](const Charge& charge) { return charge.throttle->allows(charge.key, now, charge.count); };
    if (!std::ranges::all_of(charges, allowed)) return false;
    for (const auto& [throttle, key, count] : charges) throttle->take(key, now, count);
    return true;
}

}  // namespace backend
