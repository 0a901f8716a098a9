#pragma once

#include <filesystem>
#include <string>

#include "backend/protocol.h"

// The settings of the online services. An address may be left empty.
struct OnlineSettings {
    std::string server;            // without one, the game hosts its own backend
    std::string server_authority;  // a file of certificates to trust in place of the system's
    std::string connectivity_url;  // without one, the backend is asked
    std::string clock_url;         // likewise
    std::string password = backend::kDefaultPassword;
    std::string split_key = "VASTRELK_";  // separates type and key in the cloud copy's attribute names

    std::string terms_url;
    std::string privacy_url;
    std::string store_url;

    std::string ad_app_id = "four-roads";
    std::string ad_unit_id = "house-heroes";
    std::string ad_android_game_id = "house-dungeons";
    std::string ad_ios_game_id = "house-dungeons-ios";

    // From the settings file, where each has the name that it has here.
    static OnlineSettings read();
    // A relative path is in the data folder, beside the settings file that names it; none if there is none.
    std::filesystem::path authority_file(const std::filesystem::path& data_folder) const;
};
