/*
 * Handles accounts, their sessions and their nicknames. register_account makes the row that
 * authenticate looks for, and authenticate gives out a session token that the table holds only as
 * a hash. find_session just reads and says what is due for a session; settle_session takes that
 * answer and does the write.
 */
#include "backend/handlers.h"
#include "backend/rules.h"
#include "backend/secrets.h"

namespace backend {
namespace {

constexpr int kSessionsPerAccount = 8;
constexpr std::chrono::days kSessionIdle{30};
// A session's last use is written down at most this often, so that a read stays a read.
constexpr std::chrono::days kSessionUseStep{1};

std::optional<std::int64_t> first_integer(sqlite::Rows rows) {
    return rows.next() ? std::optional(rows.integer(0)) : std::nullopt;
}

// Matches the name exactly, case included: the column lacks the NOCASE that nickname has.
std::optional<std::int64_t> named_account(Context& context, const Call& call) {
    return first_integer(
        context.database.query("SELECT id FROM accounts WHERE user_name = ?", field(call.fields, "user_name")));
}

}  // namespace

FoundSession find_session(sqlite::Database& database, std::string_view session, Instant now) {
    auto row = database.query("SELECT account, last_used FROM sessions WHERE token_hash = ?", token_hash(session));
    if (!row.next()) return {};
    // A session from before uses were written down counts as used now.
    const std::int64_t last_used = row.is_integer(1) ? row.integer(1) : 0;
    const std::int64_t today = stored_time(now);
    // A session used 10 hours ago has nothing due, one used 2 days ago gets its use written down,
    // and at exactly 30 days it ends. A last use of 0 skips the end but is far more than a day
    // old, so a use is due and the 30 days count from that write.
    if (last_used > 0 && today - last_used >= std::chrono::seconds(kSessionIdle).count()) {
        return {std::nullopt, FoundSession::Due::End};
    }
    const bool due = today - last_used >= std::chrono::seconds(kSessionUseStep).count();
    return {row.integer(0), due ? FoundSession::Due::Use : FoundSession::Due::Nothing};
}

void settle_session(sqlite::Database& database, std::string_view session, const FoundSession& found, Instant now) {
    if (found.due == FoundSession::Due::End) {
        database.run("DELETE FROM sessions WHERE token_hash = ?", token_hash(session));
    } else if (found.due == FoundSession::Due::Use) {
        database.run("UPDATE sessions SET last_used = ? WHERE token_hash = ?", stored_time(now), token_hash(session));
    }
}

std::string_view suspension(Context& context) {
    // Both kinds of ban may be live at once: the sort puts the one for everyone first, so
    // maintenance is reported ahead of the player's own suspension. A ban that expires in the
    // present second is already over.
    auto row = context.database.query(
        "SELECT target FROM records WHERE target IN (?, ?) AND kind = ? AND expires > ? ORDER BY target = ? DESC",
        player_id(context.account), kEveryone, kBanKind, stored_time(context.caller.now), kEveryone);
    if (!row.next()) return {};
    return row.text(0) == kEveryone ? error::kMaintenance : error::kSuspended;
}

std::string display_name(Context& context) {
    auto row =
        context.database.query("SELECT nickname FROM accounts WHERE id = ? AND nickname IS NOT NULL", context.account);
    return row.next() ? row.text(0) : kDefaultDisplayName;
}

Reply register_account(Context& context, const Call& call) {
    // Any other name would get round the nickname rules.
    if (field(call.fields, "display_name") != kDefaultDisplayName) return Reply::failure(error::kInvalidName);
    if (named_account(context, call)) return Reply::failure(error::kNameTaken);
    // With no account yet, only maintenance can turn a player away.
    if (!suspension(context).empty()) return Reply::failure(error::kMaintenance);
    // Comes after the other checks, so that a taken name or maintenance uses up no allowance. One
    // throttle counts by address, the other under a single key for all callers.
    if (!Throttles::take_all(
            {{&context.throttles.account_addresses, context.caller.address}, {&context.throttles.accounts, ""}},
            context.caller.now)) {
        return Reply::failure(error::kThrottled);
    }
    context.database.run("INSERT INTO accounts (user_name, created) VALUES (?, ?)", field(call.fields, "user_name"),
                         stored_time(context.caller.now));
    return {};
}

Reply authenticate(Context& context, const Call& call) {
    const auto account = named_account(context, call);
    // Returns before the token is deleted, so this refusal does not use it up.
    if (!account) return Reply::failure(error::kUnknownAccount);

    // A sign-in service's token signs in once.
    context.database.run("DELETE FROM identity_tokens WHERE token_hash = ?", token_hash(field(call.fields, "token")));
    const std::string session = new_token();
    context.database.run("INSERT INTO sessions (token_hash, account, last_used) VALUES (?, ?, ?)", token_hash(session),
                         *account, stored_time(context.caller.now));
    // The new session has the highest id, so it is among the 8 that OFFSET skips; a ninth sign-in
    // ends the oldest. LIMIT -1 means no limit, and SQLite takes an OFFSET only after a LIMIT.
    context.database.run(
        "DELETE FROM sessions WHERE id IN "
        "(SELECT id FROM sessions WHERE account = ? ORDER BY id DESC LIMIT -1 OFFSET ?)",
        *account, kSessionsPerAccount);
    return Reply::with({{"session", session}, {"player_id", player_id(*account)}});
}

Reply sign_out(Context& context, const Call&) {
    // Ends just the session that this batch came with; the account's others stay.
    context.database.run("DELETE FROM sessions WHERE token_hash = ?", token_hash(context.batch.session));
    return {};
}

Reply account_details(Context& context, const Call&) {
    return Reply::with({{"player_id", player_id(context.account)}, {"display_name", display_name(context)}});
}

Reply set_nickname(Context& context, const Call& call) {
    const auto name = normalized(field(call.fields, "NickName"));
    if (!name || !is_valid_nickname(*name)) return Reply::failure(error::kInvalidName);
    // A name kept from before the present rules may be stored uncomposed, or without a key, beside another like
    // it: the player keeps it as it is.
    if (auto kept = context.database.query("SELECT nickname FROM accounts WHERE id = ? AND nickname IS NOT NULL",
                                           context.account);
        kept.next() && normalized(kept.text(0)) == *name) {
        return {};
    }
    // The unique nickname, which ignores case, and the unique key decide whether the name is free:
    // OR IGNORE turns a clash into no row changed. An account's own row is no clash, so a player
    // may change just the case of their name.
    context.database.run("UPDATE OR IGNORE accounts SET nickname = ?, nickname_key = ? WHERE id = ?", *name,
                         nickname_key(*name), context.account);
    return context.database.rows_changed() == 0 ? Reply::failure(error::kNameTaken) : Reply{};
}

}  // namespace backend
