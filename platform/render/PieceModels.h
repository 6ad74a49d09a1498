#pragma once

#include "platform/render/MeshBuilder.h"
#include "platform/render/Model.h"
#include "platform/render/TerrainShape.h"

#include <vector>

namespace rd {

// Models of the long things a level stretches out, in pieces that the camera culls one by one.
class PieceModels {
public:
    // A track whose rails' tops run along the points, in pieces ("track 0", "track 1", ...) of
    // about 40 m.
    static Model track(const std::vector<TrackPoint>& points, const TrackStyle& style = {});
    // Ground in square pieces ("ground 0 0", "ground 1 0", ...).
    static Model terrain(const TerrainStyle& style = {});
};

} // namespace rd
