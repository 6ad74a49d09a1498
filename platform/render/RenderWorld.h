#pragma once

#include "platform/core/Math.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/RenderHandles.h"

#include <vector>

namespace rd {

// One mesh to draw with a material at a place in the world. Decoration (trees, rocks and
// buildings planted along the line) is left out beyond the quality's scenery distance. An item
// with a distant mesh draws that one instead once it is farther than `distantFrom` metres (its
// bounds are the near mesh's).
struct DrawItem {
    MeshHandle mesh{};
    Material material{};
    Mat4 transform{1.0f};
    bool decoration = false;
    MeshHandle distantMesh{};
    float distantFrom = 0;
};

// Everything the cameras of a frame look at: the items and the light they are seen in.
struct RenderWorld {
    std::vector<DrawItem> items;
    Lighting lighting{};
};

} // namespace rd
