// What the game and the backend say to each other. docs/backend.md lists every call with its fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace backend {

// Named texts, in the order in which they were added.
using Fields = std::vector<std::pair<std::string, std::string>>;

// The value of the first field of that name; empty when there is none.
std::string_view field(const Fields& fields, std::string_view name);

struct Call {
    std::string type;  // one of `call::`
    std::string key;   // the event, team or statistic that the call is about
    Fields fields;
};

// One entry of an event's script data; `map` is absent when its value is not a map.
struct Entry {
    std::string name;
    std::optional<Fields> map;
};

struct Reply {
    std::string error;  // one of `error::`; empty on success
    Fields fields;
    std::vector<Entry> data;

    bool ok() const { return error.empty(); }
    static Reply failure(std::string_view error) { return {std::string(error), {}, {}}; }
    static Reply with(Fields fields) { return {{}, std::move(fields), {}}; }
};

// The calls of one frame. The backend applies them in order, in one transaction, and answers each.
struct Batch {
    std::string session;
    std::string device;
    std::int64_t sequence = 0;  // rises from batch to batch, so that a straggler cannot undo a later upload
    std::vector<Call> calls;
};

namespace call {
inline constexpr char kCreateIdentity[] = "create_identity";
inline constexpr char kProveIdentity[] = "prove_identity";
inline constexpr char kRegister[] = "register";
inline constexpr char kAuthenticate[] = "authenticate";
inline constexpr char kSignOut[] = "sign_out";
inline constexpr char kAccountDetails[] = "account_details";
inline constexpr char kEvent[] = "event";
inline constexpr char kJoinTeam[] = "join_team";
inline constexpr char kSendChat[] = "send_chat";
inline constexpr char kReadChat[] = "read_chat";
inline constexpr char kStatistic[] = "statistic";
}  // namespace call

namespace event {
inline constexpr char kNickname[] = "CreateNickName";
inline constexpr char kRecords[] = "MAILSYSTEM";
inline constexpr char kVersion[] = "VERSIONCHECK";
inline constexpr char kSavePrefix[] = "SAVE_";
inline constexpr char kLoadPrefix[] = "LOAD_";
}  // namespace event

// The oldest game that the version check lets play, however low the operator's setting. Older games find a mail's
// index by its position in the reply, which leaves out expired records and other players' now, so they hide new mail.
inline constexpr char kOldestGameVersion[] = "1.3";

namespace error {
inline constexpr char kUnreachable[] = "unreachable";  // made by the client: no answer came
inline constexpr char kMalformed[] = "malformed";
inline constexpr char kTooLarge[] = "too_large";
inline constexpr char kUnknownCall[] = "unknown_call";
inline constexpr char kNotSignedIn[] = "not_signed_in";
inline constexpr char kWrongCredentials[] = "wrong_credentials";
inline constexpr char kThrottled[] = "throttled";
inline constexpr char kUnknownAccount[] = "unknown_account";
inline constexpr char kInvalidName[] = "invalid_name";
inline constexpr char kNameTaken[] = "name_taken";
inline constexpr char kWeakPassphrase[] = "weak_passphrase";
inline constexpr char kNotOwner[] = "not_owner";
inline constexpr char kIncompleteUpload[] = "incomplete_upload";
inline constexpr char kStaleUpload[] = "stale_upload";
inline constexpr char kNotMember[] = "not_member";
inline constexpr char kWrongSender[] = "wrong_sender";
inline constexpr char kInternal[] = "internal";
// The account may not write: an operator has banned it, or the server is under maintenance.
inline constexpr char kSuspended[] = "suspended";
inline constexpr char kMaintenance[] = "maintenance";

// The game answers both with the notice that its records give.
inline bool is_suspension(std::string_view error) {
    return error == kSuspended || error == kMaintenance;
}
}  // namespace error

inline constexpr char kDefaultPassword[] = "VASTRELK";
inline constexpr char kDefaultDisplayName[] = "NoName";
inline constexpr char kChatTeam[] = "MsgTeam";
inline constexpr char kEveryone[] = "###";  // the target of a record that is for every player
inline constexpr char kBanKind[] = "BAN";

inline constexpr char kBatchPath[] = "/batch";
inline constexpr char kPingPath[] = "/ping";

inline constexpr std::size_t kMaxBodyBytes = 2 << 20;
inline constexpr std::size_t kMaxCalls = 256;
// A whole cloud load, with room to spare; a read that would make a reply larger is refused as too large.
inline constexpr std::size_t kMaxReplyBytes = 1 << 20;

}  // namespace backend
