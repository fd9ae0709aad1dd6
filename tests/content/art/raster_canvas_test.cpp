// The rasteriser: shapes cover the right area with soft edges, paints and blending are right.
#include "content/art/raster_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using Content::RasterCanvas;
using Content::Paint;
using Content::Shape;

float Alpha(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    return static_cast<float>(rgba[4 * (static_cast<size_t>(y) * width + x) + 3]) / 255.0f;
}

// Adds up alpha as a share of a pixel, so an edge pixel covered by half counts 0.5. The sum is the
// area in pixels only if the shape was filled with an opaque paint.
double CoveredArea(const RasterCanvas& canvas) {
    const std::vector<uint8_t> rgba = canvas.ToRgba8();
    double area = 0.0;
    for (size_t i = 3; i < rgba.size(); i += 4) {
        area += rgba[i] / 255.0;
    }
    return area;
}

TEST(RasterCanvas, ShapesCoverTheirExactAreaWithAntiAliasedEdges) {
    struct Case {
        const char* name;
        Shape shape;
        double area;
    };
    // The areas follow from geometry. Rounding a corner of radius 6 takes (4 - pi) * 36 off the
    // rectangle for all four corners together. The stroke is 40 long and 8 wide, and its two round
    // ends make one circle of radius 4. The half ring is pi * 20 long and 6 wide, with ends that
    // make a circle of radius 3.
    const Case cases[] = {
        {"circle", Shape::Circle({32, 32}, 20), std::numbers::pi * 400.0},
        {"rounded rect", Shape::RoundedRect({8, 8}, {56, 40}, 6),
         48.0 * 32.0 - (4.0 - std::numbers::pi) * 36.0},
        // An L: concave, so the inside test must count crossings rather than assume convexity.
        {"concave polygon", Shape::Polygon({{8, 8}, {40, 8}, {40, 24}, {24, 24}, {24, 56}, {8, 56}}),
         32.0 * 16.0 + 16.0 * 32.0},
        {"ring by subtraction", Shape::Circle({32, 32}, 24).Subtract(Shape::Circle({32, 32}, 12)),
         std::numbers::pi * (576.0 - 144.0)},
        {"stroke", Shape::Stroke({{12, 32}, {52, 32}}, 8), 40.0 * 8.0 + std::numbers::pi * 16.0},
        {"arc half ring", Shape::Arc({32, 32}, 20, 6, 180, 360),
         std::numbers::pi * 20.0 * 6.0 + std::numbers::pi * 9.0},
    };
    for (const Case& c : cases) {
        RasterCanvas canvas(64, 64);
        canvas.Fill(c.shape, Engine::Color(1, 0, 0, 1));
        // One percent leaves room for the rounding of coverage at the edges, but not for a missing
        // cap or corner.
        EXPECT_NEAR(CoveredArea(canvas), c.area, c.area * 0.01) << c.name;
    }
}

TEST(RasterCanvas, CircleIsOpaqueInsideClearOutsideAndSoftOnTheEdge) {
    RasterCanvas canvas(64, 64);
    canvas.Fill(Shape::Circle({32, 32}, 20), Engine::Color(0, 0, 1, 1));
    const std::vector<uint8_t> rgba = canvas.ToRgba8();
    EXPECT_EQ(Alpha(rgba, 64, 32, 32), 1.0f);
    EXPECT_EQ(Alpha(rgba, 64, 1, 1), 0.0f);
    int partial = 0;
    // This row runs through the centre, where the outline is nearly vertical, so each crossing
    // blends a single pixel. A hard edge would give none and a smeared one more than two.
    for (int x = 0; x < 64; ++x) {
        const float a = Alpha(rgba, 64, x, 32);
        partial += a > 0.0f && a < 1.0f ? 1 : 0;
    }
    EXPECT_EQ(partial, 2) << "one blended pixel where the row crosses each edge";
}

