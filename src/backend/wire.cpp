/*
 * Turns batches, replies and field lists into JSON text and back, and works out the size of such
 * text without building it. Encoding goes through `dump`; decoding goes through `decode`, which
 * checks the nesting before it parses and answers a JSON exception with nullopt. The
 * `encoded_size` functions repeat by hand the layout that `dump` produces, so a change to the
 * mapped members or to the dump options needs a matching change there.
 */
#include "backend/wire.h"

#include <nlohmann/json.hpp>
#include <tuple>

namespace backend {

using nlohmann::json;

// Fields travel as [name, value] pairs, because a JSON object has no order.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Call, type, key, fields)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Batch, session, device, sequence, calls)

static void to_json(json& out, const Entry& entry) {
    // An absent map is written as null, not left out, because `from_json` reads the key with `at`,
    // which throws when it is missing.
    out = {{"name", entry.name}, {"map", entry.map ? json(*entry.map) : json()}};
}

static void from_json(const json& in, Entry& entry) {
    in.at("name").get_to(entry.name);
    if (!in.at("map").is_null()) entry.map = in.at("map").get<Fields>();
}

// Stands after Entry's two functions, because converting `data` needs them for its elements.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Reply, error, fields, data)

namespace wire {
namespace {

std::string dump(const json& value) {
    // `string_size` depends on these options: -1 writes no line breaks or indentation, false
    // leaves non-ASCII characters unescaped, and `replace` writes U+FFFD where the default handler
    // would throw.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Whether arrays and objects nest no deeper than `most`, counted outside strings.
bool shallow(std::string_view text, int most) {
    // Only depth is judged here; mismatched brackets are left for the parser to refuse.
    // `[["a","["]]` reaches 2, since the bracket inside the string is skipped.
    int depth = 0;
    bool in_string = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (in_string) {
            if (c == '\\') {
                // Steps over the escaped character, so that `\"` does not end the string.
                ++at;
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > most) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// The length of the well-formed UTF-8 character at the start of `text`, or 0.
std::size_t character_length(std::string_view text) {
    // Past the end this reads 0, which fails the range and continuation checks below, so a
    // character cut short by the end of the text gives 0.
    const auto byte = [&](std::size_t at) -> unsigned {
        return at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
    };
    const unsigned lead = byte(0);
    // The second byte's range depends on the first: no overlong forms, no surrogates, nothing past U+10FFFF.
    const auto [length, low, high] = lead < 0xC2    ? std::tuple(0u, 0u, 0u)
                                     : lead < 0xE0  ? std::tuple(2u, 0x80u, 0xBFu)
                                     : lead == 0xE0 ? std::tuple(3u, 0xA0u, 0xBFu)
                                     : lead == 0xED ? std::tuple(3u, 0x80u, 0x9Fu)
                                     : lead < 0xF0  ? std::tuple(3u, 0x80u, 0xBFu)
                                     : lead == 0xF0 ? std::tuple(4u, 0x90u, 0xBFu)
                                     : lead < 0xF4  ? std::tuple(4u, 0x80u, 0xBFu)
                                     : lead == 0xF4 ? std::tuple(4u, 0x80u, 0x8Fu)
                                                    : std::tuple(0u, 0u, 0u);
    // E2 82 AC passes with length 3: 82 lies in 80..BF, and AC has the top bits of a continuation
    // byte. E0 80 80 fails, as its second byte must be at least A0.
    if (length == 0 || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t at = 2; at < length; ++at) {
        if ((byte(at) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// A text as `dump` writes it: quoted, with the two marks and the controls escaped, and what is not UTF-8 replaced
// by U+FFFD, counted as if each such byte were replaced on its own, which is never less than it writes.
std::size_t string_size(std::string_view text) {
    std::size_t bytes = 2;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            const bool short_escape = lead == '"' || lead == '\\' || lead == '\b' || lead == '\f' || lead == '\n' ||
                                      lead == '\r' || lead == '\t';
            bytes += short_escape ? 2 : lead < 0x20 ? 6 : 1;
            ++at;
        } else if (const std::size_t length = character_length(text.substr(at))) {
            bytes += length;
            at += length;
        } else {
            bytes += 3;
            ++at;
        }
    }
    return bytes;
}

template <class T>
std::optional<T> decode(std::string_view text) {
    if (!shallow(text, kMaxDepth)) return std::nullopt;
    try {
        // `get` throws on a missing key or a wrong type, and its exceptions share the base class
        // of the parse errors, so both end as nullopt.
        return json::parse(text).get<T>();
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// The commas between pairs are one fewer than the pairs; the test for empty keeps that unsigned
// subtraction from wrapping.
std::size_t encoded_size(const Fields& fields) {
    // [["name","value"],...]
    std::size_t bytes = 2 + (fields.empty() ? 0 : fields.size() - 1);
    // The 3 is a pair's two brackets and its comma. One pair of a and b takes 3 + 3 + 3 = 9, and
    // the outer brackets make `[["a","b"]]` 11.
    for (const auto& [name, value] : fields) bytes += string_size(name) + string_size(value) + 3;
    return bytes;
}

std::size_t encoded_size(const Reply& reply) {
    // {"data":[{"map":...,"name":"..."},...],"error":"...","fields":...}
    constexpr std::size_t kFrame = std::string_view(R"({"data":[],"error":,"fields":})").size();
    constexpr std::size_t kEntryFrame = std::string_view(R"({"map":,"name":})").size();
    std::size_t bytes = kFrame + string_size(reply.error) + encoded_size(reply.fields);
    if (!reply.data.empty()) bytes += reply.data.size() - 1;
    for (const Entry& entry : reply.data) {
        // The 4 is the length of `null`. An entry named a without a map takes 16 + 3 + 4 = 23
        // bytes.
        bytes += kEntryFrame + string_size(entry.name) + (entry.map ? encoded_size(*entry.map) : 4);
    }
    return bytes;
}

// The comma between two calls of a batch is not counted.
std::size_t encoded_size(const Call& call) {
    // {"fields":...,"key":"...","type":"..."}
    constexpr std::size_t kFrame = std::string_view(R"({"fields":,"key":,"type":})").size();
    return kFrame + string_size(call.key) + string_size(call.type) + encoded_size(call.fields);
}

std::string encode(const Batch& batch) {
    return dump(batch);
}

std::string encode(const std::vector<Reply>& replies) {
    return dump(replies);
}

std::string encode(const Fields& fields) {
    return dump(fields);
}

std::string encode_error(std::string_view error) {
    // The library reads a list of pairs that begin with strings as an object, so this gives
    // `{"error":"..."}` and not an array.
    return dump({{"error", error}});
}

std::optional<Batch> decode_batch(std::string_view text) {
    return decode<Batch>(text);
}

std::optional<std::vector<Reply>> decode_replies(std::string_view text) {
    return decode<std::vector<Reply>>(text);
}

std::optional<Fields> decode_fields(std::string_view text) {
    return decode<Fields>(text);
}

}  // namespace wire
}  // namespace backend
