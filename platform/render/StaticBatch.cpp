#include "platform/render/StaticBatch.h"

#include "platform/core/Format.h"
#include "platform/render/Renderer.h"

#include <cmath>

namespace rd {

StaticBatch::StaticBatch(float cellSize) : cellSize_(cellSize > 0 ? cellSize : 0) {}

std::size_t StaticBatch::materialIndex(const Material& material) {
    for (std::size_t i = 0; i < materials_.size(); ++i)
        if (materials_[i] == material) return i;
    materials_.push_back(material);
    return materials_.size() - 1;
}

void StaticBatch::add(const Mesh& mesh, const Material& material, const Mat4& transform) {
    if (mesh.empty()) return;
    Key key{0, 0, materialIndex(material)};
    if (cellSize_ > 0) {
        Vec3 centre = mesh.bounds().transformed(transform).center();
        key.cellX = int(std::floor(centre.x / cellSize_));
        key.cellZ = int(std::floor(centre.z / cellSize_));
    }
    auto [found, fresh] = partOf_.try_emplace(key, parts_.size());
    if (fresh) parts_.push_back({format("batch {} {},{}", key.material, key.cellX, key.cellZ), {}, material});
    parts_[found->second].mesh.append(mesh, transform);
}

void StaticBatch::add(const Model& model, const Mat4& transform) {
    for (const auto& part : model.parts)
        add(part.mesh, part.material, transform);
}

void StaticBatch::clear() {
    materials_.clear();
    partOf_.clear();
    parts_.clear();
}

std::size_t StaticBatch::triangleCount() const {
    std::size_t n = 0;
    for (const auto& p : parts_)
        n += p.mesh.triangleCount();
    return n;
}

std::vector<DrawItem> StaticBatch::upload(Renderer& renderer) const {
    std::vector<DrawItem> items;
    for (const auto& part : parts_)
        if (MeshHandle mesh = renderer.createMesh(part.mesh))
            items.push_back({mesh, part.material, Mat4(1.0f)});
    return items;
}

} // namespace rd
