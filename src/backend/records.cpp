// What the operator tells the players: mail, bans, maintenance and the minimum version.
#include "backend/handlers.h"
#include "engine/core/text.h"

namespace backend {
// Each record goes by its position, which is its index for the player's receipts. Expired records and other
// players' are left out: the game drops a receipt whose record is no longer sent.
Reply read_records(Context& context, const Call&) {
    Fields records;
    auto rows = context.database.query(
        "SELECT position, target, expires, kind, count, title, text FROM records "
        "WHERE target IN (?, ?) AND expires > ? ORDER BY position",
        player_id(context.account), kEveryone, stored_time(context.caller.now));
    while (rows.next()) {
        records.emplace_back(
            rows.text(0), fmt::format("{}/{}/{}/{}/{}/{}", rows.text(1), universal_text(rows.integer(2)), rows.text(3),
                                      rows.integer(4), rows.text(5), rows.text(6)));
    }
    return {.data = {{"records", std::move(records)}}};
}

Reply read_minimum_version(Context& context, const Call&) {
    auto row = context.database.query("SELECT value FROM settings WHERE name = 'minimum_version'");
    std::string minimum = kOldestGameVersion;
    // A lower setting, made before the floor was raised, does not let the older games back in.
    if (row.next() && try_parse_float(row.text(0)) > parse_float(minimum)) minimum = row.text(0);
    return {.data = {{"version", Fields{{"minimum", minimum}}}}};
}

}  // namespace backend
