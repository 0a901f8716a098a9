/*
 * Keeps the settings as texts in one map for the whole process. `load` replaces them from a TOML
 * file, and `set` adds to them or overwrites them afterwards, so what is set after loading wins.
 */
#include "engine/host/settings.h"

#include <toml++/toml.h>

#include <map>

#include "engine/core/text.h"

namespace settings {
namespace {
// `std::less<>` lets `get` search with a `string_view` without building a string.
std::map<std::string, std::string, std::less<>> values;
}

void load(const std::filesystem::path& file, std::span<const std::string_view> known_keys) {
    // Comes before the check for the file, so a missing file also drops the earlier values.
    values.clear();
    if (!std::filesystem::exists(file)) return;
    const auto fault = [&](const toml::source_region& where, std::string_view what) {
        return std::runtime_error(fmt::format("{}, line {}: {}", file.string(), where.begin.line, what));
    };
    try {
        for (const auto& [key, value] : toml::parse_file(file.string())) {
            if (std::ranges::find(known_keys, key.str()) == known_keys.end()) {
                // This is no `parse_error`, so it passes the handler below with its message
                // unchanged.
                throw fault(key.source(), fmt::format("there is no setting named {}", key.str()));
            }
            if (!value.is_string()) throw fault(key.source(), fmt::format("{} must be a quoted text", key.str()));
            set(key.str(), value.as_string()->get());
        }
    } catch (const toml::parse_error& error) {
        throw fault(error.source(), error.description());
    }
}

void set(std::string_view key, std::string value) {
    values[std::string(key)] = std::move(value);
}

std::string get(std::string_view key, std::string_view fallback) {
    const auto found = values.find(key);
    // An empty text that was set counts as a value; the fallback serves only a missing key.
    return found == values.end() ? std::string(fallback) : found->second;
}

}  // namespace settings
