// Rules for players' texts. The game checks them to explain a refusal; the backend checks them to enforce it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

inline constexpr std::size_t kMaxNicknameLength = 8;
inline constexpr std::size_t kMinIdentityNameLength = 3;
inline constexpr std::size_t kMaxIdentityNameLength = 20;
inline constexpr std::size_t kMinPassphraseLength = 8;
inline constexpr std::size_t kMaxPassphraseLength = 64;
inline constexpr std::size_t kMaxChatMessageLength = 240;  // the whole message, with its sender line
// The level table ends at 500, and each level after it takes 479 million experience: no hero gets near this.
inline constexpr std::int64_t kMaxHeroLevel = 9999;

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

// The text in Normalization Form C, in which two texts that look the same are spelled the same; none when it is
// not UTF-8.
std::optional<std::string> normalized(std::string_view text);

bool has_special_character(std::string_view text);
// Controls (Cc), format characters (Cf) such as the invisible joiners and the direction overrides, the line and
// paragraph separators, surrogates, noncharacters, and bytes that are not UTF-8.
bool has_control_character(std::string_view text);

// Nicknames are checked in Normalization Form C. They hold only the characters that Unicode recommends for
// identifiers (and a space, hyphen or full stop inside), in one script, or in those that Korean names mix.
bool is_valid_nickname(std::string_view name);
// Two nicknames that could pass for each other, such as "Admin" with a Cyrillic "А", or that differ only in case,
// such as "Дима" and "ДИМА", have the same key: their confusable skeleton, without regard to case.
std::string nickname_key(std::string_view name);

bool is_valid_identity_name(std::string_view name);
// Long enough to sign in with.
bool is_valid_passphrase(std::string_view passphrase);
// Good enough for a new identity: also none of the commonest passphrases, and not one character over and over.
bool is_strong_passphrase(std::string_view passphrase);

// Controls and format characters written out as \u{...}, so that a terminal shows what is there.
std::string printable(std::string_view text);

}  // namespace backend
