#include "backend/rules.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <algorithm>
#include <stdexcept>

#include "backend/protocol.h"
#include "engine/core/text.h"

namespace backend {
namespace {

// One passphrase a line, in lower case.
constexpr std::string_view kCommonPassphrases =
#include "backend/common_passphrases.inc"
    ;

// Surrogates are only halves of UTF-16's pairs, and not UTF-8.
bool is_utf8(std::string_view text) {
    const std::u32string letters = decode_utf8(text);
    const auto surrogate = [](char32_t letter) { return letter >= 0xD800 && letter <= 0xDFFF; };
    return encode_utf8(letters) == text && std::ranges::none_of(letters, surrogate);
}

bool is_control(char32_t code) {
    const auto type = u_charType(static_cast<UChar32>(code));
    return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || type == U_SURROGATE ||
           u_hasBinaryProperty(static_cast<UChar32>(code), UCHAR_NONCHARACTER_CODE_POINT);
}

// Drawn as nothing at all, such as the combining grapheme joiner and the Hangul fillers.
bool is_invisible(char32_t code) {
    return is_control(code) || u_hasBinaryProperty(static_cast<UChar32>(code), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool is_space(char32_t code) {
    return u_isUWhiteSpace(static_cast<UChar32>(code));
}

bool is_plain_name(std::string_view name, std::size_t shortest, std::size_t longest) {
    const std::size_t length = utf16_length(name);
    const bool blank = name.find_first_not_of(' ') == std::string_view::npos;
    return length >= shortest && length <= longest && !blank && !has_special_character(name) &&
           !has_control_character(name);
}

void check(UErrorCode status) {
    if (U_FAILURE(status)) throw std::runtime_error(fmt::format("ICU: {}", u_errorName(status)));
}

const USpoofChecker& spoof_checker() {
    static const USpoofChecker* const checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        USpoofChecker* opened = uspoof_open(&status);
        check(status);
        return opened;
    }();
    return *checker;
}

std::string utf8_of(const icu::UnicodeString& text) {
    std::string utf8;
    return text.toUTF8String(utf8);
}

}  // namespace

std::size_t utf16_length(std::string_view utf8) {
    std::size_t length = 0;
    for (const unsigned char byte : utf8) {
        if ((byte & 0xC0) != 0x80) length += byte >= 0xF0 ? 2 : 1;
    }
    return length;
}

std::string lower_case(std::string_view text) {
    std::string lower(text);
    for (char& letter : lower) {
        if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    }
    return lower;
}

std::optional<std::string> normalized(std::string_view text) {
    if (!is_utf8(text)) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    check(status);
    const icu::UnicodeString normal =
        nfc->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), std::ssize(text))), status);
    check(status);
    return utf8_of(normal);
}

bool has_special_character(std::string_view text) {
    return text.find_first_of(R"(~!@#$%^&*()=+|\/:;?"<>')") != std::string_view::npos;
}

bool has_control_character(std::string_view text) {
    return !is_utf8(text) || std::ranges::any_of(decode_utf8(text), is_control);
}

bool is_valid_nickname(std::string_view name) {
    const std::u32string letters = decode_utf8(name);
    // The two reserved names are what the game shows for "no nickname yet" and "not signed in".
    return is_plain_name(name, 1, kMaxNicknameLength) && name != kDefaultDisplayName && name != "GUEST" &&
           std::ranges::none_of(letters, is_invisible) && !is_space(letters.front()) && !is_space(letters.back());
}

std::string nickname_key(std::string_view name) {
    const auto skeleton = [](const icu::UnicodeString& text) {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString result;
        uspoof_getSkeletonUnicodeString(&spoof_checker(), 0, text, result, &status);
        check(status);
        return result;
    };
    // First as written, since a capital can pass for a letter that its small form does not (Greek "Μ" for "M"),
    // then without case.
    icu::UnicodeString key = skeleton(icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), std::ssize(name))));
    return utf8_of(skeleton(key.foldCase()));
}

bool is_valid_identity_name(std::string_view name) {
    return is_plain_name(name, kMinIdentityNameLength, kMaxIdentityNameLength);
}

bool is_valid_passphrase(std::string_view passphrase) {
    const std::size_t length = utf16_length(passphrase);
    return length >= kMinPassphraseLength && length <= kMaxPassphraseLength;
}

bool is_strong_passphrase(std::string_view passphrase) {
    if (!is_valid_passphrase(passphrase)) return false;
    const std::u32string letters = decode_utf8(passphrase);
    if (std::ranges::all_of(letters, [&](char32_t letter) { return letter == letters.front(); })) return false;
    const auto common = split(kCommonPassphrases, '\n');
    return std::ranges::find(common, lower_case(passphrase)) == common.end();
}

std::string printable(std::string_view text) {
    std::string shown;
    for (const char32_t letter : decode_utf8(text)) {
        shown += is_invisible(letter) ? fmt::format("\\u{{{:X}}}", static_cast<std::uint32_t>(letter))
                                      : encode_utf8(std::u32string_view(&letter, 1));
    }
    return shown;
}

}  // namespace backend
