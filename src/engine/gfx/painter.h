#pragma once

#include <memory>
#include <vector>

#include "engine/gfx/picture.h"
#include "engine/gfx/text_block.h"

struct SDL_Renderer;

// A rounded box in the style of a panel or button. Parts with no width or alpha are left out.
struct Shape {
    Color fill = colors::kClear;
    float radius = 0;
    Color edge = colors::kClear;
    float edge_width = 0;
    Color lip = colors::kClear;  // a darker band along the bottom
    float lip_height = 0;
    float gloss = 0;  // the alpha of a highlight along the top
};

struct TextStyle {
    float size = 20;
    Color color = colors::kWhite;
    Color outline = colors::kClear;
    Vec2 align{0.5f};  // 0 is left or top, 1 right or bottom
};

// Draws pictures, shapes and texts as batched quads. Whatever it has rasterised is kept in atlases.
class Painter {
public:
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();

    // From the caller's coordinates (y down) to the window's pixels.
    Affine transform;
    // The part of the transform's scale that lasts. Pictures are rasterised for it, and for a few steps around it.
    float lasting_scale = 1;
    // Multiplies every colour.
    Color tint;

    void begin_frame(Vec2 window_size);
    void end_frame();
    // Forgets all textures, after the graphics device has lost them.
    void forget_textures();
    int quads_drawn() const;
    // Until called again with none, the window's box of every quad drawn is added to `into`: the bench replays them.
    void record_quads(std::vector<Rect>* into);

    // In the window's pixels.
    const Rect& clip() const;
    void set_clip(const Rect& clip);

    // `shown` is the part to draw, from (0, 0) to (1, 1).
    void picture(const Drawing& drawing, const Rect& where, Color color = {}, const Rect& shown = {{0, 0}, {1, 1}});
    void box(const Rect& where, Color color, float radius = 0);
    void ring(const Rect& where, Color color, float radius, float thickness);
    void shape(const Shape& shape, const Rect& where, Color color = {});
    void text(const TextBlock& block, const Rect& where, const TextStyle& style);

private:
    struct State;
    float raster_scale() const;
    void nine_slice(const Rect& where, Color color, float radius, float thickness);

    std::unique_ptr<State> state_;
};