TEST(RasterCanvas, DesignUnitsScaleToPixels) {
    // The same 100-unit drawing on a canvas of half the pixels covers a quarter of the area.
    RasterCanvas large(100, 100, 1.0f);
    RasterCanvas small(50, 50, 0.5f);
    for (RasterCanvas* canvas : {&large, &small}) {
        canvas->Fill(Shape::Circle({50, 50}, 40), Engine::Color(1, 1, 1, 1));
    }
    // The radius of 40 units becomes 20 pixels on the small canvas, about 1257 pixels of area
    // against 5027. The tolerance is taken from the large area, so it allows about 4 percent of
    // the small one.
    EXPECT_NEAR(CoveredArea(small), CoveredArea(large) / 4.0, CoveredArea(large) * 0.01);
}

TEST(RasterCanvas, PaintsOverWithStraightAlphaResult) {
    RasterCanvas canvas(4, 4);
    const Shape all = Shape::Rect({0, 0}, {4, 4});
    canvas.Fill(all, Engine::Color(1, 0, 0, 1));
    canvas.Fill(all, Engine::Color(0, 0, 1, 0.5f));
    std::vector<uint8_t> rgba = canvas.ToRgba8();
    // Blue at half opacity over opaque red leaves half of each: 127.5, rounded to 128. The alpha
    // stays full because the ground was opaque.
    EXPECT_EQ(rgba[0], 128);
    EXPECT_EQ(rgba[1], 0);
    EXPECT_EQ(rgba[2], 128);
    EXPECT_EQ(rgba[3], 255);

    // Half-transparent alone stays its own colour at half opacity: stored unpremultiplied.
    RasterCanvas glass(4, 4);
    glass.Fill(all, Engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
    rgba = glass.ToRgba8();
    // 0.2 * 255 is 51. Multiplied by the opacity it would be about 26, so this tells the two ways
    // of storing colour apart.
    EXPECT_EQ(rgba[0], 51);
    EXPECT_EQ(rgba[1], 102);
    EXPECT_EQ(rgba[2], 153);
    EXPECT_EQ(rgba[3], 128);
}

TEST(RasterCanvas, GradientsRunBetweenTheirStops) {
    const Paint linear = Paint::Linear({0, 0}, Engine::Color(0, 0, 0, 1), {10, 0}, Engine::Color(1, 1, 1, 1));
    // The gradient runs along x only, so y has no influence. Points before the first stop or
    // beyond the last take the colour of that stop.
    EXPECT_FLOAT_EQ(linear.At({-5, 3}).r, 0.0f);
    EXPECT_FLOAT_EQ(linear.At({5, 3}).r, 0.5f);
    EXPECT_FLOAT_EQ(linear.At({20, 3}).r, 1.0f);
    const Paint radial = Paint::Radial({0, 0}, 10,
                                       {{0.0f, Engine::Color(1, 0, 0, 1)},
                                        {0.5f, Engine::Color(0, 1, 0, 1)},
                                        {1.0f, Engine::Color(0, 0, 1, 1)}});
    EXPECT_FLOAT_EQ(radial.At({0, 5}).g, 1.0f);
    // 7.5 of a radius of 10 is 0.75, halfway between the stops at 0.5 and 1.0, so green and blue
    // mix in equal parts.
    EXPECT_FLOAT_EQ(radial.At({0, 7.5f}).b, 0.5f);
    EXPECT_FLOAT_EQ(radial.At({30, 0}).b, 1.0f);
}

TEST(RasterCanvas, SoftEdgesSpreadWithoutChangingTheArea) {
    RasterCanvas crisp(64, 64);
    RasterCanvas blurred(64, 64);
    crisp.Fill(Shape::Circle({32, 32}, 16), Engine::Color(0, 0, 0, 1));
    blurred.Fill(Shape::Circle({32, 32}, 16), Engine::Color(0, 0, 0, 1), 8.0f);
    // Blurring moves coverage from inside the edge to outside it, so the sum stays nearly the
    // same. The 3 percent covers the slight gain on a curved outline.
    EXPECT_NEAR(CoveredArea(blurred), CoveredArea(crisp), CoveredArea(crisp) * 0.03);
    // Row 13 lies 19 above the centre row, past the radius of 16, so only the blurred circle can
    // reach it.
    EXPECT_GT(Alpha(blurred.ToRgba8(), 64, 32, 32 - 19), 0.0f) << "the blur reaches past the edge";
    EXPECT_EQ(Alpha(crisp.ToRgba8(), 64, 32, 32 - 19), 0.0f);
}

}  // namespace
