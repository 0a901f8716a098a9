#include "backend/wire.h"

#include <nlohmann/json.hpp>

namespace backend {

using nlohmann::json;

// Fields travel as [name, value] pairs, because a JSON object has no order.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Call, type, key, fields)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Batch, session, device, sequence, calls)

static void to_json(json& out, const Entry& entry) {
    out = {{"name", entry.name}, {"map", entry.map ? json(*entry.map) : json()}};
}

static void from_json(const json& in, Entry& entry) {
    in.at("name").get_to(entry.name);
    if (!in.at("map").is_null()) entry.map = in.at("map").get<Fields>();
}

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Reply, error, fields, data)

namespace wire {
namespace {

std::string dump(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

template <class T>
std::optional<T> decode(std::string_view text) {
    try {
        return json::parse(text).get<T>();
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

}  // namespace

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
