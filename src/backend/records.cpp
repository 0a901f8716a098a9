// What the operator tells the players: mail, bans, maintenance and the minimum version.
#include "backend/handlers.h"

namespace backend {
namespace {

// Stands in for another player's record, so that those after it keep their positions.
constexpr char kBlankRecord[] = "-/1970-01-01 00:00:00/-/0//";

}  // namespace

Reply read_records(Context& context, const Call&) {
    const std::string player = player_id(context.account);
    Fields records;
    auto rows = context.database.query(
        "SELECT position, target, expires, kind, count, title, text FROM records ORDER BY position");
    while (rows.next()) {
        const std::string target = rows.text(1);
        std::string record = kBlankRecord;
        if (target == player || target == kEveryone) {
            record = fmt::format("{}/{}/{}/{}/{}/{}", target, universal_text(rows.integer(2)), rows.text(3),
                                 rows.integer(4), rows.text(5), rows.text(6));
        }
        records.emplace_back(rows.text(0), std::move(record));
    }
    return {.data = {{"records", std::move(records)}}};
}

Reply read_minimum_version(Context& context, const Call&) {
    auto row = context.database.query("SELECT value FROM settings WHERE name = 'minimum_version'");
    return {.data = {{"version", Fields{{"minimum", row.next() ? row.text(0) : "0"}}}}};
}

}  // namespace backend
