/*
 * Turns numbers into texts and back, and splits, trims and recodes texts. Number parsing runs
 * through one strict template that trims, drops a plus sign and demands that the whole text is
 * used; the throwing forms wrap the optional ones. decimal_text does its rounding on decimal
 * digits and not on the binary value, and itself uses parse_int to read an exponent.
 */
#include "engine/core/text.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int kFloatDigits = 7;

template <class Number>
std::optional<Number> try_parse(std::string_view text) {
    text = trim(text);
    // from_chars takes a minus but no plus. The second test keeps "+-5" from being read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters and values out of range both give no number.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class Number>
Number required(std::optional<Number> value, std::string_view text) {
    if (!value) throw std::invalid_argument(fmt::format("\"{}\" is not a number of the expected kind", text));
    return *value;
}

}  // namespace

std::string general_text(float value) {
    // Negative zero equals 0 too, so it never shows as "-0".
    return value == 0 ? "0" : fmt::format("{:.{}G}", value, kFloatDigits);
}

std::string decimal_text(float value, int decimals) {
    if (!std::isfinite(value)) return general_text(value);
    // Rounds the seven digits that a player would read, so that 1.005f is a tie although it lies just below one.
    const std::string scientific = fmt::format("{:.{}e}", std::abs(value), kFloatDigits - 1);
    // How many significant digits stay. For 1.005f and two decimals the exponent is 0, which gives
    // 3; for 0.0004f it is -4, which gives -1, too small even to round up.
    const int kept = parse_int(scientific.substr(scientific.find('e') + 1)) + 1 + decimals;
    if (kept < 0) return "0";
    // The zero in front takes a final carry, as when 9.999 becomes 10, and so ends the loop below.
    std::string digits = "0" + scientific.substr(0, 1) + scientific.substr(2, kFloatDigits - 1);
    // Room for that zero, the kept digits and the one that decides the rounding: "01005" for
    // 1.005f, which becomes "0101" after the carry.
    digits.resize(kept + 2, '0');
    bool carry = digits.back() >= '5';
    digits.pop_back();
    for (auto digit = digits.rbegin(); carry; ++digit) {
        carry = *digit == '9';
        *digit = carry ? '0' : static_cast<char>(*digit + 1);
    }
    // The zeros make sure that there are digits on both sides of the point: "0101" becomes
    // "000101", then "0001.01", and at last "1.01".
    digits.insert(0, decimals, '0');
    digits.insert(digits.size() - decimals, ".");
    digits.erase(digits.find_last_not_of('0') + 1);
    // Stops at the digit before the point, so that 0.5 keeps its zero.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.find('.') - 1));
    if (digits.back() == '.') digits.pop_back();
    return value < 0 && digits != "0" ? "-" + digits : digits;
}

std::string grouped_text(std::int64_t value) {
    std::string text = std::to_string(value);
    const int first_digit = value < 0 ? 1 : 0;
    // Stops short of the first digit, so -123 does not become "-,123", while -1234567 gives
    // "-1,234,567".
    for (int at = static_cast<int>(text.size()) - 3; at > first_digit; at -= 3) text.insert(at, 1, ',');
    return text;
}

std::optional<int> try_parse_int(std::string_view text) {
    return try_parse<int>(text);
}

std::optional<std::int64_t> try_parse_long(std::string_view text) {
    return try_parse<std::int64_t>(text);
}

std::optional<float> try_parse_float(std::string_view text) {
    const auto value = try_parse<float>(text);
    // from_chars also reads "inf" and "nan", which are refused here.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

int parse_int(std::string_view text) {
    return required(try_parse_int(text), text);
}

std::int64_t parse_long(std::string_view text) {
    return required(try_parse_long(text), text);
}

float parse_float(std::string_view text) {
    return required(try_parse_float(text), text);
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
        pieces.emplace_back(text.substr(0, end));
    }
    // The rest after the last separator; an empty text gives one empty piece.
    pieces.emplace_back(text);
    return pieces;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    return fmt::format("{}", fmt::join(pieces, separator));
}

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    // An empty `from` would be found again and again without end.
    if (from.empty()) return text;
    // Moves past what was put in, so replacing "a" with "aa" ends.
    for (std::size_t at = 0; (at = text.find(from, at)) != text.npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

std::string lower_case(std::string_view text) {
    std::string lower(text);
    for (char& letter : lower) {
        if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    }
    return lower;
}

// The result points into the caller's text and must not outlive it.
std::string_view trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::u32string decode_utf8(std::string_view text) {
    std::u32string decoded;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at++]);
        if (lead < 0x80) {
            decoded += lead;
            continue;
        }
        int missing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
        // Masks off the length bits: 0xC3 leaves 3, and a following 0xA9 makes it 0xE9.
        char32_t code = lead & (0x3F >> missing);
        // A byte that does not continue the sequence is left in place and read as the next lead.
        for (; missing > 0 && at < text.size() && (text[at] & 0xC0) == 0x80; --missing) {
            code = code << 6 | (text[at++] & 0x3F);
        }
        // Refuses sequences cut short, continuation bytes without a lead, the leads 0xC0 and 0xC1,
        // and codes past the end of Unicode.
        decoded += missing == 0 && lead >= 0xC2 && code <= 0x10FFFF ? code : U'\uFFFD';
    }
    return decoded;
}

std::string encode_utf8(std::u32string_view text) {
    std::string encoded;
    for (const char32_t code : text) {
        const int trailing = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
        constexpr unsigned kLead[] = {0, 0xC0, 0xE0, 0xF0};
        // U+20AC has two trailing bytes and becomes 0xE2 0x82 0xAC.
        encoded += static_cast<char>(kLead[trailing] | code >> (6 * trailing));
        for (int i = trailing - 1; i >= 0; --i) encoded += static_cast<char>(0x80 | (code >> (6 * i) & 0x3F));
    }
    return encoded;
}
