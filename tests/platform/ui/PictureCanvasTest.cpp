/*
 * Draws shapes on small canvases and reads single pixels back to check coverage, blending,
 * scaling, paints, blur and sizes that cannot be drawn. A canvas takes its width and height in
 * pixels and then its width in design units, in which the shapes are given. Most tests pick sizes
 * at which one unit is one pixel, so the expected values can be worked out by hand.
 */
#include "platform/ui/PictureCanvas.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using rd::Color;
using rd::PictureCanvas;
using rd::PicturePaint;
using rd::PictureShape;

namespace {

// Compares each channel on its own, so a failure names the one that is off.
void expectNear(Color actual, Color expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

} // namespace

TEST(PictureCanvas, AnEdgeOnAPixelBoundaryIsSharpAndOneThroughAPixelIsHalfCovered) {
    PictureCanvas canvas(8, 4, 8); // one design unit a pixel
    // Reaches past the picture on three sides, so that only its right edge at x = 4 can be seen.
    canvas.fill(PictureShape::box({-1, -1}, {4, 5}), Color{1, 0, 0, 1});
    // Pixel 5 spans x from 5 to 6, so an edge at 5.5 covers half of it.
    canvas.fill(PictureShape::box({5.5f, -1}, {9, 5}), Color{0, 0, 1, 1});
    const rd::Image picture = canvas.image();
    expectNear(picture.pixel(3, 1), {1, 0, 0, 1});
    expectNear(picture.pixel(4, 1), {0, 0, 0, 0});
    EXPECT_NEAR(picture.pixel(5, 1).a, 0.5f, 0.01f);
    expectNear(picture.pixel(6, 1), {0, 0, 1, 1});
}

TEST(PictureCanvas, LaterShapesPaintOverEarlierOnesByTheirOpacity) {
    PictureCanvas canvas(4, 4, 4);
    const PictureShape all = PictureShape::box({-1, -1}, {5, 5});
    canvas.fill(all, Color{1, 0, 0, 1});
    // A quarter of blue over solid red leaves 0.75 red and 0.25 blue, still fully opaque.
    canvas.fill(all, Color{0, 0, 1, 0.25f});
    expectNear(canvas.image().pixel(2, 2), {0.75f, 0, 0.25f, 1});

    PictureCanvas veil(4, 4, 4);
    veil.fill(all, Color{1, 1, 1, 0.5f});
    // The second layer covers half of what still shows through: 0.5 + 0.5 * 0.5 = 0.75. The colour
    // stays pure white and is not darkened by its alpha.
    veil.fill(all, Color{1, 1, 1, 0.5f});
    expectNear(veil.image().pixel(2, 2), {1, 1, 1, 0.75f});
}

TEST(PictureCanvas, OneDrawingGivesTheSamePictureAtAnySize) {
    auto draw = [](PictureCanvas& c) {
        c.fill(PictureShape::circle({50, 50}, 30),
               PicturePaint::vertical(20, 80, {1, 0.8f, 0, 1}, {1, 0.3f, 0, 1}));
        c.stroke(PictureShape::circle({50, 50}, 30), 4, Color{0, 0, 0.2f, 1});
    };
    // Both are 100 units across, so a unit is 0.64 of a pixel on one and 2.56 pixels on the other.
    PictureCanvas small(64, 64, 100), large(256, 256, 100);
    draw(small);
    draw(large);
    // One small pixel matches a block of 4 by 4 large ones, and x * 4 + 2 lands next to the middle
    // of that block. The wider tolerance allows for edges that are smoothed over pixels of
    // different size.
    const rd::Image a = small.image(), b = large.image();
    for (const auto& [x, y] : {std::pair{32, 32}, {32, 20}, {10, 32}, {32, 50}, {2, 2}})
        expectNear(a.pixel(x, y), b.pixel(x * 4 + 2, y * 4 + 2), 0.06f);
}

TEST(PictureCanvas, PaintsBlendAlongTheirLineAndOutFromTheirCentre) {
    const PicturePaint down = PicturePaint::vertical(0, 10, {0, 0, 0, 1}, {1, 1, 1, 1});
    // Points before the start and past the end take the end colours; the blend does not run on
    // beyond them.
    expectNear(down.at({3, -5}), {0, 0, 0, 1});
    expectNear(down.at({3, 5}), {0.5f, 0.5f, 0.5f, 1});
    expectNear(down.at({3, 50}), {1, 1, 1, 1});
    const PicturePaint glow = PicturePaint::radial({0, 0}, 10, {1, 1, 0, 1}, {1, 1, 0, 0});
    expectNear(glow.at({0, 5}), {1, 1, 0, 0.5f});
    // Fading multiplies the alpha, so the solid centre drops from 1 to 0.5 and keeps its colour.
    expectNear(glow.faded(0.5f).at({0, 0}), {1, 1, 0, 0.5f});
}

TEST(PictureCanvas, ABlurFadesOutsideTheShapeAndIsFullWellInside) {
    PictureCanvas canvas(40, 40, 40);
    canvas.blur(PictureShape::circle({20, 20}, 10), 3, Color{0, 0, 0, 1});
    const rd::Image picture = canvas.image();
    EXPECT_NEAR(picture.pixel(20, 20).a, 1, 0.01f);
    // The middle of this pixel is about 10.5 from the centre, just past the radius of 10, hence
    // the wide tolerance. Pixel (20, 5) is about 14.5 away, beyond 10 + 3, and must be exactly 0.
    EXPECT_NEAR(picture.pixel(20, 9).a, 0.5f, 0.2f) << "half on the edge";
    EXPECT_EQ(picture.pixel(20, 5).a, 0) << "nothing beyond the softness";
}

TEST(PictureCanvas, ASizeNoPictureCanHaveLeavesItEmptyWithAMessage) {
    QuietLog quiet;
    rd::Log::clearHistory();
    // Zero, negative and one pixel over the limit. Drawing on such a canvas must do no harm and
    // leave the picture empty.
    for (const auto& [w, h] : {std::pair{0, 10}, {-5, 10}, {10, rd::Image::kMostPixelsAcross + 1}}) {
        PictureCanvas canvas(w, h, 100);
        canvas.fill(PictureShape::circle({50, 50}, 40), Color{1, 1, 1, 1});
        EXPECT_TRUE(canvas.image().empty());
    }
    PictureCanvas noUnits(8, 8, 0);
    noUnits.fill(PictureShape::box({0, 0}, {4, 8}), Color{1, 1, 1, 1});
    EXPECT_EQ(noUnits.image().pixel(2, 2).a, 1) << "without units of its own a drawing is in pixels";
    EXPECT_EQ(rd::Log::countContaining("PictureCanvas: a drawing of 0x10 pixels cannot be made"), 1u);
    // One message for each of the three bad sizes; the canvas without units adds none.
    EXPECT_EQ(rd::Log::countContaining("cannot be made"), 3u);
}
