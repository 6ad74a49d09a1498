#include "platform/render/StaticBatch.h"

#include "platform/core/Format.h"
#include "platform/render/Renderer.h"

#include <cmath>

namespace rd {

namespace {

// Appends a placed copy of a mesh with its vertex colours multiplied by a colour.
void appendTinted(Mesh& into, const Mesh& mesh, const Mat4& transform, Color color) {
    const std::size_t first = into.vertices.size();
    into.append(mesh, transform);
    for (std::size_t i = first; i < into.vertices.size(); ++i) {
        Color& c = into.vertices[i].color;
        c = {c.r * color.r, c.g * color.g, c.b * color.b, c.a};
    }
}

} // namespace

StaticBatch::StaticBatch(float cellSize) : cellSize_(cellSize > 0 ? cellSize : 0) {}

std::size_t StaticBatch::materialIndex(const Material& material) {
    for (std::size_t i = 0; i < materials_.size(); ++i)
        if (materials_[i] == material) return i;
    materials_.push_back(material);
    return materials_.size() - 1;
}

void StaticBatch::add(const Mesh& mesh, const Material& material, const Mat4& transform) {
    add(mesh, mesh, material, transform);
}

void StaticBatch::add(const Mesh& mesh, const Mesh& distant, const Material& material,
                      const Mat4& transform) {
    if (mesh.empty()) return;
    // The material's colour goes into the vertex colours (the shader multiplies the two alike),
    // so that pieces of every colour share a material and a cell draws in one call. Its opacity
    // stays with the material, which tells whether it is blended.
    const Color colour = material.color;
    const std::size_t materialKey = materialIndex({{1, 1, 1, colour.a}, material.texture, material.lit});
    const Bounds placed = mesh.bounds().transformed(transform);
    const Vec3 size = placed.size();
    if (cellSize_ > 0 && std::max(size.x, size.z) > cellSize_) {
        Mesh tinted;
        appendTinted(tinted, mesh, Mat4(1.0f), colour);
        addAcrossCells(tinted, materialKey, transform);
        return;
    }
    const std::size_t part = partIndex(cellOf(placed.center()), materialKey);
    appendTinted(parts_[part].mesh, mesh, transform, colour);
    appendTinted(distant_[part], distant, transform, colour);
}

StaticBatch::Key StaticBatch::cellOf(Vec3 point) const {
    if (cellSize_ <= 0) return {};
    return {int(std::floor(point.x / cellSize_)), int(std::floor(point.z / cellSize_)), 0};
}

std::size_t StaticBatch::partIndex(Key key, std::size_t material) {
    key.material = material;
    auto [found, fresh] = partOf_.try_emplace(key, parts_.size());
    if (fresh) {
        parts_.push_back(
            {format("batch {} {},{}", key.material, key.cellX, key.cellZ), {}, materials_[material]});
        distant_.emplace_back();
    }
    return found->second;
}

// A mesh larger than a cell (a stretch of ground) is cut along the cells: each triangle goes
// to the cell of its centre, so that the pieces out of view are culled like any other cell.
void StaticBatch::addAcrossCells(const Mesh& mesh, std::size_t material, const Mat4& transform) {
    Mesh placed;
    placed.append(mesh, transform);
    for (std::size_t i = 0; i + 2 < placed.indices.size(); i += 3) {
        const Vertex& a = placed.vertices[placed.indices[i]];
        const Vertex& b = placed.vertices[placed.indices[i + 1]];
        const Vertex& c = placed.vertices[placed.indices[i + 2]];
        const std::size_t part = partIndex(cellOf((a.position + b.position + c.position) / 3.0f), material);
        for (Mesh* cell : {&parts_[part].mesh, &distant_[part]}) {
            const std::uint32_t first = cell->addVertex(a);
            cell->addVertex(b);
            cell->addVertex(c);
            cell->addIndices(first, first + 1, first + 2);
        }
    }
}

void StaticBatch::add(const Model& model, const Mat4& transform) {
    for (const auto& part : model.parts)
        add(part.mesh, part.material, transform);
}

void StaticBatch::clear() {
    materials_.clear();
    partOf_.clear();
    parts_.clear();
    distant_.clear();
}

std::size_t StaticBatch::triangleCount() const {
    std::size_t n = 0;
    for (const auto& p : parts_)
        n += p.mesh.triangleCount();
    return n;
}

std::vector<DrawItem> StaticBatch::upload(Renderer& renderer) const {
    std::vector<DrawItem> items;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const ModelPart& part = parts_[i];
        MeshHandle mesh = renderer.createMesh(part.mesh);
        if (!mesh) continue;
        DrawItem item{mesh, part.material, Mat4(1.0f)};
        const Mesh& distant = distant_[i];
        if (!distant.empty() && distant.triangleCount() < part.mesh.triangleCount()) {
            item.distantMesh = renderer.createMesh(distant);
            item.distantFrom = kDistantDetailFrom;
        }
        items.push_back(item);
    }
    return items;
}

} // namespace rd
