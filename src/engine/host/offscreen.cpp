#include "engine/host/offscreen.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/engine.h"
#include "engine/gfx/painter.h"

namespace {

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

template <class T>
T* required(T* made) {
    if (!made) throw std::runtime_error(std::string("cannot draw: ") + SDL_GetError());
    return made;
}

}  // namespace

struct Offscreen::State {
    Owned<SDL_Surface> surface;
    Owned<SDL_Renderer> renderer;
    Painter painter;
    Owned<SDL_Texture> bare_texture{nullptr, SDL_DestroyTexture};

    explicit State(Vec2 size)
        : surface(required(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                          SDL_PIXELFORMAT_RGB888)),
                  SDL_FreeSurface),
          renderer(required(SDL_CreateSoftwareRenderer(surface.get())), SDL_DestroyRenderer),
          painter(renderer.get()) {}
};

Offscreen::Offscreen(Vec2 size) : state_(std::make_unique<State>(size)) {}
Offscreen::~Offscreen() = default;

void Offscreen::draw() {
    engine::draw(state_->painter);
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
    const SDL_Surface& target = *state.surface;
    if (!state.bare_texture) {
        state.bare_texture.reset(required(
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, target.w, target.h)));
        const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(target.w) * target.h, 0xC0FFFFFF);
        SDL_UpdateTexture(state.bare_texture.get(), nullptr, pixels.data(), target.w * 4);
        SDL_SetTextureBlendMode(state.bare_texture.get(), SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // Each quad is an unscaled, blended copy of its own size: the cheapest way the renderer has to cover it.
    for (const Rect& quad : quads) {
        const SDL_Rect to{static_cast<int>(std::lround(quad.min.x)), static_cast<int>(std::lround(quad.min.y)),
                          std::clamp(static_cast<int>(std::lround(quad.size().x)), 1, target.w),
                          std::clamp(static_cast<int>(std::lround(quad.size().y)), 1, target.h)};
        const SDL_Rect from{0, 0, to.w, to.h};
        SDL_RenderCopy(renderer, state.bare_texture.get(), &from, &to);
    }
    SDL_RenderFlush(renderer);
}
