#include "backend/rules.h"

#include <algorithm>

#include "backend/protocol.h"

namespace backend {
namespace {

bool is_plain_name(std::string_view name, std::size_t shortest, std::size_t longest) {
    const std::size_t length = utf16_length(name);
    const bool blank = name.find_first_not_of(' ') == std::string_view::npos;
    return length >= shortest && length <= longest && !blank && !has_special_character(name) &&
           !has_control_character(name);
}

}  // namespace

std::size_t utf16_length(std::string_view utf8) {
    std::size_t length = 0;
    for (const unsigned char byte : utf8) {
        if ((byte & 0xC0) != 0x80) length += byte >= 0xF0 ? 2 : 1;
    }
    return length;
}

bool has_special_character(std::string_view text) {
    return text.find_first_of(R"(~!@#$%^&*()=+|\/:;?"<>')") != std::string_view::npos;
}

bool has_control_character(std::string_view text) {
    return std::ranges::any_of(text, [](unsigned char byte) { return byte < 0x20 || byte == 0x7F; });
}

bool is_valid_nickname(std::string_view name) {
    // The two reserved names are what the game shows for "no nickname yet" and "not signed in".
    return is_plain_name(name, 1, kMaxNicknameLength) && name != kDefaultDisplayName && name != "GUEST";
}

bool is_valid_identity_name(std::string_view name) {
    return is_plain_name(name, kMinIdentityNameLength, kMaxIdentityNameLength);
}

bool is_valid_passphrase(std::string_view passphrase) {
    const std::size_t length = utf16_length(passphrase);
    return length >= kMinPassphraseLength && length <= kMaxPassphraseLength;
}

}  // namespace backend
