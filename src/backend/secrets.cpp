/*
 * Makes random tokens and hashes secrets with libsodium. Token hashes, device user ids and secret
 * comparisons all rest on one unkeyed 32-byte digest, while passphrases go through salted
 * Argon2id. Each path starts the library before using it.
 */
#include "backend/secrets.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace backend {
namespace {

using Bytes = std::array<unsigned char, 32>;

constexpr unsigned long long kArgonPasses = 2;
// In bytes: 19 MiB for each hash being computed.
constexpr std::size_t kArgonMemory = 19 << 20;
constexpr std::size_t kUserIdLength = 32;

void start_sodium() {
    // Runs once, even when threads race here; sodium_init returns 1 if already started, hence >=
    // 0.
    static const bool started = sodium_init() >= 0;
    if (!started) throw std::runtime_error("libsodium could not start");
}

std::string hex(const Bytes& bytes) {
    std::array<char, 2 * sizeof(Bytes) + 1> text{};
    return sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
}

Bytes digest(std::string_view text) {
    start_sodium();
    Bytes bytes{};
    crypto_generichash(bytes.data(), bytes.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                       nullptr, 0);
    return bytes;
}

}  // namespace

std::string new_token() {
    start_sodium();
    Bytes bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return hex(bytes);
}

std::string token_hash(std::string_view token) {
    return hex(digest(token));
}

std::string device_user_id(std::string_view device_key) {
    // Keeps 32 of the 64 hex digits, 128 bits; changing the digest would change every device's id.
    return token_hash(device_key).substr(0, kUserIdLength);
}

std::string passphrase_hash(std::string_view passphrase) {
    start_sodium();
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (crypto_pwhash_str_alg(hash.data(), passphrase.data(), passphrase.size(), kArgonPasses, kArgonMemory,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("out of memory while hashing a passphrase");
    }
    // The string carries its own salt and costs, so older hashes still verify after the constants
    // change.
    return hash.data();
}

bool passphrase_matches(const std::string& hash, std::string_view passphrase) {
    start_sodium();
    return crypto_pwhash_str_verify(hash.c_str(), passphrase.data(), passphrase.size()) == 0;
}

bool same_secret(std::string_view a, std::string_view b) {
    // sodium_memcmp needs equal lengths, which the digests give to texts of any size.
    return sodium_memcmp(digest(a).data(), digest(b).data(), sizeof(Bytes)) == 0;
}

}  // namespace backend
