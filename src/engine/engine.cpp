/*
 * Steps the game by one frame, draws it, and takes the engine down. run_frame works in a fixed
 * order: time and input, starts, the calls that change things, then destruction and the store's
 * commit. draw merges cameras and canvases into one pass from back to front. A commit that fails
 * during a frame does not end it, but is tried again later.
 */
#include "engine/engine.h"

#include "engine/core/errors.h"
#include "engine/core/lifecycle.h"
#include "engine/core/time.h"
#include "engine/gfx/camera.h"
#include "engine/host/device.h"
#include "engine/host/input.h"
#include "engine/physics/collider.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"

namespace engine {
namespace {

std::function<void(const std::string&, StoreFault)> store_failure_handler;
// True from a failed commit until one succeeds. Meanwhile commits are tried only on frames whose
// count is a multiple of kFramesPerSecond.
bool store_failing = false;

void commit_store() {
    if (store_failing && frame_count() % kFramesPerSecond != 0) return;
    try {
        store().commit();
        store_failing = false;
    } catch (const std::exception& error) {
        const auto* refusal = dynamic_cast<const StoreError*>(&error);
        // The exchange keeps the handler to one call for each run of failures.
        if (!std::exchange(store_failing, true) && store_failure_handler) {
            guarded([&] { store_failure_handler(error.what(), refusal ? refusal->fault : StoreFault::Other); });
        }
    }
}

}  // namespace

void run_frame() {
    Lifecycle::advance_time();
    input().begin_frame();
    // What the last frame made starts before anything can tap it, and before the scenes that load now.
    Lifecycle::run_starts();
    guarded(dispatch_pointer);
    Lifecycle::change_scenes();
    Lifecycle::run_starts();

    Lifecycle::run_frame_calls();
    Lifecycle::run_delayed_calls();
    Lifecycle::resume_sequences(Wait::Until::Time);
    Lifecycle::run_tweens();
    Collider::report_contacts();
    Lifecycle::run_late_frame_calls();
    Lifecycle::resume_sequences(Wait::Until::EndOfFrame);
    Lifecycle::run_destructions();
    commit_store();
}

void draw(Painter& painter) {
    const Vec2 screen = device().screen_size;
    painter.begin_frame(screen);
    const std::vector<Canvas*> canvases = Canvas::in_view();
    std::vector<Camera*> cameras;
    for (Camera* camera : Camera::instances()) {
        // With an opaque first canvas of order 3, a camera of order 3 is left out and one of order
        // 4 is drawn.
        const bool covered = !canvases.empty() && canvases.front()->opaque && camera->order <= canvases.front()->order;
        if (camera->active() && camera->fills_window && !covered) cameras.push_back(camera);
    }
    std::ranges::stable_sort(cameras, {}, &Camera::order);

    auto camera = cameras.begin();
    // Calls share the iterator, so no camera is drawn twice; on equal orders the camera goes under
    // the canvas.
    const auto draw_cameras_up_to = [&](int order) {
        for (; camera != cameras.end() && (*camera)->order <= order; ++camera) {
            painter.transform = {};
            painter.lasting_scale = 1;
            painter.tint = {};
            painter.set_clip({{}, screen});
            (*camera)->draw(painter, {{}, screen});
        }
    };
    for (Canvas* canvas : canvases) {
        draw_cameras_up_to(canvas->order);
        canvas->draw_all(painter);
    }
    draw_cameras_up_to(std::numeric_limits<int>::max());
    painter.end_frame();
}

void shut_down() {
    Lifecycle::run_quit_calls();
    Lifecycle::reset_scenes();
    Lifecycle::reset_tweens();
    Lifecycle::reset_scheduler();
    input() = {};
    device().quitting = false;
    // Not caught here, so a failure reaches the caller after the resets.
    store().commit();
}

void on_store_failure(std::function<void(const std::string&, StoreFault)> handler) {
    store_failure_handler = std::move(handler);
}

}  // namespace engine
