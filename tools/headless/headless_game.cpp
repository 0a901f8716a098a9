/*
 * Drives the engine one frame at a time, on a clock that moves only as frames are run. The
 * constructor points the shared device at this object before the game starts, and the destructor
 * detaches it again. Pointer and key methods queue an event and then run frames so that the game
 * takes it in. All of them go through frames(), which throws as soon as a frame has left a handler
 * error.
 */
#include "headless/headless_game.h"

#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/host/device.h"
#include "engine/host/input.h"
#include "engine/store/store.h"
#include "frame/model/stored_list.h"

namespace {
using Kind = Input::Event::Kind;
// Enough for a screen to be loaded, start and fill itself in.
constexpr int kSettlingFrames = 3;
constexpr int kDragFrames = 15;
}  // namespace

HeadlessGame::HeadlessGame(Options options) : began_(options.now), errors_seen_(handler_error_count()) {
    // Kept as a member, so the temporary folder lasts as long as the game that saves into it.
    if (options.launch.data_folder.empty()) options.launch.data_folder = own_folder_.emplace().path();
    device().headless = true;
    device().screen_size = options.size;
    device().now = [this] { return now(); };
    device().open_url = [](const std::string& url) { return fmt::print("opened {}\n", url), true; };
    seed_random(options.seed);
    start_game(options.launch);
}

HeadlessGame::~HeadlessGame() {
    if (running_) guarded(engine::shut_down);
    on_unreadable_list({});  // it tells the player of this game, which is gone
    store().close();
    // The old clock captured this object; a frozen copy of the last time replaces it, so later
    // readers do not reach a destroyed game.
    device().now = [last = now()] { return last; };
}

Instant HeadlessGame::now() const {
    // Computed from the total count, so rounding never adds up: at 60 frames a second, 1 frame is
    // 16 ms but 60 are 1000.
    return began_ + std::chrono::milliseconds(frames_ * 1000 / kFramesPerSecond);
}

void HeadlessGame::check_errors() {
    if (std::exchange(errors_seen_, handler_error_count()) != errors_seen_) {
        throw std::runtime_error("handler error: " + last_handler_error());
    }
}

void HeadlessGame::frames(int count) {
    for (; count > 0 && running_; --count) {
        ++frames_;
        engine::run_frame();
        check_errors();
        if (device().quitting) quit();
    }
}

void HeadlessGame::wait(float seconds) {
    frames(to_int(std::round(seconds * kFramesPerSecond)));
}

void HeadlessGame::quit() {
    // The flag is cleared first, so neither a second quit() nor the destructor shuts the engine
    // down again.
    if (std::exchange(running_, false)) engine::shut_down();
    check_errors();
}

void HeadlessGame::press(Vec2 point) {
    input().push({Kind::Press, point});
    frames(1);
}

void HeadlessGame::move(Vec2 point) {
    input().push({Kind::Move, point});
    frames(1);
}

void HeadlessGame::release() {
    input().push({Kind::Release, input().pointer});
    frames(kSettlingFrames);
}

void HeadlessGame::tap(Vec2 point, float held_seconds) {
    press(point);
    wait(held_seconds);
    release();
}

void HeadlessGame::drag(Vec2 from, Vec2 to) {
    press(from);
    // The last step has a fraction of 1, so the pointer ends on the target itself.
    for (int i = 1; i <= kDragFrames; ++i) move(blend(from, to, static_cast<float>(i) / kDragFrames));
    frames(kDragFrames);  // the finger comes to rest, so nothing glides on
    release();
}

void HeadlessGame::type(const std::string& text) {
    input().push({Kind::Text, {}, text});
    frames(1);
}

void HeadlessGame::key(const std::string& name) {
    input().push({Kind::Key, {}, name});
    frames(kSettlingFrames);
}
