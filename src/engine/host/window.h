#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/gfx/picture.h"

class Painter;
struct SDL_Renderer;

// The desktop window. It feeds the input, runs the frames and draws.
class Window {
public:
    // Throws if there is no display.
    Window(const std::string& title, Vec2 size, Picture icon);
    ~Window();

    // Until the game quits or the window is closed.
    void run();
    void draw();
    SDL_Renderer* renderer() const;
    Painter& painter() const;

private:
    struct State;
    void take_events();
    void obey_game();

    std::unique_ptr<State> state_;
};

// "1280x720". Throws for anything else, or a size that no window has.
Vec2 parse_window_size(std::string_view text);

// A box with the text and a button to close it, which needs no window of the game's. It returns once closed.
void show_message_box(const std::string& title, const std::string& text);

// Draws the present frame without a window, into a PNG file.
void save_screenshot(const std::filesystem::path& file);
