/*
 * Answers questions about a model by walking its parts: bounds that enclose all their meshes, the
 * sum of their triangles, and a search by name in which the first match wins.
 */
#include "platform/render/Model.h"

namespace rd {

Bounds Model::bounds() const {
    Bounds out;
    for (const auto& p : parts)
        out.add(p.mesh.bounds());
    return out;
}

std::size_t Model::triangleCount() const {
    std::size_t n = 0;
    for (const auto& p : parts)
        n += p.mesh.triangleCount();
    return n;
}

const ModelPart* Model::part(std::string_view name) const {
    for (const auto& p : parts)
        if (p.name == name) return &p;
    return nullptr;
}

ModelPart* Model::part(std::string_view name) {
    for (auto& p : parts)
        if (p.name == name) return &p;
    return nullptr;
}

} // namespace rd
