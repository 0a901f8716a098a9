#include "engine/core/content.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

const std::filesystem::path& program_folder() {
    static const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return folder;
}

const std::filesystem::path& content_folder() {
    // The variable lets a designer try other tables or pictures without touching the game's own.
    static const char* const other = std::getenv("FOUR_ROADS_CONTENT");
    static const auto folder = (program_folder() / (other ? other : CONTENT_FROM_BINARY)).lexically_normal();
    return folder;
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    return std::move(text).str();
}

std::string read_content(std::string_view name) {
    return read_file(content_folder() / name);
}
