#include "backend/handlers.h"
#include "backend/rules.h"
#include "engine/core/text.h"

namespace backend {
namespace {

constexpr int kMessagesKept = 1000;
constexpr int kMessagesPerRead = 20;

// A message is "portrait#nickname(Lv level)#place and time#text".
constexpr std::size_t kMessageParts = 4;
constexpr std::size_t kSenderPart = 1;

bool is_member(Context& context, const Call& call) {
    return context.database
        .query("SELECT 1 FROM team_members WHERE team = ? AND account = ?", call.key, context.account)
        .next();
}

bool names_sender(std::string_view sender, const std::string& nickname) {
    const std::string opening = nickname + "(Lv ";
    if (nickname == kDefaultDisplayName || !sender.starts_with(opening) || !sender.ends_with(')')) return false;
    const auto level = try_parse_long(sender.substr(opening.size(), sender.size() - opening.size() - 1));
    return level && *level >= 1 && *level <= kMaxHeroLevel;
}

// A line takes from its team's rate, but an address past its own share must leave some of that rate for the
// others: however many lines a few addresses pour in, every address's few still get through. Each try counts
// against the share, taken or not, so that an address which keeps trying stays past it.
std::vector<Charge> chat_charges(Context& context, const Call& call) {
    Throttles& throttles = context.throttles;
    const bool within_share = throttles.chat_shares.take(call.key + " " + context.caller.address, context.caller.now);
    return {
        {&throttles.chat_accounts, player_id(context.account)},
        {&throttles.chat_addresses, context.caller.address},
        {&throttles.chat_teams, call.key, 1, within_share ? 0 : throttles.limits.chat_kept_for_others},
    };
}

}  // namespace

Reply join_team(Context& context, const Call& call) {
    if (call.key != kChatTeam) return Reply::failure(error::kUnknownCall);
    context.database.run("INSERT OR IGNORE INTO team_members VALUES (?, ?)", call.key, context.account);
    auto newest = context.database.query("SELECT coalesce(max(id), 0) FROM messages");
    newest.next();
    return Reply::with({{"newest", newest.text(0)}});
}

Reply send_chat(Context& context, const Call& call) {
    if (!is_member(context, call)) return Reply::failure(error::kNotMember);
    const auto message = normalized(field(call.fields, "message"));
    if (!message) return Reply::failure(error::kMalformed);
    if (utf16_length(*message) > kMaxChatMessageLength) return Reply::failure(error::kTooLarge);
    const auto parts = split(*message, '#');
    if (parts.size() < kMessageParts || has_control_character(*message)) return Reply::failure(error::kMalformed);
    if (!names_sender(parts[kSenderPart], display_name(context))) return Reply::failure(error::kWrongSender);
    if (!Throttles::take_all(chat_charges(context, call), context.caller.now)) return Reply::failure(error::kThrottled);

    context.database.run("INSERT INTO messages (team, account, text) VALUES (?, ?, ?)", call.key, context.account,
                         *message);
    context.database.run("DELETE FROM messages WHERE id <= ?", context.database.last_row_id() - kMessagesKept);
    return {};
}

Reply read_chat(Context& context, const Call& call) {
    if (!is_member(context, call)) return Reply::failure(error::kNotMember);
    const auto after = try_parse_long(field(call.fields, "after"));
    if (!after) return Reply::failure(error::kMalformed);

    Reply reply;
    auto rows =
        context.database.query("SELECT id, text FROM messages WHERE id > ? AND team = ? ORDER BY id DESC LIMIT ?",
                               *after, call.key, kMessagesPerRead);
    while (rows.next()) reply.fields.emplace_back(rows.text(0), rows.text(1));
    std::ranges::reverse(reply.fields);
    return reply;
}

}  // namespace backend
