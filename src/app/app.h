#pragma once

#include <exception>
#include <filesystem>
#include <string>

std::string built_version();

struct Launch {
    std::filesystem::path data_folder;
    std::string app_version = built_version();
    std::string server;  // in place of the setting
    std::string first_scene = "Scene_Title";
};

// Reads the settings, opens the store and asks for the first scene. Throws one clear line if the game cannot run.
void start_game(const Launch& launch);
// Logs why the game did not start, and tells the player too when the reason is one that they can mend.
void tell_why_not_started(const std::exception& error);
