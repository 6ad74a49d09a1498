#pragma once

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rd {

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Color color{};
    Vec2 uv{0};
};

// Triangles on the CPU side: positions, normals, vertex colours and texture coordinates.
// Triangles wind so that the cross product of their first two edges points outwards.
class Mesh {
public:
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }
    Bounds bounds() const;

    // A flat-shaded triangle (its own three vertices, all with the face normal).
    void addTriangle(Vec3 a, Vec3 b, Vec3 c, Color color);
    // A flat quad a-b-c-d, given in the winding order of its triangles.
    void addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color);
    // Adds a vertex and returns its index, for smooth surfaces that share vertices.
    std::uint32_t addVertex(const Vertex& vertex);
    void addIndices(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    // Appends another mesh moved by a transform; normals follow the rotation and scale.
    void append(const Mesh& other, const Mat4& transform = Mat4(1.0f));
    // Multiplies every vertex colour by a tint.
    void tint(Color color);
    // The first problem that would make the mesh unusable (an index past the vertices, a count
    // that is not a whole number of triangles, a position that is not finite), or empty.
    std::string problem() const;
};

} // namespace rd
