#pragma once

#include <filesystem>
#include <string>

// What this device knows of one backend. It is kept apart from the store, in a file that only its owner can read,
// and there is one for each backend, so that none is ever shown another's secrets. A backend is known by its
// address: another spelling of the same address is the same backend, but a new host name is not, since nothing
// proves that the server there is the one that the key was made for.
class Credentials {
public:
    // Reads the file if there is one. Without a path nothing lasts.
    explicit Credentials(std::filesystem::path file = {});

    static std::filesystem::path file_for(const std::filesystem::path& folder, std::string_view server);

    // False when the disk refuses; the earlier file then stays whole.
    bool save() const;

    std::string device_id;
    std::string device_key;  // proves this device's own account
    std::string session;     // empty while signed out
    std::string player_id;

private:
    std::filesystem::path file_;
};
