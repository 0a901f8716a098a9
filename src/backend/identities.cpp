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

// Names match without regard to case, so their attempts are counted together.
std::string lower_case(std::string_view name) {
    std::string lower(name);
    for (char& letter : lower) {
        if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    }
    return lower;
}

}  // namespace

bool is_vouched_for(Context& context, std::string_view user_name, std::string_view token) {
    if (token.size() >= kShortestDeviceKey && same_secret(user_name, "MK_" + device_user_id(token))) return true;
    return context.database
        .query("SELECT 1 FROM identity_tokens WHERE token_hash = ? AND 'SO_' || identity = ? AND expires > ?",
               token_hash(token), user_name, stored_time(context.caller.now))
        .next();
}

Reply Service::create_identity(const Call& call, const Caller& caller) {
    const std::string_view name = field(call.fields, "name");
    const std::string_view passphrase = field(call.fields, "passphrase");
    if (!is_valid_identity_name(name)) return Reply::failure(error::kInvalidName);
    if (!is_valid_passphrase(passphrase)) return Reply::failure(error::kWeakPassphrase);

    std::unique_lock lock(mutex_);
    if (addresses_.blocked(caller.address, caller.now)) return Reply::failure(error::kThrottled);
    addresses_.charge(caller.address, caller.now);
    lock.unlock();
    const std::string hash = passphrase_hash(passphrase);
    lock.lock();

    database_.run("INSERT OR IGNORE INTO identities (name, passphrase_hash) VALUES (?, ?)", name, hash);
    if (database_.rows_changed() == 0) return Reply::failure(error::kNameTaken);
    addresses_.refund(caller.address);
    return vouch(database_, database_.last_row_id(), caller.now);
}

Reply Service::prove_identity(const Call& call, const Caller& caller) {
    const std::string name = lower_case(field(call.fields, "name"));
    const std::string_view passphrase = field(call.fields, "passphrase");
    if (!is_valid_identity_name(name)) return Reply::failure(error::kWrongCredentials);

    std::unique_lock lock(mutex_);
    if (names_.blocked(name, caller.now) || addresses_.blocked(caller.address, caller.now)) {
        return Reply::failure(error::kThrottled);
    }
    // Charged beforehand, or guesses sent side by side would all slip through.
    names_.charge(name, caller.now);
    addresses_.charge(caller.address, caller.now);

    std::int64_t identity = 0;
    std::string hash;
    if (auto row = database_.query("SELECT id, passphrase_hash FROM identities WHERE name = ?", name); row.next()) {
        identity = row.integer(0);
        hash = row.text(1);
    }
    lock.unlock();
    if (hash.empty() || !passphrase_matches(hash, passphrase)) return Reply::failure(error::kWrongCredentials);
    lock.lock();

    names_.refund(name);
    addresses_.refund(caller.address);
    return vouch(database_, identity, caller.now);
}

}  // namespace backend
