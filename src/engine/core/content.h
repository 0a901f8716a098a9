#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The game's files are found from where the program is, whatever the working directory.
const std::filesystem::path& program_folder();
const std::filesystem::path& content_folder();
// The content folder for a setting of FOUR_ROADS_CONTENT: beside the program when there is none, and a relative
// one taken from the working directory.
std::filesystem::path find_content_folder(const char* setting);

// A whole file; throws if it cannot be read.
std::string read_file(const std::filesystem::path& path);
// A file of the content folder, such as "CSV/TrapInfo.csv".
std::string read_content(std::string_view name);
