#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "stage/model/stage_type.h"

// A chat message travels as one text: its four parts joined by "#".
struct ChatMessage {
    std::string profile;  // the sender's portrait choice
    std::string sender;   // "nickname(Lv 12)"
    std::string origin;   // " (place)  (time)"
    std::string text;

    static ChatMessage compose(std::string_view profile, std::string_view nickname, std::int64_t level,
                               STAGE_TYPE place, DateTime time, std::string_view text);
    // None for a message with too few parts. A text that holds a "#" ends there.
    static std::optional<ChatMessage> parse(std::string_view message);

    std::string joined() const;
    std::string_view nickname() const;
};
