/*
 * Paints text and shapes through the overlay painter, draws them in a small offscreen window and
 * judges the result by reading pixels back. Each picture goes through the same steps: begin,
 * painting calls, then a draw helper that finishes the list and renders one frame. Most checks
 * count bright pixels inside rectangles, on a black background with y growing downwards. Tests
 * that need a font skip when it is not installed, and the fixture does nothing more when no
 * renderer could be made.
 */
#include "platform/render/OverlayPainter.h"

#include "OffscreenRendering.h"

namespace {

using rd::Color;
using rd::ImageFill;
using rd::Rect;
using rd::TextStyle;

class OverlayPainter : public OffscreenRendering {
protected:
    void SetUp() override {
        OffscreenRendering::SetUp();
        // A skip or failure in the base set-up returns only from that function, so control still
        // arrives here without a renderer to build the fonts on.
        if (!renderer) return;
        fonts = std::make_unique<rd::FontLibrary>(*renderer);
        painter = std::make_unique<rd::OverlayPainter>(*fonts);
        painter->begin();
    }
    void TearDown() override {
        // The painter refers to the fonts and the fonts to the renderer, so they go in the reverse
        // of the order they were made in.
        painter.reset();
        fonts.reset();
        OffscreenRendering::TearDown();
    }

    // Finishing ends the painter's list, so a test that draws more than once calls begin again
    // before painting. The frame's statistics stay in the fixture for checks after the draw.
    rd::Image draw() {
        renderer->beginFrame(kWidth, kHeight);
        renderer->drawOverlay(painter->finish());
        stats = renderer->endFrame();
        return *renderer->readPixels();
    }

    static int litCount(const rd::Image& image, Rect r) {
        int lit = 0;
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x = int(r.x); x < int(r.x + r.width); ++x) {
                Color c = image.pixel(x, y);
                // White adds up to 3 and black to 0, so a pixel counts once it is more than half
                // white. Pure red adds up to only 1 and would not count, which is why coloured
                // pictures are checked by single pixels.
                if (c.r + c.g + c.b > 1.5f) ++lit;
            }
        return lit;
    }

    // The share of pixels inside a rectangle that are brighter than the black background.
    static float litShare(const rd::Image& image, Rect r) {
        int lit = 0, all = 0;
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x = int(r.x); x < int(r.x + r.width); ++x, ++all) {
                Color c = image.pixel(x, y);
                if (c.r + c.g + c.b > 1.5f) ++lit;
            }
        // A rectangle that covers no pixels gives 0 instead of dividing by zero.
        return all ? float(lit) / float(all) : 0;
    }

    std::unique_ptr<rd::FontLibrary> fonts;
    std::unique_ptr<rd::OverlayPainter> painter;
    rd::FrameStats stats;
};

TEST_F(OverlayPainter, LabelTextAppearsInsideItsRectangleOnly) {
    if (!rd::FontLibrary::findFont(rd::FontStyle::Regular)) GTEST_SKIP() << "DejaVu Sans is not installed";
    TextStyle style;
    style.pixelSize = 20;
    painter->text("Speed 88", {10, 10, 100, 30}, style);
    auto frame = draw();
    // Letters are thin, so a twentieth of the rectangle is already enough to show that text was
    // drawn.
    EXPECT_GT(litShare(frame, {10, 10, 100, 30}), 0.05f);
    EXPECT_EQ(litShare(frame, {0, 50, float(kWidth), 70}), 0.0f);
    // All the letters come from one atlas texture, so the whole label fits in a single draw call.
    EXPECT_EQ(stats.overlayDrawCalls, 1u);
}

TEST_F(OverlayPainter, AlignmentPlacesTextInTheMatchingPartOfTheRectangle) {
    if (!rd::FontLibrary::findFont(rd::FontStyle::Bold)) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    struct Case {
        TextStyle::Align align;
        TextStyle::VerticalAlign vertical;
        Rect inked; // the third of the frame, across and down, that the word falls into
    };
    // The frame is 160 x 120, so each third is about 53.3 wide and 40 high.
    const float w = kWidth / 3.0f, h = kHeight / 3.0f;
    for (Case c : {Case{TextStyle::Align::Left, TextStyle::VerticalAlign::Top, {0, 0, w, h}},
                   Case{TextStyle::Align::Center, TextStyle::VerticalAlign::Middle, {w, h, w, h}},
                   Case{TextStyle::Align::Right, TextStyle::VerticalAlign::Bottom, {2 * w, 2 * h, w, h}}}) {
        painter->begin();
        TextStyle style;
        style.pixelSize = 18;
        style.font = rd::FontStyle::Bold;
        style.align = c.align;
        style.verticalAlign = c.vertical;
        painter->text("GO", {0, 0, float(kWidth), float(kHeight)}, style);
        auto frame = draw();
        EXPECT_GT(litShare(frame, c.inked), 0.01f) << int(c.align);
        // Equal counts mean that no pixel is lit outside the expected third. The check before this
        // one rules out an empty frame, where both counts would be 0.
        EXPECT_EQ(litCount(frame, {0, 0, float(kWidth), float(kHeight)}), litCount(frame, c.inked))
            << int(c.align);
    }
}

