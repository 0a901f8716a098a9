#pragma once

#include <filesystem>

// The tests' own files (journeys, sources) are found in the source tree, wherever the content is read from.
const std::filesystem::path& source_folder();
const std::filesystem::path& journeys_folder();
