/*
 * Draws scenes through a Painter into an in-memory SDL surface and checks the colours of single
 * pixels, so no window or graphics card is needed. Each test passes a drawing lambda to frame(),
 * which opens the frame, runs the lambda, closes the frame and flushes it, and then reads the
 * result with at() or pixels(). The pictures are small SVGs in pure red or blue, so that blending,
 * clipping and placement can be worked out by hand. The painter lives as long as the test, so what
 * it holds from earlier frames, and settings such as its tint, carry over into later ones.
 */
#include <SDL2/SDL.h>
#include <gmock/gmock.h>

#include <functional>

#include "engine/gfx/painter.h"

namespace {

// A painter on the software renderer, drawing into a small surface that the test reads.
class SoftwarePainter : public testing::Test {
protected:
    // Pixel positions in the tests, such as 599 for the last row or column, are written out for
    // this size and must change with it.
    static constexpr int kSide = 600;

    SoftwarePainter()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface),
          renderer_(SDL_CreateSoftwareRenderer(surface_.get()), SDL_DestroyRenderer),
          painter_(renderer_.get()) {}

    template <class Draw>
    void frame(Draw&& draw) {
        // The frame is as large as the surface, so one unit of the painter is one pixel that at()
        // can read.
        painter_.begin_frame(Vec2(kSide));
        // Some lambdas leave their transform set when they end, so it is put back here for the
        // next frame. The tint is not, and a lambda that sets it must restore it.
        painter_.transform = {};
        draw(painter_);
        painter_.end_frame();
        // SDL may queue drawing commands; without the flush the surface could still show the frame
        // before.
        SDL_RenderFlush(renderer_.get());
    }

    // Red, green and blue, 0 to 255.
    glm::ivec3 at(int x, int y) const {
        // The pitch is in bytes and a pixel takes four, so pitch / 4 is the step from row to row,
        // padding included. Red lies in bits 16 to 23: 0xFF8040 >> 16 & 255 is 255, as the shift
        // binds before the mask. Nothing checks the range, so x and y must lie within 0 to 599.
        const auto pixel = static_cast<const std::uint32_t*>(surface_->pixels)[y * surface_->pitch / 4 + x];
        return {pixel >> 16 & 255, pixel >> 8 & 255, pixel & 255};
    }

    // Returns a copy, so a later frame can be compared with it after the surface has been drawn
    // over.
    std::vector<std::uint32_t> pixels() const {
        const auto* first = static_cast<const std::uint32_t*>(surface_->pixels);
        return {first, first + kSide * surface_->pitch / 4};
    }

    // The inset leaves a transparent rim inside the picture's own box: side 500 and inset 0.5 give
    // a rectangle 499 wide, from 0.5 to 499.5. The name stays the same for every side and inset,
    // but no test draws two different squares.
    static Drawing square(float side, float inset = 0) {
        const std::string svg =
            fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}" viewBox="0 0 {0} {0}">)"
                        R"(<rect x="{1}" y="{1}" width="{2}" height="{2}" fill="#ff0000"/></svg>)",
                        side, inset, side - 2 * inset);
        return {"square", svg, Vec2(side)};
    }

    // Red on the left, blue on the right.
    static Drawing halves(float side) {
        // For a side of 200 the red spans x from 0 to 100 and the blue from 100 to 200.
        const std::string svg =
            fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}" viewBox="0 0 {0} {0}">)"
                        R"(<rect width="{1}" height="{0}" fill="#ff0000"/>)"
                        R"(<rect x="{1}" width="{1}" height="{0}" fill="#0000ff"/></svg>)",
                        side, side / 2);
        return {"halves", svg, Vec2(side)};
    }

    // The same grey as 0x646464 in ground(), since 0x64 is 100; the two must change together.
    static constexpr glm::ivec3 kGround{100, 100, 100};
    static void ground(Painter& painter) { painter.box({{0, 0}, Vec2(kSide)}, Color::hex(0x646464)); }

private:
    // The order of these members matters: the renderer is built on the surface and the painter on
    // the renderer, and they are destroyed in reverse, so neither outlives what it draws on.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer_;
    Painter painter_;
};

