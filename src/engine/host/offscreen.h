#pragma once

#include <filesystem>
#include <memory>
#include <span>

#include "engine/core/geometry.h"

class Painter;

// Draws the present frame into memory with the software renderer, as a machine with no GPU would: for screenshots,
// and for timing the drawing.
class Offscreen {
public:
    explicit Offscreen(Vec2 size);
    Offscreen(const Offscreen&) = delete;
    ~Offscreen();

    void draw();
    Painter& painter();
    void save_png(const std::filesystem::path& file) const;

    // The same quads as plain copies of one small texture, in one batch: what a bare loop of the renderer costs.
    void draw_bare(std::span<const Rect> quads);

private:
    struct State;
    std::unique_ptr<State> state_;
};
