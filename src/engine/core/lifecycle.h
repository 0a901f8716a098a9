#pragma once

#include "engine/core/object.h"

// The steps of a frame, in which the engine calls the components. Not for the game's own code.
struct Lifecycle {
    static void advance_time();
    static void queue_start(Component& component);
    static void run_starts();
    static void run_frame_calls();
    static void run_late_frame_calls();
    static void run_delayed_calls();
    static void resume_sequences(Wait::Until until);
    static void run_tweens();
    static void queue_destruction(Object& object, float delay);
    static void run_destructions();
    static void destroy_now(Object& object);
    static void run_quit_calls();
    static void change_scenes();

    // False once a single load has been asked for, but for what is kept across loads.
    static bool may_run(const Object& object);

    static void reset_scenes();
    static void reset_scheduler();
    static void reset_tweens();
};
