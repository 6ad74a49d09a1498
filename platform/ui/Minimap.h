#pragma once

#include "platform/core/Component.h"
#include "platform/spline/Spline.h"

#include <vector>

namespace rd {

class OverlayPainter;
struct Rect;

// A small top view of the line inside its rectangle: the tracks as strokes and a marker at
// `target` (the game points it at the train in use), the view centred on the marker so that the
// line scrolls by as the train runs. North (+Z) is up.
class Minimap : public Component {
public:
    Ref<GameObject> target;
    std::vector<Ref<Spline>> tracks; // empty: every drawn track of the scene (else every track)
    float metresAcross = 400;        // how much of the world the map's width shows
    Color backgroundColor{0.08f, 0.12f, 0.18f, 0.75f};
    Color trackColor{0.93f, 0.86f, 0.74f, 1};
    Color markerColor{1.0f, 0.42f, 0.20f, 1};

    // Paints the map into `area` (screen pixels) at the canvas's scale.
    void paint(OverlayPainter& painter, const Rect& area, float scale) const;
    // The tracks whose line the map draws.
    std::vector<Spline*> shownTracks() const;
};

} // namespace rd
