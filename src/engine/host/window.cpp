/*
 * Ties the game to an SDL window: it passes events on, runs frames at a fixed rate and draws at a
 * rate of its own. Each turn of the loop first queues SDL's events for the input, then runs the
 * frames that are due, then applies what the game asked for through the device and the input, and
 * last draws if enough frames have passed. SDL's window and mouse places are in points while the
 * game works in pixels, so places are converted on the way in and out. Screenshots and message
 * boxes work apart from the window.
 */
#include "engine/host/window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <thread>

#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/gfx/painter.h"
#include "engine/gfx/raster.h"
#include "engine/host/device.h"
#include "engine/host/input.h"
#include "engine/host/offscreen.h"

namespace {

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;
using Clock = std::chrono::steady_clock;

// Whole nanoseconds, the rest cut off: 60 frames a second would give 16,666,666.
constexpr Clock::duration kFrame = std::chrono::nanoseconds(1'000'000'000 / kFramesPerSecond);
// After a longer stall the lost time is dropped instead of being played at once.
constexpr int kMostFramesOwed = 30;
constexpr int kIconSide = 128;
constexpr Vec2 kSmallestWindow{640, 360}, kLargestWindow{7680, 4320};

template <class T>
T* required(T* made, const char* what) {
    if (!made) throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
    return made;
}

void set_icon(SDL_Window* window, Picture icon) {
    if (!icon) return;
    Bitmap bitmap = rasterise(icon.drawing(), kIconSide);
    // The surface borrows the bitmap's pixels instead of copying them, so the bitmap must outlive
    // it. A row is `width * 4` bytes long.
    const Owned<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(bitmap.pixels.data(), bitmap.width, bitmap.height, 32, bitmap.width * 4,
                                           SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    SDL_SetWindowIcon(window, surface.get());
}

bool open_url(const std::string& url) {
    // An address with another scheme gives false and never reaches SDL.
    return (url.starts_with("http://") || url.starts_with("https://")) && SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace

// Destroyed from the last member to the first: the painter goes before the renderer that it uses,
// and the renderer before its window.
struct Window::State {
    Owned<SDL_Window> window{nullptr, SDL_DestroyWindow};
    Owned<SDL_Renderer> renderer{nullptr, SDL_DestroyRenderer};
    std::optional<Painter> painter;
    float pixels_per_point = 1;
    Clock::time_point last_draw = Clock::now();

    void measure() {
        glm::ivec2 pixels, points;
        SDL_GetRendererOutputSize(renderer.get(), &pixels.x, &pixels.y);
        SDL_GetWindowSize(window.get(), &points.x, &points.y);
        // Without a usable size the last one stays, which also keeps the division below from
        // dividing by zero.
        if (pixels.x <= 0 || pixels.y <= 0 || points.x <= 0) return;
        device().screen_size = pixels;
        // On a dense screen, 2560 pixels across 1280 points give 2.
        pixels_per_point = static_cast<float>(pixels.x) / static_cast<float>(points.x);
    }
};

Window::Window(const std::string& title, Vec2 size, Picture icon) : state_(std::make_unique<State>()) {
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The null pointer makes `required` throw, with SDL's reason in the message.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) required<void>(nullptr, "cannot open a window");
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // SDL may settle on its offscreen driver by itself where there is no display. That counts as a
    // failure, unless the environment variable is set and so asks for a driver.
    if (driver == "offscreen" && !SDL_getenv("SDL_VIDEODRIVER"))
        throw std::runtime_error("cannot open a window: there is no display");

    const glm::ivec2 points = size;
    state_->window.reset(required(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                                   points.x, points.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
                                  "cannot open a window"));
    SDL_Window* window = state_->window.get();
    SDL_SetWindowMinimumSize(window, to_int(kSmallestWindow.x), to_int(kSmallestWindow.y));
    set_icon(window, icon);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // A machine without a usable GPU still gets a window, drawn by the processor.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    state_->renderer.reset(required(renderer, "cannot draw"));
    state_->painter.emplace(renderer);
    state_->measure();
    // SDL can begin with text input switched on; it stays off until a field takes the keyboard and
    // `obey_game` starts it.
    SDL_StopTextInput();
    device().open_url = open_url;
}

Window::~Window() {
    // The window and the renderer must be destroyed while SDL is still running, so this cannot
    // wait for the member's own destructor.
    state_.reset();
    SDL_Quit();
}

SDL_Renderer* Window::renderer() const {
    return state_->renderer.get();
}

Painter& Window::painter() const {
    return *state_->painter;
}

// SDL reports the first finger as the mouse too, so the two are one pointer.
void Window::take_events() {
    using Kind = Input::Event::Kind;
    const auto point = [&](int x, int y) { return Vec2(x, y) * state_->pixels_per_point; };
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            case SDL_QUIT: quit_game(); break;
            case SDL_MOUSEMOTION: input().push({Kind::Move, point(event.motion.x, event.motion.y)}); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                input().push({event.button.state == SDL_PRESSED ? Kind::Press : Kind::Release,
                              point(event.button.x, event.button.y)});
                break;
            // Sideways scrolling counts too, with right as down, so either direction of a touchpad
            // or wheel works.
            case SDL_MOUSEWHEEL: input().push({Kind::Wheel, {0, event.wheel.preciseY - event.wheel.preciseX}}); break;
            case SDL_KEYDOWN:
                // A held key repeats only for a text field, where it may go on deleting; elsewhere
                // it counts once until it is let go.
                if (!event.key.repeat || input().text_target)
                    input().push({Kind::Key, {}, SDL_GetKeyName(event.key.keysym.sym)});
                break;
            case SDL_TEXTINPUT: input().push({Kind::Text, {}, event.text.text}); break;
            case SDL_TEXTEDITING: input().push({Kind::Composition, {}, event.edit.text}); break;
            // The textures are lost with the device, so the painter must not go on using those it
            // has kept.
            case SDL_RENDER_DEVICE_RESET: state_->painter->forget_textures(); break;
            case SDL_WINDOWEVENT: state_->measure(); break;
            default: break;
        }
    }
}

void Window::obey_game() {
    // The two are opposites, so equal values mean that SDL does not yet do what the game wants:
    // with both true, the screen saver has to be switched off.
    if (device().keep_awake == static_cast<bool>(SDL_IsScreenSaverEnabled())) {
        device().keep_awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
    const auto& field = input().text_target;
    // Equal here means that text input already stands as the game wants it. Past this line it has
    // to be started or stopped.
    if (field.has_value() == static_cast<bool>(SDL_IsTextInputActive())) return;
    if (!field) return SDL_StopTextInput();
    // From the game's pixels back to the points that SDL expects.
    const glm::ivec2 corner = field->min / state_->pixels_per_point, size = field->size() / state_->pixels_per_point;
    const SDL_Rect rect{corner.x, corner.y, size.x, size.y};
    SDL_StartTextInput();
    SDL_SetTextInputRect(&rect);
}

void Window::draw() {
    engine::draw(*state_->painter);
    SDL_RenderPresent(renderer());
    const Clock::time_point now = Clock::now();
    // Measures from the end of one draw to the end of the next, so waiting and running frames are
    // included.
    device().seconds_per_draw = std::chrono::duration<float>(now - std::exchange(state_->last_draw, now)).count();
}

void Window::run() {
    Clock::time_point next_frame = Clock::now();
    // The sleep is the loop's step, so the `continue` below sleeps as well instead of spinning.
    for (int undrawn = 0; !device().quitting; std::this_thread::sleep_until(next_frame)) {
        take_events();
        const Clock::time_point now = Clock::now();
        // After a stall of 100 frames, `next_frame` moves up to 30 frames before now, and 31
        // frames run, the one due right now included.
        next_frame = std::max(next_frame, now - kMostFramesOwed * kFrame);
        // Asks about quitting before each frame, so none follows the one that ended the game.
        for (; next_frame <= now && !device().quitting; next_frame += kFrame, ++undrawn) engine::run_frame();
        obey_game();

        const bool seen = !(SDL_GetWindowFlags(state_->window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
        // With 60 frames and 30 draws a second, one undrawn frame gives 30 and waits, while two
        // give 60 and are drawn. If no frame has run since the last draw, the product is 0 and
        // nothing is drawn.
        if (undrawn * device().draws_per_second < kFramesPerSecond) continue;
        if (seen) draw();
        // Also reset while the window is hidden, so the count does not grow in the meantime.
        undrawn = 0;
    }
}

Vec2 parse_window_size(std::string_view text) {
    const auto sides = split(text, 'x');
    const Vec2 size(try_parse_int(sides.front()).value_or(0), try_parse_int(sides.back()).value_or(0));
    // A side that is no number became 0, which the clamp changes, so it is refused. The count is
    // needed as well: "1280" alone is both front and back, and 1280x1280 would pass.
    if (sides.size() != 2 || glm::clamp(size, kSmallestWindow, kLargestWindow) != size) {
        throw std::invalid_argument(fmt::format("\"{}\" is not a size from 640x360 to 7680x4320", text));
    }
    return size;
}

void save_screenshot(const std::filesystem::path& file) {
    // Takes the size from the device, so it needs no window: 1280x720 unless something has changed
    // it.
    Offscreen offscreen(device().screen_size);
    offscreen.draw();
    offscreen.save_png(file);
}

// SDL allows this call even before it is initialised, so it can also report that the start failed.
void show_message_box(const std::string& title, const std::string& text) {
    // Without a display there is no box, and the caller's line on standard error is all that is told.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}
