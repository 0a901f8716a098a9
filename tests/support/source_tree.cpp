/*
 * Joins a fixed path to program_folder() to find the source tree, once, on the first call.
 */
#include "support/source_tree.h"

#include "engine/core/content.h"

const std::filesystem::path& source_folder() {
    static const auto folder = (program_folder() / SOURCE_FROM_BINARY).lexically_normal();
    return folder;
}

const std::filesystem::path& journeys_folder() {
    static const auto folder = source_folder() / "tests/journeys";
    return folder;
}
