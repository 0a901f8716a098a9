#include "engine/core/content.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

const std::filesystem::path& program_folder() {
    static const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return folder;
}

std::filesystem::path find_content_folder(const char* setting) {
    if (setting == nullptr || *setting == '\0') return (program_folder() / CONTENT_FROM_BINARY).lexically_normal();
    // Whoever sets it from a shell means a folder seen from there, not from the program's folder.
    return std::filesystem::absolute(setting).lexically_normal();
}

const std::filesystem::path& content_folder() {
    // The variable lets a designer try other tables or pictures without touching the game's own.
    static const auto folder = find_content_folder(std::getenv("FOUR_ROADS_CONTENT"));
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
