#pragma once

#include <cstdint>

namespace rd {

// What one frame cost: every draw call issued (sky, meshes and overlay) and the triangles
// they drew, with the scene part on its own and the items that culling left out.
struct FrameStats {
    std::uint32_t drawCalls = 0;
    std::uint64_t triangles = 0;
    std::uint32_t meshDrawCalls = 0;
    std::uint64_t meshTriangles = 0;
    std::uint32_t culledItems = 0;
    std::uint32_t overlayDrawCalls = 0;
    std::uint32_t cameras = 0;
};

} // namespace rd
