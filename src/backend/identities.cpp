// The two sign-in services: a device's own key (MK), and a name with a passphrase (SO).
#include "backend/handlers.h"
#include "backend/rules.h"
#include "backend/secrets.h"
#include "engine/core/text.h"

namespace backend {
namespace {

constexpr std::chrono::minutes kTokenLife{10};
constexpr std::size_t kShortestDeviceKey = 64;

Reply vouch(sqlite::Database& database, std::int64_t identity, Instant now) {
    const std::string token = new_token();
    database.run("DELETE FROM identity_tokens WHERE expires <= ?", stored_time(now));
    database.run("INSERT INTO identity_tokens VALUES (?, ?, ?)", token_hash(token), identity,
                 stored_time(now + kTokenLife));
    return Reply::with({{"user_id", std::to_string(identity)}, {"token", token}});
}

// A session of the identity's own account: its owner, signed in on this device already.
bool is_owner_device(sqlite::Database& database, std::string_view session, std::int64_t identity) {
    return !session.empty() && database
                                   .query(
                                       "SELECT 1 FROM sessions JOIN accounts ON accounts.id = sessions.account "
                                       "WHERE sessions.token_hash = ? AND accounts.user_name = 'SO_' || ?",
                                       token_hash(session), identity)
                                   .next();
}

// What a device at an address is charged for an attempt that may fail: its own part, and the address's, of which
// it must leave a few to the others once it has used some of its own.
void add_device_charges(std::vector<Charge>& charges, const Limits& limits, Throttle& address, Throttle& own,
                        const std::string& key, const Batch& batch, const Caller& caller) {
    const std::string device = key + " " + token_hash(batch.device);
    const int keep = own.is_full(device, caller.now) ? 0 : limits.failures_kept_for_other_devices;
    charges.push_back({&address, key, 1, keep});
    charges.push_back({&own, device});
}

}  // namespace

bool take_failure(Context& context) {
    Throttles& throttles = context.throttles;
    std::vector<Charge> charges;
    add_device_charges(charges, throttles.limits, throttles.failures, throttles.device_failures, context.caller.address,
                       context.batch, context.caller);
    return Throttles::take_all(charges, context.caller.now);
}

bool is_vouched_for(Context& context, std::string_view user_name, std::string_view token) {
    if (token.size() >= kShortestDeviceKey && same_secret(user_name, "MK_" + device_user_id(token))) return true;
    return context.database
        .query("SELECT 1 FROM identity_tokens WHERE token_hash = ? AND 'SO_' || identity = ? AND expires > ?",
               token_hash(token), user_name, stored_time(context.caller.now))
        .next();
}

// An address that has signed in lately may take the last hash slot: a fresh one has earned no trust, and clients
// who keep guessing from ever new addresses leave it to those who sign in.
bool Service::signed_in_lately(const Caller& caller) const {
    return !throttles_.hash_successes.is_full(caller.address, caller.now);
}

Reply Service::create_identity(const Call& call, const Caller& caller) {
    const std::string_view name = field(call.fields, "name");
    const std::string_view passphrase = field(call.fields, "passphrase");
    if (!is_valid_identity_name(name)) return Reply::failure(error::kInvalidName);
    if (!is_strong_passphrase(passphrase)) return Reply::failure(error::kWeakPassphrase);

    std::unique_lock lock(mutex_);
    // Taken beforehand, or creations sent side by side would all slip through.
    const bool trusted = signed_in_lately(caller);
    const std::string key = lower_case(name);
    const bool quiet = throttles_.names.is_full(key, caller.now);
    if (!throttles_.identity_addresses.take(caller.address, caller.now)) return Reply::failure(error::kThrottled);
    lock.unlock();
    std::string hash;
    {
        const HashSlots::Slot slot = hashing_.take(key, trusted, quiet);
        if (slot) hash = passphrase_hash(passphrase);
    }
    lock.lock();
    if (hash.empty()) {
        throttles_.identity_addresses.refund(caller.address, caller.now);
        return Reply::failure(error::kThrottled);
    }

    database_.run("INSERT OR IGNORE INTO identities (name, passphrase_hash) VALUES (?, ?)", name, hash);
    if (database_.rows_changed() == 0) {
        throttles_.identity_addresses.refund(caller.address, caller.now);
        return Reply::failure(error::kNameTaken);
    }
    throttles_.hash_successes.drain(caller.address, caller.now);
    return vouch(database_, database_.last_row_id(), caller.now);
}

Reply Service::prove_identity(const Batch& batch, const Caller& caller, Clock::time_point& answer_at) {
    const Call& call = batch.calls.front();
    // Names match without regard to case, so their attempts are counted together.
    const std::string name = lower_case(field(call.fields, "name"));
    const std::string_view passphrase = field(call.fields, "passphrase");
    if (!is_valid_identity_name(name)) return Reply::failure(error::kWrongCredentials);

    std::unique_lock lock(mutex_);
    std::int64_t identity = 0;
    std::string hash;
    if (auto row = database_.query("SELECT id, passphrase_hash FROM identities WHERE name = ?", name); row.next()) {
        identity = row.integer(0);
        hash = row.text(1);
    }
    // Strangers' guesses count against a name at their device and address, and against the name from everywhere,
    // more loosely; the owner's own signed-in device counts only against itself. An address that has guessed
    // wrong at the name lately leaves the name's last few guesses to the others, among them its owner; a device
    // that has, leaves the last few of its address's to the others there.
    // Checks at a name that no one has guessed wrong at lately go first.
    const bool quiet = throttles_.names.is_full(name, caller.now);
    std::vector<Charge> charged;
    if (identity != 0 && is_owner_device(database_, batch.session, identity)) {
        charged.push_back({&throttles_.device_failures, "session " + token_hash(batch.session)});
    } else {
        const std::string guesser = name + " " + caller.address;
        const int keep = throttles_.daily_guesses.is_full(guesser, caller.now) ? 0 : limits_.guesses_kept_for_others;
        add_device_charges(charged, limits_, throttles_.guesses, throttles_.device_guesses, guesser, batch, caller);
        add_device_charges(charged, limits_, throttles_.daily_guesses, throttles_.device_daily_guesses, guesser, batch,
                           caller);
        add_device_charges(charged, limits_, throttles_.failures, throttles_.device_failures, caller.address, batch,
                           caller);
        charged.push_back({&throttles_.names, name, 1, keep});
    }
    // Charged beforehand, or guesses sent side by side would all slip through; the slot only after them, so that
    // what the throttles turn away takes none.
    if (!Throttles::take_all(charged, caller.now)) return Reply::failure(error::kThrottled);
    const auto refund = [&] {
        for (const auto& [throttle, key, count, keep] : charged) throttle->refund(key, caller.now);
    };
    const bool trusted = signed_in_lately(caller);
    // An unknown name spends no hash, but is answered as late, and refused when a known one would be.
    if (identity == 0) {
        lock.unlock();
        if (hashing_.refuses(name, trusted, quiet)) {
            lock.lock();
            refund();
            return Reply::failure(error::kThrottled);
        }
        answer_at = Clock::now() + hash_times_.any();
        return Reply::failure(error::kWrongCredentials);
    }
    lock.unlock();
    const auto asked = Clock::now();
    bool matches = false;
    {
        const HashSlots::Slot slot = hashing_.take(name, trusted, quiet);
        if (!slot) {
            lock.lock();
            refund();
            return Reply::failure(error::kThrottled);
        }
        matches = passphrase_matches(hash, passphrase);
    }
    hash_times_.add(Clock::now() - asked);
    lock.lock();
    if (!matches) return Reply::failure(error::kWrongCredentials);

    refund();
    throttles_.hash_successes.drain(caller.address, caller.now);
    return vouch(database_, identity, caller.now);
}

}  // namespace backend