TEST_F(OverlayPainter, MeasuredWidthGrowsWithTextAndSize) {
    if (!rd::FontLibrary::findFont(rd::FontStyle::Regular)) GTEST_SKIP() << "DejaVu Sans is not installed";
    float short20 = painter->measureText("Coins", 20);
    float long20 = painter->measureText("Coins collected", 20);
    float short40 = painter->measureText("Coins", 40);
    EXPECT_GT(short20, 20.0f);
    EXPECT_GT(long20, short20 * 2);
    // Doubling the pixel size need not double the width exactly, so 15 percent of the smaller
    // width is allowed.
    EXPECT_NEAR(short40, short20 * 2, short20 * 0.15f);
    EXPECT_EQ(painter->measureText("", 20), 0.0f);
    // Two lines measure as the wider one; accented letters decode from UTF-8 as one glyph each.
    EXPECT_FLOAT_EQ(painter->measureText("Coins\nCoins collected", 20), long20);
    EXPECT_NEAR(painter->measureText("Zürich", 20), painter->measureText("Zurich", 20), 2.0f);
    EXPECT_EQ(fonts->atlasCount(), 2u); // one atlas per pixel size, reused
}

TEST_F(OverlayPainter, WrappedTextBreaksBetweenWordsToFitTheWidth) {
    if (!rd::FontLibrary::findFont(rd::FontStyle::Regular)) GTEST_SKIP() << "DejaVu Sans is not installed";
    auto* atlas = fonts->atlas(rd::FontStyle::Regular, 16);
    ASSERT_NE(atlas, nullptr);
    // Wrapping works on decoded characters and on one atlas, because the width of a line depends
    // on the font and its size.
    auto lines = painter->wrapLines(U"reach the station before the clock runs out", 120, *atlas);
    ASSERT_GT(lines.size(), 2u);
    for (const auto& line : lines) {
        EXPECT_LE(atlas->measure(line), 120.0f);
        // No line may be blank, so a break must not leave an empty line behind it.
        EXPECT_FALSE(line.empty());
    }
    // A word wider than the box keeps a line of its own rather than being cut.
    auto single = painter->wrapLines(U"supercalifragilistic", 20, *atlas);
    EXPECT_EQ(single.size(), 1u);
}

// A text being typed is laid out whole: a word that will not fit on the line starts on the next
// one from its first letter, instead of starting on this line and jumping down later.
TEST_F(OverlayPainter, ATextShownInPartKeepsTheLayoutOfTheWholeText) {
    if (!rd::FontLibrary::findFont(rd::FontStyle::Regular)) GTEST_SKIP() << "DejaVu Sans is not installed";
    TextStyle style;
    style.pixelSize = 20;
    style.wrap = true;
    const float firstWords = painter->measureText("one two", 20, rd::FontStyle::Regular);
    // The width fits "one two th" with 2 pixels to spare, but not "one two three". A layout of the
    // visible letters alone would leave "th" on the first line, which is what this test rules out.
    const float width = painter->measureText("one two th", 20, rd::FontStyle::Regular) + 2;
    const Rect box{10, 10, width, 80};
    // Spaces count as characters: 3 + 1 + 3 + 1 + 2 = 10.
    style.visibleCharacters = 10; // "one two th"
    painter->text("one two three four", box, style);
    auto frame = draw();
    // This strip starts 6 pixels past the end of "one two", clear of its last letter, and covers
    // the place where "th" would otherwise stand.
    const Rect restOfFirstLine{10 + firstWords + 6, 10, width - firstWords - 6, 24};
    EXPECT_EQ(litCount(frame, restOfFirstLine), 0) << "\"th\" does not start on the first line";
    EXPECT_GT(litCount(frame, {10, 34, width, 24}), 0) << "it starts the second";
    // Starts where "thr" would end, so the rest of the word and the text after it must be dark.
    EXPECT_EQ(litCount(frame, {10 + painter->measureText("thr", 20, rd::FontStyle::Regular), 34, width, 24}),
              0)
        << "and only its first two letters show";
}

