#pragma once

#include "platform/render/Model.h"
#include "platform/render/RenderWorld.h"

#include <map>
#include <vector>

namespace rd {

class Renderer;

// Combines many meshes that never move, each with its own transform, into one mesh per
// kind of material (lit or not, its texture, whether it is see-through; the colours go into
// the vertices), so that they draw in one call each. With a cell size the combined meshes are
// also split into square cells of the ground plane, so that culling can still leave out the
// parts of a long level that the camera does not see.
//
// A mesh may come with its distant form (a model's, ModelDetail::Distant): each combined mesh
// then has a distant form too, made of the distant forms of its pieces (and of the pieces that
// have none), drawn instead of it from `kDistantDetailFrom` metres.
class StaticBatch {
public:
    explicit StaticBatch(float cellSize = 0);

    void add(const Mesh& mesh, const Material& material, const Mat4& transform);
    void add(const Mesh& mesh, const Mesh& distant, const Material& material, const Mat4& transform);
    void add(const Model& model, const Mat4& transform);
    void clear();

    const std::vector<ModelPart>& parts() const { return parts_; }
    std::size_t triangleCount() const;

    // Uploads every combined mesh; the items to draw them, already in world space.
    std::vector<DrawItem> upload(Renderer& renderer) const;

private:
    struct Key {
        int cellX = 0, cellZ = 0;
        std::size_t material = 0;
        auto operator<=>(const Key&) const = default;
    };
    std::size_t materialIndex(const Material& material);
    Key cellOf(Vec3 point) const;
    void addAcrossCells(const Mesh& mesh, std::size_t material, const Mat4& transform);
    std::size_t partIndex(Key key, std::size_t material);

    float cellSize_ = 0;
    std::vector<Material> materials_;
    std::map<Key, std::size_t> partOf_;
    std::vector<ModelPart> parts_;
    std::vector<Mesh> distant_; // beside each part, its distant form
};

} // namespace rd
