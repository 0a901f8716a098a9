// The calls that run inside a batch's transaction. Each checks everything before it writes anything.
#pragma once

#include <map>
#include <span>

#include "backend/database.h"
#include "backend/service.h"

namespace backend {

struct Context {
    sqlite::Database& database;
    const Batch& batch;
    const Caller& caller;
    Throttles& throttles;
    std::int64_t account = 0;                 // the signed-in account, from the batch's session and from nowhere else
    std::size_t reply_room = kMaxReplyBytes;  // what the batch's reply can still take
    // The size of each dataset as this batch last read it, so that one too large for the rest is not read again.
    std::map<std::string, std::size_t, std::less<>> dataset_bytes;
};

// identities.cpp: whether the sign-in service named in `user_name` gave out `token` for that user.
bool is_vouched_for(Context& context, std::string_view user_name, std::string_view token);
// Counts a failed login against the batch's device and its address; false when it may fail no more for now.
bool take_failure(Context& context);

// accounts.cpp
// A batch's session, as the database holds it.
struct FoundSession {
    // What the lookup leaves to write down: an idle session's end, or the day of its use.
    enum class Due { Nothing, End, Use };
    std::optional<std::int64_t> account;  // none for a session that was never given, was ended, or lain unused
    Due due = Due::Nothing;
};
// Only reads, so that a batch that only reads can run beside the writer, unless something is due.
FoundSession find_session(sqlite::Database& database, std::string_view session, Instant now);
void settle_session(sqlite::Database& database, std::string_view session, const FoundSession& found, Instant now);
std::string display_name(Context& context);
// Empty when the account may write; else why not, as an error.
std::string_view suspension(Context& context);
Reply register_account(Context& context, const Call& call);
Reply authenticate(Context& context, const Call& call);
Reply sign_out(Context& context, const Call& call);
Reply account_details(Context& context, const Call& call);
Reply set_nickname(Context& context, const Call& call);

// datasets.cpp
inline constexpr std::size_t kCallsPerUpload = 6;
bool starts_with_upload(std::span<const Call> calls);
Reply upload(Context& context, std::span<const Call> saves);
Reply save_dataset(Context& context, const Call& call);
Reply load_dataset(Context& context, const Call& call);

// records.cpp
Reply read_records(Context& context, const Call& call);
Reply read_minimum_version(Context& context, const Call& call);

// chat.cpp
Reply join_team(Context& context, const Call& call);
Reply send_chat(Context& context, const Call& call);
Reply read_chat(Context& context, const Call& call);

// statistics.cpp
Reply record_statistic(Context& context, const Call& call);

}  // namespace backend
