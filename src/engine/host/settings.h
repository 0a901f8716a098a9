#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

// The texts of the player's settings file.
namespace settings {

// A missing file is an empty one. Throws one clear line for bad TOML, an unknown key or a value that is no text.
void load(const std::filesystem::path& file, std::span<const std::string_view> known_keys);
void set(std::string_view key, std::string value);
std::string get(std::string_view key, std::string_view fallback = {});

}  // namespace settings
