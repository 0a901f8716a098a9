#pragma once

#include "backend/protocol.h"

// A version is major.minor, and an even minor marks a test build.
bool is_test_version(std::string_view version);

// Whether a version-check reply asks for a newer game; none when it does not say.
// Versions compare as floats, so 1.9 is above 1.10.
std::optional<bool> needs_update(const backend::Reply& reply, std::string_view version);
