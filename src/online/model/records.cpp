/*
 * Sorts the backend's records into mail for this player and a notice of a ban or maintenance, and
 * cleans up the list of receipts. A record is one text with parts split by "/", and its index
 * links it to a receipt. read_records first drops the receipts of records no longer sent, then
 * goes through the records in order. with_receipt adds an index in the same form that read_records
 * splits.
 */
#include "online/model/records.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/text.h"

namespace {

// The positions of the parts in a record, as in "target/expiry/kind/count/title/text". A ban needs
// only the first three; a mail needs all six.
enum Field : std::size_t { Target, Expiry, Kind, Count, Title, Text };

// A result also proves that the record has at least three parts, which read_records relies on when
// it indexes Target and Kind.
std::optional<Instant> expiry_of(const std::vector<std::string>& record) {
    const auto universal = record.size() > Kind ? try_parse_date_time(record[Expiry]) : std::nullopt;
    // The date is taken as universal time: its count since the epoch is used as it stands, with no
    // shift for the device's time zone.
    return universal ? std::optional(Instant(universal->time_since_epoch())) : std::nullopt;
}

std::string notice_text(std::string_view target, std::string_view player) {
    return target == backend::kEveryone
               ? fmt::format("현재 서버 점검중입니다.\n{}\n양해부탁드립니다", player)
               : fmt::format("해당계정의 게임이용이 중지되었습니다.\n{}\n문의바랍니다", player);
}

// A record's index is its name; an older backend named none, and went by position.
int index_of(const backend::Fields& set, int position) {
    // A record named "12" has index 12 wherever it stands. With a name that is no number, the
    // third record gets index 2.
    return try_parse_int(set[position].first).value_or(position);
}

// A receipt stays while its record is sent. The backend leaves out the records that have expired.
std::vector<std::string> still_sent(const std::vector<std::string>& receipts, const backend::Reply& reply) {
    // Receipts "3/7" and a reply with records 7 and 9 leave only "7". A reply with no records
    // leaves none. An empty piece from splitting an empty list matches no index, so it goes as
    // well.
    std::unordered_set<std::string> sent;
    for (const backend::Entry& set : reply.data) {
        if (!set.map) continue;
        for (int position = 0; position < std::ssize(*set.map); ++position) {
            sent.insert(std::to_string(index_of(*set.map, position)));
        }
    }
    std::vector<std::string> kept;
    std::ranges::copy_if(receipts, std::back_inserter(kept),
                         [&](const std::string& receipt) { return sent.contains(receipt); });
    return kept;
}

}  // namespace

RecordReading read_records(const backend::Reply& reply, std::string_view player, Instant now,
                           std::string_view received) {
    RecordReading reading;
    std::vector<std::string> receipts = still_sent(split(received, '/'), reply);
    for (const backend::Entry& set : reply.data) {
        if (!set.map) continue;
        for (int position = 0; position < std::ssize(*set.map); ++position) {
            const int index = index_of(*set.map, position);
            const std::string& text = (*set.map)[position].second;
            // An empty text ends this set only; the next set in the reply is still read.
            if (text.empty()) break;
            const auto record = split(text, '/');
            const auto expiry = expiry_of(record);
            if (!expiry) continue;

            const auto receipt = std::ranges::find(receipts, std::to_string(index));
            // A record that expires exactly now counts as expired. Its receipt is no longer
            // needed, since the record cannot pay again, and dropping it keeps the saved list
            // short.
            if (*expiry <= now) {
                if (receipt != receipts.end()) receipts.erase(receipt);
                continue;
            }
            if (record[Target] != player && record[Target] != backend::kEveryone) continue;
            // A ban ends its set, but mail found before it stays in the reading and later sets are
            // still read. If another set holds a ban too, its notice replaces this one.
            if (record[Kind] == backend::kBanKind) {
                reading.notice = notice_text(record[Target], player);
                break;
            }
            // The six parts are required before Title and Text are used below. A "/" inside the
            // text starts a further part, so a mail text of "a/b" shows only "a".
            const auto count = record.size() > Text ? try_parse_long(record[Count]) : std::nullopt;
            // A mail with a receipt has been paid already and is not listed again. One whose count
            // is not a number is passed over.
            if (count && receipt == receipts.end()) {
                reading.mail.push_back({index, record[Title], record[Text], record[Kind], *count, to_local(*expiry)});
            }
        }
    }
    reading.received = join(receipts, "/");
    return reading;
}

// An empty list and 5 give "5"; "3/7" and 9 give "3/7/9". No test is made for an index already in
// the list.
std::string with_receipt(const std::string& received, int index) {
    return fmt::format("{}{}{}", received, received.empty() ? "" : "/", index);
}
