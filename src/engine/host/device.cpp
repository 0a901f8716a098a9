/*
 * Builds the one shared device on first use, with the system clock and an `open_url` that reports
 * failure.
 */
#include "engine/host/device.h"

Device& device() {
    static Device instance{
        .now = [] { return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now()); },
        .open_url = [](const std::string&) { return false; },
        .alert = [](const std::string&, const std::string&) {}};
    return instance;
}