TEST_F(OverlayPainter, FillsCoverTheirAmountFromTheirOrigin) {
    struct Case {
        const char* name;
        ImageFill fill;
        float share;    // of the whole image
        Rect firstPart; // a strip that must be covered
        Rect emptyPart; // a strip that must stay empty
    };
    // The image spans 20 to 100 both ways with its centre at (60, 60). The strips stay at least 2
    // pixels away from its edges and from the fill boundaries, so soft edges do not disturb them.
    const Rect image{20, 20, 80, 80};
    using M = ImageFill::Method;
    using O = ImageFill::Origin;
    // Radial fills turn about the centre. From the bottom, three quarters clockwise pass the lower
    // left, upper left and upper right, leaving the lower right empty. A vertical fifth is 80 *
    // 0.2 = 16 pixels, so from the bottom it covers y from 84 to 100.
    const Case cases[] = {
        {"radial quarter from the top, clockwise",
         {M::Radial, O::Top, 0.25f, true},
         0.25f,
         {62, 22, 30, 30},
         {22, 62, 30, 30}},
        {"radial quarter from the top, anticlockwise",
         {M::Radial, O::Top, 0.25f, false},
         0.25f,
         {22, 22, 30, 30},
         {62, 22, 30, 30}},
        {"radial three quarters from the bottom",
         {M::Radial, O::Bottom, 0.75f, true},
         0.75f,
         {22, 22, 30, 30},
         {62, 62, 30, 30}},
        {"horizontal half from the left",
         {M::Horizontal, O::Left, 0.5f, true},
         0.5f,
         {22, 22, 30, 76},
         {62, 22, 30, 76}},
        {"horizontal half from the right",
         {M::Horizontal, O::Right, 0.5f, true},
         0.5f,
         {62, 22, 30, 76},
         {22, 22, 30, 76}},
        {"vertical fifth from the bottom",
         {M::Vertical, O::Bottom, 0.2f, true},
         0.2f,
         {22, 86, 76, 12},
         {22, 22, 76, 40}},
        {"vertical fifth from the top",
         {M::Vertical, O::Top, 0.2f, true},
         0.2f,
         {22, 22, 76, 12},
         {22, 50, 76, 40}},
    };
    for (const auto& c : cases) {
        painter->begin();
        // The empty texture gives a plain white fill, so the bright share equals the filled share.
        painter->filledImage(image, {}, {1, 1, 1, 1}, c.fill);
        auto frame = draw();
        EXPECT_NEAR(litShare(frame, image), c.share, 0.03f) << c.name;
        EXPECT_GT(litShare(frame, c.firstPart), 0.97f) << c.name;
        EXPECT_LT(litShare(frame, c.emptyPart), 0.03f) << c.name;
    }
}

TEST_F(OverlayPainter, RoundedShapesLeaveTheirCornersEmpty) {
    painter->roundedRect({10, 10, 60, 40}, 15, {1, 1, 1, 1});
    painter->circle({120, 60}, 25, {1, 1, 1, 1});
    auto frame = draw();
    EXPECT_GT(litShare(frame, {20, 20, 40, 20}), 0.99f);
    // The corner's arc is centred on (25, 25). The patch's nearest point, (14, 14), is about 15.6
    // away, just outside the radius of 15.
    EXPECT_LT(litShare(frame, {10, 10, 4, 4}), 0.01f);
    EXPECT_NEAR(litShare(frame, {95, 35, 50, 50}), 3.14159f / 4, 0.04f); // circle in its square
}

TEST_F(OverlayPainter, OpacityClipAndRotationShapeWhatIsPainted) {
    painter->setOpacity(0.5f);
    painter->rect({0, 0, 40, 40}, {1, 1, 1, 1});
    // Opacity stays in force for later shapes, so it goes back to 1 before the clipped and turned
    // ones.
    painter->setOpacity(1);
    painter->pushClip({60, 0, 20, 40});
    painter->rect({50, 0, 40, 40}, {1, 1, 1, 1}); // only its middle 20 pixels show
    painter->popClip();
    painter->rect({110, 60, 40, 10}, {1, 1, 1, 1}, 90); // stands upright once turned
    auto frame = draw();
    // Half-opaque white over black adds up to about 1.5, right at the brightness limit, so this
    // reads the pixel itself instead of a share.
    EXPECT_NEAR(frame.pixel(20, 20).r, 0.5f, 0.03f);
    EXPECT_GT(litShare(frame, {61, 1, 18, 38}), 0.99f);
    EXPECT_LT(litShare(frame, {50, 0, 9, 40}) + litShare(frame, {81, 0, 9, 40}), 0.01f);
    // The bar turns about its centre, (130, 65), so its 40 x 10 pixels end up at x 125 to 135 and
    // y 45 to 85. The next check looks at its left end before the turn, which must now be empty.
    EXPECT_GT(litShare(frame, {127, 45, 6, 40}), 0.95f);
    EXPECT_LT(litShare(frame, {110, 60, 12, 10}), 0.01f);
}

TEST_F(OverlayPainter, TexturedImageShowsItsPictureAndTint) {
    rd::Image picture(2, 1);
    picture.setPixel(0, 0, {1, 0, 0, 1});
    picture.setPixel(1, 0, {0, 1, 0, 1});
    auto texture = renderer->createTexture(picture, rd::TextureFilter::Pixelated);
    painter->image({0, 0, 80, 40}, texture);
    painter->image({0, 60, 80, 40}, texture, {1, 1, 1, 0.5f});
    auto frame = draw();
    // Stretched to 80 pixels, each of the two picture pixels is 40 wide, so x = 20 and x = 60 are
    // their centres.
    EXPECT_LT(distance(frame.pixel(20, 20), {1, 0, 0, 1}), 0.02f);
    EXPECT_LT(distance(frame.pixel(60, 20), {0, 1, 0, 1}), 0.02f);
    // The tint's alpha of 0.5 mixes the red equally with the black background. The distance
    // ignores alpha, so only the colour is compared.
    EXPECT_LT(distance(frame.pixel(20, 80), {0.5f, 0, 0, 1}), 0.03f);
}

} // namespace
