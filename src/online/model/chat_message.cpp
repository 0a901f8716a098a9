/*
 * Makes and takes apart the text form of a chat message. compose fills the four parts from the
 * sender's state, joined turns them into the text that is sent, and parse gets the parts back from
 * it. The level and the place are formatted into the parts on the sender's side, so a receiver
 * gets them as ready text.
 */
#include "online/model/chat_message.h"

#include "engine/core/enums.h"
#include "engine/core/text.h"

namespace {

// The words stand in the order of STAGE_TYPE, so a new or moved type needs the same change here. A
// value past the last word gives an empty place, and the message is still made.
std::string_view place_word(STAGE_TYPE type) {
    static constexpr std::array<std::string_view, count_of<STAGE_TYPE>> kWords = {
        "항구도시", "수중도시", "하늘도시", "버섯도시", "화산도시", "보스던전", "재료던전", "미궁던전"};
    const auto index = static_cast<std::size_t>(type);
    return index < kWords.size() ? kWords[index] : "";
}

}  // namespace

ChatMessage ChatMessage::compose(std::string_view profile, std::string_view nickname, std::int64_t level,
                                 STAGE_TYPE place, DateTime time, std::string_view text) {
    return {std::string(profile), fmt::format("{}(Lv {})", nickname, level),
            fmt::format(" ({})  ({})", place_word(place), date_time_text(time)), std::string(text)};
}

std::optional<ChatMessage> ChatMessage::parse(std::string_view message) {
    const auto parts = split(message, '#');
    if (parts.size() < 4) return std::nullopt;
    return ChatMessage{parts[0], parts[1], parts[2], parts[3]};
}

std::string ChatMessage::joined() const {
    return join({profile, sender, origin, text}, "#");
}

// The result is a view into `sender`, valid only while this message lives and is unchanged.
// "Momo(Lv 12)" gives "Momo"; without a "(" the whole sender is returned.
std::string_view ChatMessage::nickname() const {
    return std::string_view(sender).substr(0, sender.find('('));
}
