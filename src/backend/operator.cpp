/*
 * Checks the operator's commands and writes them to the backend's database, from which
 * read_records and read_minimum_version answer the games. Mail, bans and maintenance are rows of
 * one table, and all of them are added through append, which checks the expiry and assigns the
 * position. Input is checked before a row is added or a setting stored, and a failed check throws,
 * so a refused command leaves the data as it was.
 */
#include "backend/operator.h"

#include "backend/database.h"
#include "backend/protocol.h"
#include "backend/rules.h"
#include "engine/core/text.h"

namespace backend {
namespace {

constexpr std::size_t kLongestTitle = 30;
constexpr std::size_t kLongestText = 100;

// The most that one mail may give. The game adds a mail to a 64-bit stock, or to a 32-bit one for the last
// six, where a thousandth of what the field holds leaves room for the stock that the player already has.
constexpr std::int64_t kMostOfWide = 1'000'000'000'000;
constexpr std::int64_t kMostOfNarrow = 1'000'000;
// Sized by kMailRewards: a reward added there but not here leaves an empty entry, largest_gift
// then gives 0 for it, and send_mail refuses every count.
constexpr std::array<std::pair<std::string_view, std::int64_t>, kMailRewards.size()> kLargestGift = {{
    {"s_Ruby_VALUE", kMostOfWide},
    {"s_Gold_VALUE", kMostOfWide},
    {"s_Emerald_VALUE", kMostOfWide},
    {"m_RunePiece", kMostOfWide},
    {"s_LuckeyCoin", kMostOfNarrow},
    {"s_HeroItemRandomBoxTicket", kMostOfNarrow},
    {"s_CharItemRandomBoxTicket", kMostOfNarrow},
    {"s_MoveScroll", kMostOfNarrow},
    {"s_Potion_VALUE", kMostOfNarrow},
    {"s_VipMedal", kMostOfNarrow},
}};

std::int64_t largest_gift(std::string_view reward) {
    const auto found = std::ranges::find(kLargestGift, reward, &std::pair<std::string_view, std::int64_t>::first);
    return found == kLargestGift.end() ? 0 : found->second;
}

// The complaint is built before the call even when the condition holds, so its expression must be
// valid in both cases.
void require(bool condition, const std::string& complaint) {
    if (!condition) throw std::invalid_argument(complaint);
}

// read_records joins a record's fields with "/", so a title such as "1/2" would shift the fields
// behind it. Length counts UTF-16 units: an emoji beyond the basic plane takes two, so 15 of them
// fill a title.
void require_field(std::string_view name, std::string_view value, std::size_t longest) {
    require(value.find('/') == std::string_view::npos && !has_control_character(value),
            fmt::format("the {} cannot hold a \"/\" or a line break", name));
    require(encode_utf8(decode_utf8(value)) == value, fmt::format("the {} is not UTF-8", name));
    require(utf16_length(value) <= longest, fmt::format("the {} is longer than {} characters", name, longest));
}

// Empty text is refused, which rules out versions such as "1." and ".3".
bool is_digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

Operator::Operator(const std::filesystem::path& folder, Instant now) : database_(open_database(folder)), now_(now) {}

int Operator::send_mail(const Mail& mail, Instant expires) {
    if (mail.target != kEveryone) require_player(mail.target);
    require(std::ranges::count(kMailRewards, mail.reward) > 0,
            fmt::format("the reward must be one of {}", fmt::join(kMailRewards, ", ")));
    require(mail.count > 0, "the count must be at least 1");
    require(mail.count <= largest_gift(mail.reward),
            fmt::format("a mail gives at most {} of {}", largest_gift(mail.reward), mail.reward));
    require(!mail.title.empty(), "the mail needs a title");
    require_field("title", mail.title, kLongestTitle);
    require_field("text", mail.text, kLongestText);
    return append(mail, expires);
}

// The kind takes the place of the reward, and count, title and text keep their defaults, so
// read_records sends target/expiry/BAN/0// for it.
int Operator::ban(const std::string& player, Instant expires) {
    require_player(player);
    return append({player, kBanKind}, expires);
}

// Maintenance is a ban whose target is everyone.
int Operator::announce_maintenance(Instant ends) {
    return append({kEveryone, kBanKind}, ends);
}

void Operator::expire(int index) {
    // The row stays and merely stops matching `expires > now` in read_records. Deleting the last
    // one would let append give its position, which players' receipts refer to, to a new record.
    database_.run("UPDATE records SET expires = 0 WHERE position = ?", index);
    require(database_.rows_changed() == 1, fmt::format("there is no record {}", index));
}

void Operator::set_minimum_version(const std::string& version) {
    const auto parts = split(version, '.');
    require(parts.size() == 2 && is_digits(parts[0]) && is_digits(parts[1]) && try_parse_float(version),
            "a version is major.minor, such as 1.3");
    // Versions compare as decimal numbers: "2.0" passes, while "1.10" counts as 1.1 and is
    // refused.
    require(parse_float(version) >= parse_float(kOldestGameVersion),
            fmt::format("games before {} would hide new mail, so the minimum is at least {}", kOldestGameVersion,
                        kOldestGameVersion));
    database_.run("INSERT OR REPLACE INTO settings VALUES ('minimum_version', ?)", version);
}

std::vector<Operator::Player> Operator::players() {
    std::vector<Player> players;
    auto rows = database_.query(
        "SELECT id, coalesce(nickname, '-'), substr(user_name, 1, 2), created, saved FROM accounts ORDER BY id");
    while (rows.next()) {
        // The columns are read by their place in the SELECT. A `saved` that holds no integer is
        // shown as "-".
        players.push_back({player_id(rows.integer(0)), printable(rows.text(1)), rows.text(2),
                           universal_text(rows.integer(3)),
                           rows.is_integer(4) ? universal_text(rows.integer(4)) : "-"});
    }
    return players;
}

void Operator::require_player(const std::string& player) {
    const auto account = account_number(player);
    // The && keeps *account from being read when the text is no player id.
    require(account && database_.query("SELECT 1 FROM accounts WHERE id = ?", *account).next(),
            fmt::format("there is no player {}", player));
}

int Operator::append(const Mail& record, Instant expires) {
    // Formats the time and reads it back, since read_records sends it as text; a year that the
    // format cannot carry fails here.
    require(try_parse_date_time(universal_text(stored_time(expires))).has_value(), "the expiry is out of range");
    // Both sides go through stored_time, so they compare at the precision that the table keeps.
    require(stored_time(expires) > stored_time(now_), "the end time has already passed");
    // Positions 0, 1 and 2 are followed by 3, and an empty table starts at 0. Choosing the number
    // within the INSERT keeps another process from taking it in between.
    database_.run("INSERT INTO records VALUES ((SELECT coalesce(max(position) + 1, 0) FROM records), ?, ?, ?, ?, ?, ?)",
                  record.target, stored_time(expires), record.reward, record.count, record.title, record.text);
    return static_cast<int>(database_.last_row_id());
}

}  // namespace backend
