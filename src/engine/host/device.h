#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/geometry.h"

// What the game knows of the machine that it runs on. The window, or a tool in its place, fills it in.
struct Device {
    Vec2 screen_size{1280, 720};
    std::filesystem::path data_folder;
    std::string app_version;
    bool headless = false;
    float seconds_per_draw = 1.0f / 60;  // as last measured

    // The device's own clock, which the player can change.
    std::function<Instant()> now;
    // Opens an http or https address in the browser; false if it could not.
    std::function<bool(const std::string&)> open_url;
    // Tells the player what the game cannot show on its own screen, such as why it did not start. The desktop
    // shows a message box; without a window, nothing is shown.
    std::function<void(const std::string& title, const std::string& text)> alert;

    // The game asks, the window obeys.
    bool keep_awake = false;
    int draws_per_second = 60;  // frames run at their own rate, however few are drawn
    bool quitting = false;
};

Device& device();

// The game ends after this frame.
inline void quit_game() {
    device().quitting = true;
}
