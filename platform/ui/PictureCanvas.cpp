/*
 * Rasterises shapes given by signed distance, negative inside, into a buffer of colours weighted
 * by opacity. fill and blur each turn distance into coverage and hand it to paint, which walks the
 * shape's bounds in blocks; paintBlock settles or splits these, and blend lays the colour over the
 * buffer. The offset in force at the time of a call moves both the shape and its paint. image
 * turns the buffer into ordinary colours.
 */
#include "platform/ui/PictureCanvas.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace rd {

namespace {

bool drawable(int width, int height) {
    return width > 0 && height > 0 && width <= Image::kMostPixelsAcross && height <= Image::kMostPixelsAcross;
}

} // namespace

PictureCanvas::PictureCanvas(int width, int height, float unitsAcross) {
    if (!drawable(width, height)) {
        Log::error(
            format("PictureCanvas: a drawing of {}x{} pixels cannot be made (each side must be 1 to {}); "
                   "the picture is left empty",
                   width, height, Image::kMostPixelsAcross));
        width = height = 0;
    }
    // Written as a negated test so that NaN fails it too; the fallback is one unit per pixel.
    if (!(unitsAcross > 0) || !std::isfinite(unitsAcross)) unitsAcross = float(std::max(width, 1));
    width_ = width;
    height_ = height;
    // Never zero, even for an empty canvas, because size() and the painting divide by it. 256
    // pixels across 64 units give 4.
    pixelsPerUnit_ = float(std::max(width_, 1)) / unitsAcross;
    pixels_.assign(std::size_t(width_) * std::size_t(height_), Vec4(0));
}

template <typename Coverage>
void PictureCanvas::paint(const PictureShape& shape, float grow, const PicturePaint& colour, Span span,
                          Coverage coverage) {
    const PictureShape::Bounds& bounds = shape.bounds();
    // One pixel more on each side takes in the smoothed edge.
    const Vec2 min = (bounds.min + offset_ - Vec2(grow)) * pixelsPerUnit_;
    const Vec2 max = (bounds.max + offset_ + Vec2(grow)) * pixelsPerUnit_;
    // Clamped to the canvas, so blend can index the buffer without a check of its own.
    const Block area{std::max(0, int(std::floor(min.x)) - 1), std::max(0, int(std::floor(min.y)) - 1),
                     std::min(width_, int(std::ceil(max.x)) + 1),
                     std::min(height_, int(std::ceil(max.y)) + 1)};
    for (int y = area.y0; y < area.y1; y += kBlock)
        for (int x = area.x0; x < area.x1; x += kBlock)
            paintBlock(shape, colour, span, coverage,
                       {x, y, std::min(x + kBlock, area.x1), std::min(y + kBlock, area.y1)});
}

template <typename Coverage>
void PictureCanvas::paintBlock(const PictureShape& shape, const PicturePaint& colour, Span span,
                               Coverage& coverage, Block b) {
    // Most of a shape's box lies well inside or well outside it: one distance at the middle of
    // a block settles the whole block, and a block that the edge may cross is split in four
    // until single pixels are left. The margin allows for distances that round a little.
    const int w = b.x1 - b.x0, h = b.y1 - b.y0;
    // Splitting a block one pixel wide or high yields empty quarters, which end here.
    if (w <= 0 || h <= 0) return;
    if (w > 1 || h > 1) {
        const Vec2 middle = Vec2(float(b.x0 + b.x1), float(b.y0 + b.y1)) * 0.5f / pixelsPerUnit_ - offset_;
        // Half the block's diagonal plus a quarter, in design units. This relies on the distance
        // changing no faster than the position does. For 16 by 16 pixels at one pixel per unit it
        // is about 14.1, so a fill skips the block from a distance of about 14.6 and paints it
        // whole from -14.6 down.
        const float reach = glm::length(Vec2(float(w), float(h))) * 0.5f * 1.25f / pixelsPerUnit_;
        const float d = shape.distance(middle);
        if (d - reach >= span.emptyFrom) return;
        if (d + reach > span.fullUpTo) {
            const int mx = b.x0 + (w + 1) / 2, my = b.y0 + (h + 1) / 2;
            paintBlock(shape, colour, span, coverage, {b.x0, b.y0, mx, my});
            paintBlock(shape, colour, span, coverage, {mx, b.y0, b.x1, my});
            paintBlock(shape, colour, span, coverage, {b.x0, my, mx, b.y1});
            paintBlock(shape, colour, span, coverage, {mx, my, b.x1, b.y1});
            return;
        }
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x)
                blend(x, y, colour, 1);
        return;
    }
    // A single pixel is judged by the distance at its centre.
    const Vec2 p = Vec2(float(b.x0) + 0.5f, float(b.y0) + 0.5f) / pixelsPerUnit_ - offset_;
    blend(b.x0, b.y0, colour, coverage(shape.distance(p)));
}

void PictureCanvas::blend(int x, int y, const PicturePaint& colour, float covered) {
    if (covered <= 0) return;
    const Color c = colour.at(Vec2(float(x) + 0.5f, float(y) + 0.5f) / pixelsPerUnit_ - offset_);
    const float a = std::clamp(c.a * covered, 0.0f, 1.0f);
    if (a <= 0) return;
    Vec4& out = pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
    // Source-over with weighted colours: half-opaque white over opaque black gives 0.5 in each
    // colour and an opacity of 1.
    out = Vec4(c.r * a, c.g * a, c.b * a, a) + out * (1.0f - a);
}

void PictureCanvas::fill(const PictureShape& shape, const PicturePaint& colour) {
    // The edge runs through the pixel where the distance is zero: half a pixel either side.
    const float half = 0.5f / pixelsPerUnit_;
    // At 4 pixels per unit a pixel centre 0.0625 units outside the edge gets a coverage of 0.5 -
    // 0.25 = 0.25.
    paint(shape, 0, colour, {-half, half},
          [this](float d) { return std::clamp(0.5f - d * pixelsPerUnit_, 0.0f, 1.0f); });
}

void PictureCanvas::stroke(const PictureShape& shape, float thickness, const PicturePaint& colour) {
    fill(shape.hollow(thickness), colour);
}

void PictureCanvas::blur(const PictureShape& shape, float softness, Color color) {
    // At least half a pixel, which also keeps the division by 2 * s from failing at zero softness.
    const float s = std::max(softness, 0.5f / pixelsPerUnit_);
    // The bounds grow by s because the silhouette reaches that far outside the shape.
    paint(shape, s, color, {-s, s}, [s](float d) {
        const float t = std::clamp((d + s) / (2 * s), 0.0f, 1.0f);
        // A smoothstep falling from 1 at -s through 0.5 on the edge to 0 at s.
        return 1.0f - t * t * (3.0f - 2.0f * t);
    });
}

Image PictureCanvas::image() const {
    Image picture(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Vec4 c = pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
            // Untouched pixels have no opacity to divide by and are skipped.
            if (c.w <= 0) continue;
            // Undoes the weighting: a stored red of 0.25 at opacity 0.5 becomes 0.5.
            picture.setPixel(x, y, {c.x / c.w, c.y / c.w, c.z / c.w, c.w});
        }
    return picture;
}

} // namespace rd
