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

// The interface's triangles for one frame, in drawing order, grouped into as few batches as
// the order allows.
class OverlayList {
public:
    void clear();
    // Adds triangles; their indices count from the first of the given vertices.
    void add(TextureHandle texture, const ClipRect& clip, const std::vector<OverlayVertex>& vertices,
             const std::vector<std::uint32_t>& indices, bool pixelUv = false);

    const std::vector<OverlayVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<OverlayBatch>& batches() const { return batches_; }
    bool empty() const { return indices_.empty(); }

private:
    std::vector<OverlayVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<OverlayBatch> batches_;
};

} // namespace rd
