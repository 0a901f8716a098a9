/*
 * Reads the online settings through a table that pairs each name in the settings file with the
 * member it fills, and resolves the path of the certificate file.
 */
#include "online/model/online_settings.h"

#include "engine/host/settings.h"

OnlineSettings OnlineSettings::read() {
    using S = OnlineSettings;
    // A new setting needs a row here as well as its member; without the row it would keep its
    // default whatever the file says.
    static constexpr std::pair<std::string_view, std::string S::*> kKeys[] = {
        {"server", &S::server},
        {"server_authority", &S::server_authority},
        {"connectivity_url", &S::connectivity_url},
        {"clock_url", &S::clock_url},
        {"password", &S::password},
        {"split_key", &S::split_key},
        {"terms_url", &S::terms_url},
        {"privacy_url", &S::privacy_url},
        {"store_url", &S::store_url},
        {"ad_app_id", &S::ad_app_id},
        {"ad_unit_id", &S::ad_unit_id},
        {"ad_android_game_id", &S::ad_android_game_id},
        {"ad_ios_game_id", &S::ad_ios_game_id},
    };
    OnlineSettings values;
    // The member's present value is passed as the fallback, so the defaults written in the struct
    // are the ones that hold for a missing setting.
    for (const auto& [key, member] : kKeys) values.*member = settings::get(key, values.*member);
    return values;
}

std::filesystem::path OnlineSettings::authority_file(const std::filesystem::path& data_folder) const {
    // Joining an empty name would yield the data folder itself, which a caller could not tell from
    // a configured file.
    if (server_authority.empty()) return {};
    return data_folder / server_authority;  // an absolute path stays as it is
}
