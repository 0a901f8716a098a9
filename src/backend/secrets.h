// Tokens and passphrase hashes, over libsodium.
#pragma once

#include <string>
#include <string_view>

namespace backend {

// 256 random bits in hexadecimal.
std::string new_token();

// A token is too random to guess, so a fast hash is enough to keep it out of the database.
std::string token_hash(std::string_view token);

// A device account's user id is derived from its key: presenting the key proves the id.
std::string device_user_id(std::string_view device_key);

// Argon2id. Both take tens of milliseconds on purpose.
std::string passphrase_hash(std::string_view passphrase);
bool passphrase_matches(const std::string& hash, std::string_view passphrase);

// Takes the same time wherever the two differ.
bool same_secret(std::string_view a, std::string_view b);

}  // namespace backend
