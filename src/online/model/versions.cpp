/*
 * Judges a version string by its minor number and against the minimum in a server's reply.
 */
#include "online/model/versions.h"

#include "engine/core/text.h"

bool is_test_version(std::string_view version) {
    // Without a dot, npos + 1 wraps to 0 and the whole string is parsed, so "4" counts as even.
    const auto minor = try_parse_int(version.substr(version.find('.') + 1));
    return minor && *minor % 2 == 0;
}

std::optional<bool> needs_update(const backend::Reply& reply, std::string_view version) {
    std::optional<bool> outdated;
    for (const backend::Entry& entry : reply.data) {
        if (!entry.map) continue;
        for (const auto& [name, value] : *entry.map) {
            // Each value that parses overwrites the answer, so the last one decides.
            if (const auto minimum = try_parse_float(value)) outdated = parse_float(version) < *minimum;
        }
    }
    return outdated;
}
