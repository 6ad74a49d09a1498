#pragma once

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <string>
#include <string_view>
#include <vector>

namespace rd {

// One material's share of a model, named so that scene code can find it ("body", "lamps",
// "red_lamp") to swap its material or move it.
struct ModelPart {
    std::string name;
    Mesh mesh;
    Material material;
};

// A model made in code: a few meshes, one per material.
class Model {
public:
    std::vector<ModelPart> parts;

    Bounds bounds() const;
    std::size_t triangleCount() const;
    // The part of that name, or null.
    const ModelPart* part(std::string_view name) const;
    ModelPart* part(std::string_view name);
};

} // namespace rd
