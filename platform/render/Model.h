#pragma once

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <string>
#include <string_view>
#include <vector>

namespace rd {

// How much of its detail a model keeps: all of it, or what still shows from far off (a
// pixel there spans a quarter of a metre): round shapes with fewer sides, and no shapes of a
// pixel or two (bolts, rungs, ribs). Past `kDistantDetailFrom` metres a model draws its
// distant form.
enum class ModelDetail { Full, Distant };
constexpr float kDistantDetailFrom = 150;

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
