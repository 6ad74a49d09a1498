/*
 * Computes rolling ground with a level corridor along Z, as a height function and as flat-coloured
 * triangles. Height and colour depend only on style and position, so pieces meshed separately
 * agree along their shared edges. The constructor limits the style values first, since later code
 * divides by the cell count and hill spacing.
 */
#include "platform/render/TerrainShape.h"

#include "platform/render/Palette.h"

#include <algorithm>
#include <cmath>

namespace rd {
namespace {

// Eases 0 to 1 with a level slope at both ends, so neighbouring noise cells join without a crease;
// 0.25 gives about 0.16.
float smooth(float t) {
    return t * t * (3 - 2 * t);
}

float smoothstep(float edge0, float edge1, float x) {
    return smooth(std::clamp((x - edge0) / std::max(edge1 - edge0, 1e-4f), 0.0f, 1.0f));
}

} // namespace

TerrainShape::TerrainShape(const TerrainStyle& style) : style_(style) {
    style_.cells = std::clamp(style_.cells, 1, 512);
    style_.size = std::max(style_.size, 1.0f);
    style_.hillSpacing = std::max(style_.hillSpacing, 1.0f);
}

float TerrainShape::hash(int x, int z) const {
    // Unsigned arithmetic wraps by definition, so negative lattice points work too. The 24 bits
    // kept at the end fit a float exactly.
    std::uint32_t h =
        std::uint32_t(x) * 374761393u + std::uint32_t(z) * 668265263u + style_.seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

// Value noise in [0, 1]: random heights on a lattice, smoothly blended between.
float TerrainShape::noise(float x, float z) const {
    // Floor, not a plain cast, keeps the fraction positive: -0.25 lies in cell -1 at 0.75.
    int ix = int(std::floor(x)), iz = int(std::floor(z));
    float fx = smooth(x - float(ix)), fz = smooth(z - float(iz));
    float a = hash(ix, iz), b = hash(ix + 1, iz), c = hash(ix, iz + 1), d = hash(ix + 1, iz + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fz;
}

float TerrainShape::heightAt(float x, float z) const {
    float u = x / style_.hillSpacing, v = z / style_.hillSpacing;
    float hills = 0.6f * noise(u, v) + 0.3f * noise(u * 2.1f + 17.0f, v * 2.1f) +
                  0.1f * noise(u * 4.3f, v * 4.3f + 5.0f);
    // The weights above add up to 1, and the power flattens low ground: 0.5 becomes about 0.33.
    hills = std::pow(std::clamp(hills, 0.0f, 1.0f), 1.6f);
    // Zero inside the corridor, which leaves exactly baseHeight there. With a half width of 10 and
    // a blend of 20, a point 20 from the centre rises by half.
    float rise = smoothstep(style_.corridorHalfWidth, style_.corridorHalfWidth + style_.corridorBlend,
                            std::abs(x - style_.corridorX));
    return style_.baseHeight + rise * (0.15f + hills) * style_.hillHeight;
}

Color TerrainShape::colourFor(Vec3 centre, Vec3 normal) const {
    float jitter = 0.94f + 0.12f * hash(int(centre.x * 3.0f), int(centre.z * 3.0f));
    float patch = noise(centre.x / 23.0f + 40.0f, centre.z / 23.0f);
    Color grass = Palette::mix(Palette::grass, Palette::darkGrass, smooth(patch));
    float high = std::clamp((centre.y - style_.baseHeight) / std::max(style_.hillHeight, 1e-3f), 0.0f, 1.0f);
    grass = Palette::mix(grass, Palette::mix(Palette::lime, Palette::darkGrass, 0.4f), high * 0.5f);
    // An upward normal has y = 1. From 0.75 up the facet is all grass, at 0.55 and below all rock,
    // and 0.65 is an even mix.
    float steep = 1.0f - smoothstep(0.55f, 0.75f, normal.y);
    Color rock = Palette::mix(Palette::stone, Palette::darkStone, patch);
    return Palette::shade(Palette::mix(grass, rock, steep), jitter);
}

Mesh TerrainShape::mesh() const {
    return mesh(0, 0, style_.cells, style_.cells);
}

Mesh TerrainShape::mesh(int firstColumn, int firstRow, int columns, int rows) const {
    Mesh m;
    const int n = style_.cells;
    // A window reaching past the grid is cut to it.
    const int i0 = std::clamp(firstColumn, 0, n), i1 = std::clamp(firstColumn + columns, 0, n);
    const int j0 = std::clamp(firstRow, 0, n), j1 = std::clamp(firstRow + rows, 0, n);
    // The grid is centred on the origin: size 100 in 4 cells steps by 25 from -50.
    const float step = style_.size / float(n), start = -style_.size * 0.5f;
    auto at = [&](int i, int j) {
        float x = start + float(i) * step, z = start + float(j) * step;
        return Vec3(x, heightAt(x, z), z);
    };
    m.vertices.reserve(std::size_t(i1 - i0) * std::size_t(j1 - j0) * 6);
    for (int j = j0; j < j1; ++j) {
        for (int i = i0; i < i1; ++i) {
            Vec3 a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            // Alternate the diagonal so that the facets do not all lean one way.
            bool flip = ((i + j) & 1) != 0;
            // Both diagonals list corners so that normals point up; reversed, colourFor would take
            // level ground for a rock face.
            Vec3 t1[3] = {a, d, c}, t2[3] = {a, c, b};
            if (flip) {
                t1[0] = a, t1[1] = d, t1[2] = b;
                t2[0] = b, t2[1] = d, t2[2] = c;
            }
            for (auto* t : {t1, t2}) {
                Vec3 normal = glm::normalize(glm::cross(t[1] - t[0], t[2] - t[0]));
                m.addTriangle(t[0], t[1], t[2], colourFor((t[0] + t[1] + t[2]) / 3.0f, normal));
            }
        }
    }
    return m;
}

} // namespace rd
