#pragma once

#include <functional>
#include <string>

#include "engine/store/store.h"

class Painter;

namespace engine {

// Input, scene changes, starts, frame calls, delayed calls, sequences, tweens, contacts, late calls, destruction,
// and last the store's commit.
void run_frame();
// Cameras and canvases, by their order.
void draw(Painter& painter);
// Makes the quit calls and the last commit, then unloads everything. Throws if that commit fails.
void shut_down();

// Told when writing the store begins to fail; the engine keeps trying.
void on_store_failure(std::function<void(const std::string& reason, StoreFault fault)> handler);

}  // namespace engine
