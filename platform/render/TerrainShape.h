#pragma once

#include "platform/render/Mesh.h"

#include <cstdint>

namespace rd {

// Rolling hills on a square of ground, flattened along a corridor that runs along Z so that a
// track can lie in it. The ground in the corridor is just below the ballast of a track whose
// rails are at height 0.
struct TerrainStyle {
    float size = 400;        // metres along each side, centred on the origin
    int cells = 80;          // grid cells along each side, 1 to 512
    float hillHeight = 30;   // metres above the corridor at the highest
    float hillSpacing = 110; // metres between hill tops, roughly
    std::uint32_t seed = 7;
    float corridorX = 0;
    float corridorHalfWidth = 7;
    float corridorBlend = 30; // metres over which the ground rises from the corridor to the hills
    float baseHeight = -0.62f;
};

class TerrainShape {
public:
    explicit TerrainShape(const TerrainStyle& style = {});

    // The ground's height at a point (also outside the square, where the hills go on).
    float heightAt(float x, float z) const;
    // Flat-shaded triangles coloured by height and steepness: meadow, darker grass, bare rock.
    Mesh mesh() const;
    // A block of the grid's cells only (clipped to the grid), for ground that culls in pieces.
    Mesh mesh(int firstColumn, int firstRow, int columns, int rows) const;
    const TerrainStyle& style() const { return style_; }

private:
    float noise(float x, float z) const;
    float hash(int x, int z) const;
    Color colourFor(Vec3 centre, Vec3 normal) const;

    TerrainStyle style_;
};

} // namespace rd
