#include "backend/handlers.h"
#include "backend/rules.h"
#include "backend/wire.h"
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

// The hero's level in the cloud copy's first dataset, under the key that the game saves it by.
constexpr std::string_view kSavedDataset = "DATASET1";
constexpr std::string_view kSavedLevelKey = "s_Hero_Lv_VALUE";

// The level that the sender shows, when the sender is this account's nickname.
std::optional<std::int64_t> sender_level(std::string_view sender, const std::string& nickname) {
    const std::string opening = nickname + "(Lv ";
    if (nickname == kDefaultDisplayName || !sender.starts_with(opening) || !sender.ends_with(')')) return {};
    const auto level = try_parse_long(sender.substr(opening.size(), sender.size() - opening.size() - 1));
    if (!level || *level < 1 || *level > kMaxHeroLevel) return {};
    return level;
}

// None when the account has saved no level.
std::optional<std::int64_t> saved_level(Context& context) {
    auto row = context.database.query("SELECT attributes FROM datasets WHERE account = ? AND name = ?", context.account,
                                      kSavedDataset);
    if (!row.next()) return {};
    const auto attributes = wire::decode_fields(row.text(0));
    if (!attributes) return {};
    std::optional<std::int64_t> saved;
    for (const auto& [name, value] : *attributes) {
        // A name is a type, a separator that the game's settings choose, and the key.
        if (name.size() <= kSavedLevelKey.size() || !name.ends_with(kSavedLevelKey)) continue;
        if (const auto level = try_parse_long(value); level && *level >= 1 && *level <= kMaxHeroLevel)
            saved = std::max(saved.value_or(*level), *level);
    }
    return saved;
}

// The game saves at every stage's start, but what a night away earns comes just after that save, and at the lower
// levels it can be many: a line may show up to twice the saved level, and ten levels more at the least.
std::int64_t highest_shown_level(std::int64_t saved) {
    return std::max(2 * saved, saved + 10);
}

// A line takes from its team's rate, but an address past its own share must leave some of that rate for the
// others, and an account past its own share leaves more: however many lines a few addresses pour in, every
// address's few still get through. An address or an account is within its share when it has not tried for a
// while: each try starts the while again, taken or not. Only a line that is otherwise right comes here.
bool take_team_line(Context& context, const Call& call) {
    Throttles& throttles = context.throttles;
    const Limits& limits = throttles.limits;
    const Instant now = context.caller.now;
    const bool quiet_address = throttles.chat_shares.drain(call.key + " " + context.caller.address, now);
    const bool quiet_speaker = throttles.chat_speaker_shares.drain(call.key + " " + player_id(context.account), now);
    const int keep = quiet_address   ? 0
                     : quiet_speaker ? limits.chat_kept_from_busy_addresses
                                     : limits.chat_kept_from_busy_speakers;
    return throttles.chat_teams.take(call.key, now, 1, keep);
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
    // Names from before they were composed may be stored otherwise, where the composed one was taken.
    const std::string nickname = display_name(context);
    const auto level = sender_level(parts[kSenderPart], normalized(nickname).value_or(nickname));
    if (!level) return Reply::failure(error::kWrongSender);
    if (!Throttles::take_all({{&context.throttles.chat_accounts, player_id(context.account)},
                              {&context.throttles.chat_addresses, context.caller.address}},
                             context.caller.now)) {
        return Reply::failure(error::kThrottled);
    }
    // Behind the throttle, which bounds how often a line makes the backend read a saved copy.
    if (const auto saved = saved_level(context); saved && *level > highest_shown_level(*saved)) {
        return Reply::failure(error::kWrongSender);
    }
    if (!take_team_line(context, call)) return Reply::failure(error::kThrottled);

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
