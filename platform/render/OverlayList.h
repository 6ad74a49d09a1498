#pragma once

#include "platform/core/Math.h"
#include "platform/render/RenderHandles.h"

#include <cstdint>
#include <vector>

namespace rd {

struct OverlayVertex {
    Vec2 position{0}; // pixels from the top-left corner of the frame
    Vec2 uv{0};
    Color color{};
};

// A clipping rectangle in pixels; width or height of zero or less clips nothing away.
struct ClipRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool active() const { return width > 0 && height > 0; }
    bool operator==(const ClipRect&) const = default;
};

// Triangles that share a texture and a clip, drawn in one call.
struct OverlayBatch {
    TextureHandle texture{}; // none draws the vertex colours alone
    ClipRect clip{};
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    // Texture coordinates in the texture's pixels rather than fractions of it: the glyph
    // atlases grow, and a glyph keeps its place in pixels when they do.
    bool pixelUv = false;
};

// The interface's triangles for one frame, grouped into as few batches as their order allows.
// An interface switches texture all the time (a panel's picture, its text, the next panel's
// picture): triangles join an earlier batch of their texture when nothing added after that
// batch overlaps them, since draws that touch different pixels may be drawn in either order.
// What overlaps keeps the order it was added in, so the frame looks the same.
class OverlayList {
public:
    void clear();
    // Adds triangles; their indices count from the first of the given vertices.
    void add(TextureHandle texture, const ClipRect& clip, const std::vector<OverlayVertex>& vertices,
             const std::vector<std::uint32_t>& indices, bool pixelUv = false);

    const std::vector<OverlayVertex>& vertices() const { return vertices_; }
    // The batches' indices one after the other, and the batches in drawing order.
    const std::vector<std::uint32_t>& indices() const;
    const std::vector<OverlayBatch>& batches() const;
    bool empty() const { return placed_.empty(); }

private:
    struct Bounds {
        float left = 0, top = 0, right = 0, bottom = 0;
        bool overlaps(const Bounds& o) const;
    };
    struct Pending {
        OverlayBatch batch; // its texture, clip and uv kind
        std::vector<std::uint32_t> indices;
    };
    struct Placed {
        Bounds bounds;
        std::size_t batch = 0;
    };
    // The first batch from `earliest` on that draws like `batch`; a new one at the end if none.
    std::size_t batchFrom(std::size_t earliest, const OverlayBatch& batch);
    void settle() const;

    std::vector<OverlayVertex> vertices_;
    std::vector<Pending> pending_;
    std::vector<Placed> placed_; // every add, in order, with the batch it joined
    mutable bool settled_ = true;
    mutable std::vector<std::uint32_t> indices_;
    mutable std::vector<OverlayBatch> batches_;
};

} // namespace rd
