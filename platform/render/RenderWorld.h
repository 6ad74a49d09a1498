#pragma once

#include "platform/core/Math.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/RenderHandles.h"

#include <vector>

namespace rd {

// One mesh to draw with a material at a place in the world.
struct DrawItem {
    MeshHandle mesh{};
    Material material{};
    Mat4 transform{1.0f};
};

// Everything the cameras of a frame look at: the items and the light they are seen in.
struct RenderWorld {
    std::vector<DrawItem> items;
    Lighting lighting{};
};

} // namespace rd
