/*
 * Builds triangle meshes as a vertex list plus an index list, three indices to a triangle.
 * addTriangle() and addQuad() bring their own vertices and work out a face normal, while
 * addVertex() and addIndices() leave normals and sharing to the caller. append() joins finished
 * parts into one mesh by shifting their indices. Indices are not checked as they are added;
 * problem() does that on the finished mesh.
 */
#include "platform/render/Mesh.h"

#include "platform/core/Format.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace rd {

Bounds Mesh::bounds() const {
    Bounds out;
    for (const auto& v : vertices)
        out.add(v.position);
    return out;
}

void Mesh::addTriangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
    Vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    // The corners (0,0,0), (0,0,1), (1,0,0) give the normal (0,1,0). A triangle without area has
    // no direction to divide out, so it gets an upward normal instead of one that is not a number.
    n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    auto base = std::uint32_t(vertices.size());
    vertices.push_back({a, n, color, {0, 0}});
    vertices.push_back({b, n, color, {1, 0}});
    vertices.push_back({c, n, color, {1, 1}});
    addIndices(base, base + 1, base + 2);
}

void Mesh::addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    Vec3 n = glm::cross(b - a, c - a);
    // When a, b and c lie on one line, as when two of them coincide, the other triangle supplies
    // the normal.
    if (glm::length(n) < 1e-12f) n = glm::cross(c - a, d - a);
    float len = glm::length(n);
    n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    auto base = std::uint32_t(vertices.size());
    vertices.push_back({a, n, color, {0, 0}});
    vertices.push_back({b, n, color, {1, 0}});
    vertices.push_back({c, n, color, {1, 1}});
    vertices.push_back({d, n, color, {0, 1}});
    addIndices(base, base + 1, base + 2);
    addIndices(base, base + 2, base + 3);
}

std::uint32_t Mesh::addVertex(const Vertex& vertex) {
    vertices.push_back(vertex);
    return std::uint32_t(vertices.size() - 1);
}

void Mesh::addIndices(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

namespace {

template <class T> void growFor(std::vector<T>& list, std::size_t more) {
    // With 90 elements, a capacity of 100 and 20 to come, 110 are needed and 200 are reserved.
    const std::size_t needed = list.size() + more;
    if (needed > list.capacity()) list.reserve(std::max(needed, list.capacity() * 2));
}

} // namespace

void Mesh::append(const Mesh& other, const Mat4& transform) {
    // The inverse transpose keeps normals at right angles to their surface when the scale differs
    // between axes; the plain matrix would tilt them.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns triangles inside out; swapping two corners turns them back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    // Taken before the new vertices go in, as the other mesh's index 0 becomes this one. The other
    // mesh must be a separate object, because its lists are read while these grow.
    auto base = std::uint32_t(vertices.size());
    // Grown by doubling: a reserve of the exact size on every append would copy the whole mesh
    // each time a batch of scenery or a track piece adds its next part.
    growFor(vertices, other.vertices.size());
    for (Vertex v : other.vertices) {
        v.position = Vec3(transform * Vec4(v.position, 1.0f));
        Vec3 n = normalMatrix * v.normal;
        float len = glm::length(n);
        v.normal = len > 1e-12f ? n / len : v.normal;
        vertices.push_back(v);
    }
    growFor(indices, other.indices.size());
    // One or two indices left over at the end are dropped.
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        std::uint32_t a = other.indices[i], b = other.indices[i + 1], c = other.indices[i + 2];
        if (mirrored) std::swap(b, c);
        addIndices(base + a, base + b, base + c);
    }
}

void Mesh::tint(Color c) {
    for (auto& v : vertices)
        v.color = {v.color.r * c.r, v.color.g * c.g, v.color.b * c.b, v.color.a * c.a};
}

// Checks the index count, then the index range, then the positions, and stops at the first
// failure. A mesh with no vertices and no indices passes.
std::string Mesh::problem() const {
    if (indices.size() % 3 != 0)
        return format("{} indices are not a whole number of triangles", indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= vertices.size())
            return format("index {} at position {} is past the {} vertices", indices[i], i, vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vec3& p = vertices[i].position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return format("vertex {} has a position that is not a finite number", i);
    }
    return {};
}

} // namespace rd
