// The two sign-in services: a device's own key (MK), and a name with a passphrase (SO).
#include "backend/handlers.h"
#include "backend/rules.h"
#include "backend/secrets.h"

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

// Checked against when the name is unknown, so that the answer takes as long as for a known one.
const std::string& stand_in_hash() {
    static const std::string hash = passphrase_hash(new_token());
    return hash;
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

}  // namespace

bool is_vouched_for(Context& context, std::string_view user_name, std::string_view token) {
    if (token.size() >= kShortestDeviceKey && same_secret(user_name, "MK_" + device_user_id(token))) return true;
    return context.database
        .query("SELECT 1 FROM identity_tokens WHERE token_hash = ? AND 'SO_' || identity = ? AND expires > ?",
               token_hash(token), user_name, stored_time(context.caller.now))
        .next();
}

// Under the lock. An address that has lately been refused a hash or failed one, and not signed in since, leaves
// the last slot to the others: clients who keep guessing cannot take every hash from those who sign in.
int Service::hashes_for(const Caller& caller) const {
    const bool trusted = !throttles_.hash_successes.is_full(caller.address, caller.now) ||
                         throttles_.hash_failures.is_full(caller.address, caller.now);
    return limits_.hashes_at_once - (trusted ? 0 : 1);
}

void Service::hash_ended(const Caller& caller, bool succeeded) {
    (succeeded ? throttles_.hash_successes : throttles_.hash_failures).drain(caller.address, caller.now);
}

Reply Service::create_identity(const Call& call, const Caller& caller) {
    const std::string_view name = field(call.fields, "name");
    const std::string_view passphrase = field(call.fields, "passphrase");
    if (!is_valid_identity_name(name)) return Reply::failure(error::kInvalidName);
    if (!is_strong_passphrase(passphrase)) return Reply::failure(error::kWeakPassphrase);

    std::unique_lock lock(mutex_);
    // Taken beforehand, or creations sent side by side would all slip through.
    const int hashes = hashes_for(caller);
    if (!throttles_.identity_addresses.take(caller.address, caller.now)) return Reply::failure(error::kThrottled);
    const HashSlot slot(hashing_, hashes);
    if (!slot) {
        throttles_.identity_addresses.refund(caller.address, caller.now);
        hash_ended(caller, false);
        return Reply::failure(error::kThrottled);
    }
    lock.unlock();
    const std::string hash = passphrase_hash(passphrase);
    lock.lock();

    database_.run("INSERT OR IGNORE INTO identities (name, passphrase_hash) VALUES (?, ?)", name, hash);
    hash_ended(caller, database_.rows_changed() != 0);
    if (database_.rows_changed() == 0) {
        throttles_.identity_addresses.refund(caller.address, caller.now);
        return Reply::failure(error::kNameTaken);
    }
    return vouch(database_, database_.last_row_id(), caller.now);
}

Reply Service::prove_identity(const Batch& batch, const Caller& caller) {
    const Call& call = batch.calls.front();
    // Names match without regard to case, so their attempts are counted together.
    const std::string name = lower_case(field(call.fields, "name"));
    const std::string_view passphrase = field(call.fields, "passphrase");
    if (!is_valid_identity_name(name)) return Reply::failure(error::kWrongCredentials);

    const std::string& stand_in = stand_in_hash();  // made once, and not while others wait for the lock
    std::unique_lock lock(mutex_);
    std::int64_t identity = 0;
    std::string hash = stand_in;
    if (auto row = database_.query("SELECT id, passphrase_hash FROM identities WHERE name = ?", name); row.next()) {
        identity = row.integer(0);
        hash = row.text(1);
    }
    // Strangers' guesses count against a name at their own address, and against the name from everywhere, more
    // loosely; they count against none of it from the owner's own signed-in device. An address that has guessed
    // wrong at the name lately leaves the name's last few guesses to the others, among them its owner.
    const std::string guesser = name + " " + caller.address;
    const int hashes = hashes_for(caller);
    std::vector<Charge> charged = {{&throttles_.failures, caller.address}};
    if (identity == 0 || !is_owner_device(database_, batch.session, identity)) {
        const int keep = throttles_.daily_guesses.is_full(guesser, caller.now) ? 0 : limits_.guesses_kept_for_others;
        charged.insert(
            charged.end(),
            {{&throttles_.guesses, guesser}, {&throttles_.daily_guesses, guesser}, {&throttles_.names, name, 1, keep}});
    }
    // Charged beforehand, or guesses sent side by side would all slip through; the slot only after them, so that
    // what the throttles turn away takes none.
    if (!Throttles::take_all(charged, caller.now)) return Reply::failure(error::kThrottled);
    const HashSlot slot(hashing_, hashes);
    if (!slot) {
        for (const auto& [throttle, key, count, keep] : charged) throttle->refund(key, caller.now);
        hash_ended(caller, false);
        return Reply::failure(error::kThrottled);
    }
    lock.unlock();
    const bool matches = passphrase_matches(hash, passphrase) && identity != 0;
    lock.lock();
    hash_ended(caller, matches);
    if (!matches) return Reply::failure(error::kWrongCredentials);

    for (const auto& [throttle, key, count, keep] : charged) throttle->refund(key, caller.now);
    return vouch(database_, identity, caller.now);
}

}  // namespace backend
