#include <SDL2/SDL.h>
#include <gmock/gmock.h>

#include "engine/gfx/painter.h"

namespace {

// A painter on the software renderer, drawing into a small surface that the test reads.
class SoftwarePainter : public testing::Test {
protected:
    static constexpr int kSide = 600;

    SoftwarePainter()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface),
          renderer_(SDL_CreateSoftwareRenderer(surface_.get()), SDL_DestroyRenderer),
          painter_(renderer_.get()) {}

    template <class Draw>
    void frame(Draw&& draw) {
        painter_.begin_frame(Vec2(kSide));
        draw(painter_);
        painter_.end_frame();
        SDL_RenderFlush(renderer_.get());
    }

    // Red, green and blue, 0 to 255.
    glm::ivec3 at(int x, int y) const {
        const auto pixel = static_cast<const std::uint32_t*>(surface_->pixels)[y * surface_->pitch / 4 + x];
        return {pixel >> 16 & 255, pixel >> 8 & 255, pixel & 255};
    }

    std::vector<std::uint32_t> pixels() const {
        const auto* first = static_cast<const std::uint32_t*>(surface_->pixels);
        return {first, first + kSide * surface_->pitch / 4};
    }

    static Drawing square(float side, float inset = 0) {
        const std::string svg =
            fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}" viewBox="0 0 {0} {0}">)"
                        R"(<rect x="{1}" y="{1}" width="{2}" height="{2}" fill="#ff0000"/></svg>)",
                        side, inset, side - 2 * inset);
        return {"square", svg, Vec2(side)};
    }

private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer_;
    Painter painter_;
};

TEST_F(SoftwarePainter, AnOpaquePictureFadesAndCoversAtFullAlpha) {
    const Drawing red = square(100);
    for (const auto& [alpha, expected] : {std::pair(1.0f, 255), std::pair(0.5f, 128), std::pair(0.2f, 51)}) {
        frame([&](Painter& painter) {
            painter.picture(red, {{10, 10}, {110, 110}}, colors::kWhite.with_alpha(alpha));
        });
        EXPECT_NEAR(at(60, 60).r, expected, 2) << alpha;
        EXPECT_EQ(at(60, 60).g, 0);
        EXPECT_EQ(at(5, 5), glm::ivec3(0)) << "nothing outside it";
    }
}

TEST_F(SoftwarePainter, ALargePictureWithSoftEdgesIsWholeAndBlendedAtItsEdges) {
    // Half a pixel in from each side: the outer rows and columns are half covered.
    const Drawing red = square(500, 0.5f);
    frame([&](Painter& painter) {
        painter.box({{0, 0}, {Vec2(kSide)}}, colors::kBlue);
        painter.picture(red, {{50, 50}, {550, 550}});
    });
    for (const auto& [x, y] : {std::pair(51, 51), std::pair(300, 300), std::pair(548, 548), std::pair(51, 548)}) {
        EXPECT_EQ(at(x, y), glm::ivec3(255, 0, 0)) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair(50, 300), std::pair(549, 300), std::pair(300, 50), std::pair(300, 549)}) {
        EXPECT_NEAR(at(x, y).r, 128, 88) << x << "," << y;
        EXPECT_NEAR(at(x, y).r + at(x, y).b, 255, 2) << x << "," << y;
    }
    EXPECT_EQ(at(49, 300), glm::ivec3(0, 0, 255));
    EXPECT_EQ(at(550, 300), glm::ivec3(0, 0, 255));
}

// Held a while, boxes and texts are rasterised in their colour and pictures at their size: the frames look alike.
TEST_F(SoftwarePainter, WhatIsHeldLooksAsItDidAtFirst) {
    const Drawing red = square(64);
    TextBlock words;
    words.set("가나다 ABC <color=#FF0000>123</color>", true);
    Shape panel{.fill = Color::hex(0x3A2E5C, 0.8f), .radius = 14, .edge = Color::hex(0xF2C94C), .edge_width = 3};
    const auto scene = [&](Painter& painter) {
        painter.box({{0, 0}, {Vec2(kSide)}}, Color::hex(0x808080));
        painter.shape(panel, {{20, 20}, {420, 180}});
        painter.text(words, {{20, 20}, {420, 180}}, {.size = 30, .color = colors::kYellow, .outline = colors::kBlack});
        // Between the steps at which a scaled picture is rasterised.
        painter.transform = Affine::scaled(Vec2(0.8f));
        painter.picture(red, {{100, 300}, {164, 364}});
        painter.transform = {};
    };
    frame(scene);
    const std::vector<std::uint32_t> first = pixels();
    for (int i = 0; i < 20; ++i) frame(scene);
    const std::vector<std::uint32_t> held = pixels();

    int differing = 0, most = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        for (const int shift : {0, 8, 16}) {
            const int difference =
                std::abs(static_cast<int>(first[i] >> shift & 255) - static_cast<int>(held[i] >> shift & 255));
            most = std::max(most, difference);
            differing += difference > 4;
        }
    }
    EXPECT_LE(most, 24) << "the scaled picture's filtering at its edges";
    EXPECT_LT(differing, 300) << "but for rounding";
    EXPECT_EQ(at(80 + 25, 240 + 25), glm::ivec3(255, 0, 0));
    EXPECT_EQ(at(78, 265), glm::ivec3(128, 128, 128)) << "the picture stays in its box";
}

}  // namespace
