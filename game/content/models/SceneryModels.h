#pragma once

#include "platform/render/Model.h"

#include <string>
#include <vector>

namespace rd {

// The world around the line: track pieces, ground, trees, stations, bridges, tunnel portals,
// level crossings with their barriers and road vehicles, signals, hurdles and buildings, added
// to the ModelLibrary by name. The track and ground are built by the engine's PieceModels.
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

    // A signal's lamps: "red_lamp" and "green_lamp" parts, one lit, the other dark.
    static Model signal(bool green);
};

} // namespace rd
