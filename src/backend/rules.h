// Rules for players' texts. The game checks them to explain a refusal; the backend checks them to enforce it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace backend {

inline constexpr std::size_t kMaxNicknameLength = 8;
inline constexpr std::size_t kMinIdentityNameLength = 3;
inline constexpr std::size_t kMaxIdentityNameLength = 20;
inline constexpr std::size_t kMinPassphraseLength = 8;
inline constexpr std::size_t kMaxPassphraseLength = 64;
inline constexpr std::size_t kMaxChatMessageLength = 240;  // the whole message, with its sender line

// What a mail can carry: the stored keys of the stocks that it adds to.
inline constexpr std::array<std::string_view, 10> kMailRewards = {"s_Ruby_VALUE",
                                                                  "s_Gold_VALUE",
                                                                  "s_Emerald_VALUE",
                                                                  "m_RunePiece",
                                                                  "s_LuckeyCoin",
                                                                  "s_HeroItemRandomBoxTicket",
                                                                  "s_CharItemRandomBoxTicket",
                                                                  "s_MoveScroll",
                                                                  "s_Potion_VALUE",
                                                                  "s_VipMedal"};

// Every length above is counted this way.
std::size_t utf16_length(std::string_view utf8);

bool has_special_character(std::string_view text);
bool has_control_character(std::string_view text);

bool is_valid_nickname(std::string_view name);
bool is_valid_identity_name(std::string_view name);
bool is_valid_passphrase(std::string_view passphrase);

}  // namespace backend