TEST_F(SoftwarePainter, AnOpaquePictureFadesAndCoversAtFullAlpha) {
    const Drawing red = square(100);
    // Over black the red is simply alpha times 255: 0.5 gives 127.5 and 0.2 gives 51. The order
    // tells something too: the first pass leaves full red, and half-transparent red over that
    // would stay 255, so reading 128 also shows that a frame starts from black.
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
    // Drawn at its own size from 50 to 550, the red covers 50.5 to 549.5. Pixels 51 to 548 are
    // therefore fully covered, right into the corners, and 50 and 549 only partly.
    for (const auto& [x, y] : {std::pair(51, 51), std::pair(300, 300), std::pair(548, 548), std::pair(51, 548)}) {
        EXPECT_EQ(at(x, y), glm::ivec3(255, 0, 0)) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair(50, 300), std::pair(549, 300), std::pair(300, 50), std::pair(300, 549)}) {
        // The range of 40 to 216 accepts any real blend and leaves the exact coverage to the
        // rasteriser, but refuses a bare or a full edge.
        EXPECT_NEAR(at(x, y).r, 128, 88) << x << "," << y;
        // Red and blue trade places in a true blend, so they still add up to 255. A sum well below
        // that would mean a dark fringe, as when the colour is multiplied by its alpha twice.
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
    // Many frames of the same scene give the painter time to go over to what it holds; the last of
    // them is compared with the first.
    for (int i = 0; i < 20; ++i) frame(scene);
    const std::vector<std::uint32_t> held = pixels();

    // The count is of colour channels, not pixels: up to 300 of about a million may be off by more
    // than 4, and none by more than 24.
    int differing = 0, most = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        for (const int shift : {0, 8, 16}) {
            // The casts come before the subtraction because the pixels are unsigned: 3 - 5 would
            // wrap round to a huge number instead of giving -2.
            const int difference =
                std::abs(static_cast<int>(first[i] >> shift & 255) - static_cast<int>(held[i] >> shift & 255));
            most = std::max(most, difference);
            differing += difference > 4;
        }
    }
    EXPECT_LE(most, 24) << "the scaled picture's filtering at its edges";
    EXPECT_LT(differing, 300) << "but for rounding";
    // Scaled by 0.8, the picture's corner moves from (100, 300) to (80, 240) and its side shrinks
    // from 64 to 51.2, so this point is close to its middle and the next one two pixels left of
    // its edge.
    EXPECT_EQ(at(80 + 25, 240 + 25), glm::ivec3(255, 0, 0));
    EXPECT_EQ(at(78, 265), glm::ivec3(128, 128, 128)) << "the picture stays in its box";
}

TEST_F(SoftwarePainter, ColoursAndAlphaMultiplyWhatIsDrawn) {
    const Drawing red = square(100);
    const Shape panel{.fill = Color::hex(0xFF8040, 0.6f)};
    struct Case {
        const char* what;
        std::function<void(Painter&)> draw;
        glm::ivec3 expected;
    };
    // The expected colours are the drawn colour times alpha plus the grey 100 times the rest. For
    // 0xFF8040 at 0.6 that is 153 + 40 = 193 for red, 76.8 + 40 = 117 for green and 38.4 + 40 = 78
    // for blue.
    const std::vector<Case> cases = {
        {"a translucent box",
         [](Painter& p) {
             p.box({{100, 100}, {300, 300}}, Color::hex(0xFF8040, 0.6f));
         },
         {193, 117, 78}},
        {"a translucent panel",
         [&](Painter& p) {
             p.shape(panel, {{100, 100}, {300, 300}});
         },
         {193, 117, 78}},
        {"a picture at half alpha",
         [&](Painter& p) {
             p.picture(red, {{100, 100}, {300, 300}}, colors::kWhite.with_alpha(0.5f));
         },
         {178, 50, 50}},
        {"a picture coloured",
         [&](Painter& p) {
             // The colour multiplies channel by channel and the alpha stays 1, so half of 255
             // remains and no ground shows through.
             p.picture(red, {{100, 100}, {300, 300}}, Color{0.5f, 1, 1, 1});
         },
         {128, 0, 0}},
        {"a picture under a tint",
         [&](Painter& p) {
             // The tint's alpha works like the picture's own: 255 * 0.25 + 100 * 0.75 = 139 for
             // red, and 75 for the others.
             p.tint = Color{1, 1, 1, 0.25f};
             p.picture(red, {{100, 100}, {300, 300}});
             // Left set, the tint would also fade the ground and the picture of the following
             // case.
             p.tint = {};
         },
         {139, 75, 75}},
        {"a turned picture at half alpha",
         [&](Painter& p) {
             // The picture is laid out around the origin, so it turns about its own middle, which
             // lands on the pixel that is read.
             p.transform = Affine::of({200, 200}, 30, Vec2(1));
             p.picture(red, {{-100, -100}, {100, 100}}, colors::kWhite.with_alpha(0.5f));
             p.transform = {};
         },
         {178, 50, 50}},
    };
    for (const Case& c : cases) {
        // Each twice, as what is held is drawn otherwise.
        for (int i = 0; i < 12; ++i) frame([&](Painter& painter) { ground(painter), c.draw(painter); });
        const glm::ivec3 seen = at(200, 200);
        for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(seen[channel], c.expected[channel], 2) << c.what;
        // This point is 150 from the middle, and a corner of the turned square reaches only 100 *
        // 1.414 = 141.
        EXPECT_EQ(at(50, 200), kGround) << c.what;
    }
}

