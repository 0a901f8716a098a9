// The backend's records: "target/expiry/kind/count/title/text", each a mail, a ban or a maintenance notice.
#pragma once

#include "backend/protocol.h"
#include "engine/core/date_time.h"

struct MailClass {
    int m_Index = 0;
    std::string m_Title;
    std::string m_Disc;
    std::string m_ValName;  // the reward's kind
    std::int64_t m_ValCount = 0;
    DateTime m_Time;  // the expiry
};

struct RecordReading {
    std::vector<MailClass> mail;  // live, for this player, and not yet received
    std::string received;         // the received list without the records that have expired
    std::string notice;           // why this player may not play now; empty when they may
};

// Expiries travel in universal time. A record that does not parse is passed over, but keeps its index.
RecordReading read_records(const backend::Reply& reply, std::string_view player, Instant now,
                           std::string_view received);

std::string with_receipt(const std::string& received, int index);
