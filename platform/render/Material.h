#pragma once

#include "platform/core/Math.h"
#include "platform/render/RenderHandles.h"

namespace rd {

// How a surface looks: a colour multiplied with the vertex colours and, when set, a texture.
// Lit surfaces take the sun, the ambient light and fog; unlit ones show their colour as it is
// (lamps, sky props) but still fade into the fog. A colour with opacity below 1 is blended and
// drawn after the solid surfaces.
struct Material {
    Color color{1, 1, 1, 1};
    TextureHandle texture{};
    bool lit = true;

    bool transparent() const { return color.a < 0.999f; }
    bool operator==(const Material&) const = default;

    static Material litColor(Color c) { return {c, {}, true}; }
    static Material unlitColor(Color c) { return {c, {}, false}; }
};

} // namespace rd
