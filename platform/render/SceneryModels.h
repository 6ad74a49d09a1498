#pragma once

#include "platform/render/MeshBuilder.h"
#include "platform/render/Model.h"
#include "platform/render/TerrainShape.h"

#include <string>
#include <vector>

namespace rd {

// The world around the line: track pieces, ground, trees, stations, bridges, tunnel portals,
// level crossings with their barriers and road vehicles, signals, hurdles and buildings.
//
// Placement: every model stands on y = 0 where its base is. Track pieces and everything that
// spans the line (bridge, tunnel portal, level crossing, station) put the track's centre line
// along +Z through the origin with the rails' tops at y = 0. Lineside models (signal) stand
// with their foot at the origin and face -Z, towards trains that come along +Z; place them
// about 2.6 m to the side of the line. The crossing barrier arm turns about its origin and
// reaches along +X when down; tilt it about Z to raise it.
class SceneryModels {
public:
    static std::vector<std::string> names();
    // The model of that name, or an empty model for a name that is not scenery.
    static Model build(const std::string& name);

    // A track whose rails' tops run along the points, in pieces ("track 0", "track 1", ...) of
    // about 40 m that cull one by one.
    static Model track(const std::vector<TrackPoint>& points, const TrackStyle& style = {});
    // Ground in square pieces ("ground 0 0", "ground 1 0", ...) that cull one by one.
    static Model terrain(const TerrainStyle& style = {});
    // A signal's lamps: "red_lamp" and "green_lamp" parts, one lit, the other dark.
    static Model signal(bool green);
};

} // namespace rd
