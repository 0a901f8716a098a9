/*
 * Stores one named statistic and its attributes for the calling account. The size checks come
 * before the throttles, so a malformed or oversized call costs no tokens, and nothing is written
 * until all the buckets have paid.
 */
#include "backend/handlers.h"

namespace backend {
namespace {

constexpr std::size_t kMostAttributes = 16;
// Holds for the statistic's name and for each attribute's name and value: a size of 64 passes, 65
// is refused.
constexpr std::size_t kLongestText = 64;

}  // namespace

Reply record_statistic(Context& context, const Call& call) {
    const auto too_long = [](const auto& attribute) {
        return std::max(attribute.first.size(), attribute.second.size()) > kLongestText;
    };
    if (call.key.empty()) return Reply::failure(error::kMalformed);
    if (call.key.size() > kLongestText || call.fields.size() > kMostAttributes ||
        std::ranges::any_of(call.fields, too_long)) {
        return Reply::failure(error::kTooLarge);
    }
    const int rows = 1 + static_cast<int>(call.fields.size());
    Throttles& throttles = context.throttles;
    const std::string account = player_id(context.account);
    // Charged by stored rows: a call with 3 fields costs 4 tokens in each of the four buckets. The
    // empty key makes the last bucket common to all accounts.
    if (!Throttles::take_all({{&throttles.statistic_accounts, account, rows},
                              {&throttles.statistic_days, account, rows},
                              {&throttles.statistic_addresses, context.caller.address, rows},
                              {&throttles.statistics, "", rows}},
                             context.caller.now)) {
        return Reply::failure(error::kThrottled);
    }

    context.database.run("INSERT INTO statistics (account, time, name) VALUES (?, ?, ?)", context.account,
                         stored_time(context.caller.now), call.key);
    // Read before the loop, since a further insert can move the last row id away from the row that
    // the values must name.
    const std::int64_t statistic = context.database.last_row_id();
    for (const auto& [name, value] : call.fields) {
        context.database.run("INSERT INTO statistic_values VALUES (?, ?, ?)", statistic, name, value);
    }
    return {};
}

}  // namespace backend
