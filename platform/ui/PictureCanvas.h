#pragma once

#include "platform/core/Math.h"
#include "platform/render/Image.h"
#include "platform/ui/PicturePaint.h"
#include "platform/ui/PictureShape.h"

#include <vector>

namespace rd {

// Paints shapes into a picture, each over what is already there, with edges smoothed over one
// pixel. A drawing is made in design units (`unitsAcross` of them span the picture's width, at
// the same scale downwards) so that the same drawing serves any picture size.
class PictureCanvas {
public:
    // A size that no picture can have leaves the canvas empty, with a message.
    PictureCanvas(int width, int height, float unitsAcross);

    int width() const { return width_; }
    int height() const { return height_; }
    // The picture's size in design units.
    Vec2 size() const { return Vec2(float(width_), float(height_)) / pixelsPerUnit_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    // Moves what is drawn after it (shapes and their paints) by `by` design units, so that a
    // finished part of a drawing can be placed elsewhere; {0, 0} puts things back.
    void setOffset(Vec2 by) { offset_ = by; }
    Vec2 offset() const { return offset_; }

    void fill(const PictureShape& shape, const PicturePaint& paint);
    // A band of the given thickness along the shape's edge.
    void stroke(const PictureShape& shape, float thickness, const PicturePaint& paint);
    // The shape's soft silhouette, `softness` design units wide on each side of its edge:
    // shadows under things and glows around them.
    void blur(const PictureShape& shape, float softness, Color color);

    // The picture, with its colours no longer weighted by their opacity.
    Image image() const;

private:
    // Distances at which a shape's coverage is whole (at or below) and nothing (at or above).
    struct Span {
        float fullUpTo, emptyFrom;
    };
    // A block of pixels, from (x0, y0) up to but not including (x1, y1).
    struct Block {
        int x0, y0, x1, y1;
    };
    static constexpr int kBlock = 16;

    template <typename Coverage>
    void paint(const PictureShape& shape, float grow, const PicturePaint& paint, Span span,
               Coverage coverage);
    template <typename Coverage>
    void paintBlock(const PictureShape& shape, const PicturePaint& paint, Span span, Coverage& coverage,
                    Block b);
    void blend(int x, int y, const PicturePaint& paint, float covered);

    int width_ = 0;
    int height_ = 0;
    float pixelsPerUnit_ = 1;
    Vec2 offset_{0};
    std::vector<Vec4> pixels_; // colours already multiplied by their opacity
};

} // namespace rd
