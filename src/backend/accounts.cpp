#include "backend/handlers.h"
#include "backend/rules.h"
#include "backend/secrets.h"

namespace backend {
namespace {

constexpr int kSessionsPerAccount = 8;

std::optional<std::int64_t> first_integer(sqlite::Rows rows) {
    return rows.next() ? std::optional(rows.integer(0)) : std::nullopt;
}

std::optional<std::int64_t> named_account(Context& context, const Call& call) {
    return first_integer(
        context.database.query("SELECT id FROM accounts WHERE user_name = ?", field(call.fields, "user_name")));
}

}  // namespace

std::optional<std::int64_t> session_account(sqlite::Database& database, std::string_view session) {
    return first_integer(database.query("SELECT account FROM sessions WHERE token_hash = ?", token_hash(session)));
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
    context.database.run("INSERT INTO accounts (user_name, created) VALUES (?, ?)", field(call.fields, "user_name"),
                         stored_time(context.caller.now));
    return {};
}

Reply authenticate(Context& context, const Call& call) {
    const auto account = named_account(context, call);
    if (!account) return Reply::failure(error::kUnknownAccount);

    const std::string session = new_token();
    context.database.run("INSERT INTO sessions (token_hash, account) VALUES (?, ?)", token_hash(session), *account);
    context.database.run(
        "DELETE FROM sessions WHERE id IN "
        "(SELECT id FROM sessions WHERE account = ? ORDER BY id DESC LIMIT -1 OFFSET ?)",
        *account, kSessionsPerAccount);
    return Reply::with({{"session", session}, {"player_id", player_id(*account)}});
}

Reply sign_out(Context& context, const Call&) {
    context.database.run("DELETE FROM sessions WHERE token_hash = ?", token_hash(context.batch.session));
    return {};
}

Reply account_details(Context& context, const Call&) {
    return Reply::with({{"player_id", player_id(context.account)}, {"display_name", display_name(context)}});
}

Reply set_nickname(Context& context, const Call& call) {
    const std::string_view name = field(call.fields, "NickName");
    if (!is_valid_nickname(name)) return Reply::failure(error::kInvalidName);
    context.database.run("UPDATE OR IGNORE accounts SET nickname = ? WHERE id = ?", name, context.account);
    return context.database.rows_changed() == 0 ? Reply::failure(error::kNameTaken) : Reply{};
}

}  // namespace backend
