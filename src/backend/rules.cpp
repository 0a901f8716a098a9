#include "backend/rules.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uniset.h>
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
    // The line and paragraph separators break a line where a terminal, a log or the chat box does not expect it.
    return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || type == U_SURROGATE || type == U_LINE_SEPARATOR ||
           type == U_PARAGRAPH_SEPARATOR ||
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

// Unicode's recommended identifier characters, with a space, a hyphen and a full stop inside a name, as the game
// has always taken. Latin, Han, Hangul and the kana may mix, as Korean and Japanese names do; other scripts stand
// alone.
const USpoofChecker& spoof_checker() {
    static const USpoofChecker* const checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        USpoofChecker* opened = uspoof_open(&status);
        // Added to, not copied: a copy of the frozen set would stay frozen, and ignore what is added.
        icu::UnicodeSet allowed;
        allowed.addAll(*uspoof_getRecommendedUnicodeSet(&status)).add(u' ').add(u'-').add(u'.');
        check(status);
        uspoof_setAllowedUnicodeSet(opened, &allowed, &status);
        uspoof_setRestrictionLevel(opened, USPOOF_HIGHLY_RESTRICTIVE);
        uspoof_setChecks(opened, USPOOF_RESTRICTION_LEVEL | USPOOF_CHAR_LIMIT | USPOOF_INVISIBLE | USPOOF_MIXED_NUMBERS,
                         &status);
        check(status);
        return opened;
    }();
    return *checker;
}

// A dot above on i or j merges with the letter's own dot, and on their dotless forms gives it back.
bool hides_a_dot(const std::u32string& letters) {
    const auto dotted = [](char32_t letter, char32_t mark) {
        return mark == U'\u0307' && (u_hasBinaryProperty(static_cast<UChar32>(letter), UCHAR_SOFT_DOTTED) ||
                                     letter == U'\u0131' || letter == U'\u0237');
    };
    return std::ranges::adjacent_find(letters, dotted) != letters.end();
}

bool passes_spoof_checks(std::string_view name) {
    UErrorCode status = U_ZERO_ERROR;
    const std::int32_t failed =
        uspoof_checkUTF8(&spoof_checker(), name.data(), static_cast<std::int32_t>(name.size()), nullptr, &status);
    check(status);
    return failed == 0;
}

icu::UnicodeString folded(const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
    check(status);
    icu::UnicodeString result = fold->normalize(text, status);
    check(status);
    return result;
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
           std::ranges::none_of(letters, is_invisible) && !is_space(letters.front()) && !is_space(letters.back()) &&
           !hides_a_dot(letters) && passes_spoof_checks(name);
}

std::string nickname_key(std::string_view name) {
    const auto skeleton = [](const icu::UnicodeString& text) {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString result;
        uspoof_getSkeletonUnicodeString(&spoof_checker(), 0, text, result, &status);
        check(status);
        return result;
    };
    // In capitals first, where a capital can pass for a letter that its small form does not (Greek "Μ" for "M")
    // and the two cases of one name (Дима, ДИМА) meet; then folded, where small letters pass for others ("rn").
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), std::ssize(name)));
    icu::UnicodeString capitals = folded(text);
    capitals.toUpper(icu::Locale::getRoot());
    return utf8_of(skeleton(folded(skeleton(capitals))));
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
