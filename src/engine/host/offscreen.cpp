/*
 * Draws frames into a surface in memory through SDL's software renderer. The engine draws with a
 * painter bound to that renderer, and the finished pixels can then be written as a PNG. A second
 * path skips the painter and sends plain quads in one batch, to compare the cost. Both paths draw
 * on the same surface, so a saved picture shows whatever was drawn last.
 */
#include "engine/host/offscreen.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <stdexcept>
#include <vector>

#include "engine/engine.h"
#include "engine/gfx/painter.h"

namespace {

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

constexpr int kBareTextureSide = 16;

template <class T>
T* required(T* made) {
    // SDL reports failure by a null pointer; this turns it into an exception with SDL's own
    // reason.
    if (!made) throw std::runtime_error(std::string("cannot draw: ") + SDL_GetError());
    return made;
}

}  // namespace

// The order of the members matters: they are destroyed from the last to the first, so the texture
// goes before its renderer, and the renderer before the surface that it draws on.
struct Offscreen::State {
    Owned<SDL_Surface> surface;
    Owned<SDL_Renderer> renderer;
    Painter painter;
    Owned<SDL_Texture> bare_texture{nullptr, SDL_DestroyTexture};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    explicit State(Vec2 size)
        : surface(required(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                          SDL_PIXELFORMAT_RGB888)),
                  SDL_FreeSurface),
          renderer(required(SDL_CreateSoftwareRenderer(surface.get())), SDL_DestroyRenderer),
          painter(renderer.get()) {}
};

Offscreen::Offscreen(Vec2 size) : state_(std::make_unique<State>(size)) {}
// Defined here because the `unique_ptr` needs the complete `State` to delete it.
Offscreen::~Offscreen() = default;

void Offscreen::draw() {
    engine::draw(state_->painter);
    // SDL gathers drawing commands in a batch; without the flush the surface might not hold the
    // whole frame yet.
    SDL_RenderFlush(state_->renderer.get());
}

Painter& Offscreen::painter() {
    return state_->painter;
}

void Offscreen::save_png(const std::filesystem::path& file) const {
    if (IMG_SavePNG(state_->surface.get(), file.c_str()) != 0) {
        throw std::runtime_error(std::string("cannot write the screenshot: ") + SDL_GetError());
    }
}

void Offscreen::draw_bare(std::span<const Rect> quads) {
    State& state = *state_;
    SDL_Renderer* renderer = state.renderer.get();
    // Made at the first call and kept, so later calls measure the drawing without the upload.
    if (!state.bare_texture) {
        state.bare_texture.reset(required(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                            kBareTextureSide, kBareTextureSide)));
        const std::vector<std::uint32_t> pixels(kBareTextureSide * kBareTextureSide, 0xC0FFFFFF);
        SDL_UpdateTexture(state.bare_texture.get(), nullptr, pixels.data(), kBareTextureSide * 4);
        SDL_SetTextureBlendMode(state.bare_texture.get(), SDL_BLENDMODE_BLEND);
    }
    // Clearing keeps the memory, so a later call with no more quads allocates nothing here.
    state.vertices.clear();
    state.indices.clear();
    const SDL_Color white{255, 255, 255, 255};
    for (const Rect& quad : quads) {
        const int first = static_cast<int>(state.vertices.size());
        state.vertices.push_back({{quad.min.x, quad.min.y}, white, {0, 0}});
        state.vertices.push_back({{quad.max.x, quad.min.y}, white, {1, 0}});
        state.vertices.push_back({{quad.max.x, quad.max.y}, white, {1, 1}});
        state.vertices.push_back({{quad.min.x, quad.max.y}, white, {0, 1}});
        // Two triangles share the diagonal from corner 0 to corner 2. For the second quad `first`
        // is 4, which gives 4, 5, 6 and 4, 6, 7.
        for (const int corner : {0, 1, 2, 0, 2, 3}) state.indices.push_back(first + corner);
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderGeometry(renderer, state.bare_texture.get(), state.vertices.data(),
                       static_cast<int>(state.vertices.size()), state.indices.data(),
                       static_cast<int>(state.indices.size()));
    SDL_RenderFlush(renderer);
}