TEST_F(SoftwarePainter, NothingIsDrawnOutsideTheClipOrTheWindow) {
    const Drawing red = square(200);
    TextBlock words;
    words.set("가나다라마바사", false);
    struct Case {
        const char* what;
        std::function<void(Painter&)> draw;
        // False for the text, where that pixel need not be covered by a glyph.
        bool reaches_the_corner;  // of the window, when moved half out of it
    };
    const std::vector<Case> cases = {
        {"a box",
         [](Painter& p) {
             p.box({{-100, -100}, {700, 700}}, colors::kRed);
         },
         true},
        {"a picture",
         [&](Painter& p) {
             p.picture(red, {{-100, -100}, {700, 700}});
         },
         true},
        {"a picture scaled",
         [&](Painter& p) {
             // The square of 200 becomes 854 by 790, so it is stretched by different, uneven
             // factors across and down.
             p.picture(red, {{-123, -77}, {731, 713}});
         },
         true},
        {"a turned picture",
         [&](Painter& p) {
             // The turn is multiplied onto the transform already set, and that one is put back
             // afterwards. Starting from an empty transform would lose the move that the second
             // frame below makes.
             const Affine outer = p.transform;
             p.transform = outer * Affine::of({300, 300}, 20, Vec2(1));
             p.picture(red, {{-500, -500}, {500, 500}});
             p.transform = outer;
         },
         true},
        {"a text",
         [&](Painter& p) {
             p.text(words, {{-200, 100}, {800, 500}}, {.size = 200, .color = colors::kRed});
         },
         false},
    };
    for (const Case& c : cases) {
        frame([&](Painter& painter) {
            ground(painter);
            painter.set_clip({{150, 120}, {450, 480}});
            c.draw(painter);
        });
        // The clip takes in its left and top edge but not its right and bottom one: 150 to 449
        // across and 120 to 479 down. The four points lie just outside it, one on each side.
        EXPECT_EQ(at(149, 300), kGround) << c.what;
        EXPECT_EQ(at(450, 300), kGround) << c.what;
        EXPECT_EQ(at(300, 119), kGround) << c.what;
        EXPECT_EQ(at(300, 480), kGround) << c.what;
        // Half outside the window: what is cut off there does not come back on another row.
        frame([&](Painter& painter) {
            ground(painter);
            painter.transform = Affine::moved({450, 450});
            c.draw(painter);
        });
        // With rows packed closely, pixel 600 of row 598 is the same memory as pixel 0 of row 599,
        // so a run not cut at the right edge would show up here.
        EXPECT_EQ(at(0, 599), kGround) << c.what;
        EXPECT_EQ(at(599, 0), kGround) << c.what;
        EXPECT_EQ(at(300, 449), kGround) << c.what;
        if (c.reaches_the_corner) {
            EXPECT_EQ(at(599, 599), glm::ivec3(255, 0, 0)) << c.what;
        }
    }
}

// A picture turned or mirrored shows each part where the transform puts it, across the bands that are drawn apart.
TEST_F(SoftwarePainter, TurnedAndMirroredPicturesLieWhereTheTransformPutsThem) {
    const Drawing two = halves(200);
    const glm::ivec3 red{255, 0, 0}, blue{0, 0, 255};
    const Rect where{{-100, -100}, {100, 100}};
    // Quarter and half turns keep the edges straight along the pixels, while 30 and -135 degrees
    // make them cross rows at a slant. Each is tried plain and with x mirrored.
    for (const float degrees : {90.0f, 30.0f, -135.0f, 180.0f}) {
        for (const float mirror : {1.0f, -1.0f}) {
            const Affine transform = Affine::of({300, 300}, degrees, {mirror, 1});
            frame([&](Painter& painter) {
                ground(painter);
                painter.transform = transform;
                painter.picture(two, where);
            });
            // Takes a point of the picture through the same transform to the pixel it should land
            // on. At 180 degrees (-60, -60) comes out at about (360, 360), and mirrored as well at
            // about (240, 360).
            const auto seen = [&](Vec2 local) {
                const glm::ivec2 point = glm::floor(transform(local));
                return at(point.x, point.y);
            };
            // The four points inside keep at least 30 from the outer edges and 50 from the line
            // between the colours, and the two outside are 15 beyond the edge, so smoothing at the
            // borders cannot change the result.
            EXPECT_EQ(seen({-60, -60}), red) << degrees << " " << mirror;
            EXPECT_EQ(seen({-50, 70}), red) << degrees << " " << mirror;
            EXPECT_EQ(seen({60, -60}), blue) << degrees << " " << mirror;
            EXPECT_EQ(seen({50, 70}), blue) << degrees << " " << mirror;
            EXPECT_EQ(seen({-115, 0}), kGround) << degrees << " " << mirror;
            EXPECT_EQ(seen({0, 115}), kGround) << degrees << " " << mirror;
            EXPECT_EQ(at(300 + 150, 300), kGround) << "beyond even a corner";
        }
    }
}

}  // namespace
