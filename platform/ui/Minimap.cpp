/*
 * Draws a top view of the scene's tracks, centred on a target object. On each paint it gathers the
 * tracks anew, samples each one into points, maps these from world metres to screen pixels and
 * joins them with strokes, then puts the marker on top.
 */
#include "platform/ui/Minimap.h"

#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/OverlayPainter.h"
#include "platform/render/TrackRenderer.h"

#include <cmath>

namespace rd {
namespace {

constexpr float kSampleMetres = 8;

// An inactive object ends the descent, so its whole subtree is left out.
void collectTracks(GameObject& object, std::vector<Spline*>& out) {
    if (!object.activeInHierarchy()) return;
    for (Spline* s : object.getComponents<Spline>())
        if (s->enabled()) out.push_back(s);
    for (std::size_t i = 0; i < object.childCount(); ++i)
        collectTracks(object.child(i), out);
}

// A stroke from a to b: a thin rectangle turned along the segment.
void stroke(OverlayPainter& painter, Vec2 a, Vec2 b, float width, Color color) {
    const Vec2 d = b - a;
    const float length = glm::length(d);
    if (length < 0.5f) return;
    const Vec2 mid = (a + b) * 0.5f;
    // Half a width is added at each end so that neighbouring strokes overlap at bends: from (10,
    // 10) to (30, 10) with width 4 the rectangle starts at (8, 8) and measures 24 by 4.
    painter.rect({mid.x - length / 2 - width / 2, mid.y - width / 2, length + width, width}, color,
                 glm::degrees(std::atan2(d.y, d.x)));
}

} // namespace

RD_COMPONENT(Minimap) {
    type.field("target", &Minimap::target)
        .field("tracks", &Minimap::tracks)
        .field("metresAcross", &Minimap::metresAcross)
        .field("backgroundColor", &Minimap::backgroundColor)
        .field("trackColor", &Minimap::trackColor)
        .field("markerColor", &Minimap::markerColor);
}

std::vector<Spline*> Minimap::shownTracks() const {
    std::vector<Spline*> shown;
    // A list set in the scene is final: when all its tracks are switched off the map shows none
    // and does not fall back to the others.
    if (!tracks.empty()) {
        for (const auto& t : tracks)
            if (Spline* s = t.get(); s && s->isActiveAndEnabled()) shown.push_back(s);
        return shown;
    }
    // The lines that the world draws, which stay when a crash switches the tracks themselves off;
    // a scene that draws none shows its tracks.
    for (const auto& drawing : TrackRenderer::enabledTracks())
        if (Spline* s = drawing ? drawing->track() : nullptr) shown.push_back(s);
    if (!shown.empty()) return shown;
    if (Scene* scene = Scene::active())
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            collectTracks(scene->root(i), shown);
    return shown;
}

void Minimap::paint(OverlayPainter& painter, const Rect& area, float scale) const {
    painter.roundedRect(area, 12 * scale, backgroundColor);
    // Strokes may run far beyond the map, so they are clipped to it; the matching popClip must be
    // reached on every path.
    painter.pushClip(area);
    const GameObject* marker = target.get();
    const Vec3 centre = marker ? marker->transform().position() : Vec3(0, 0, 0);
    // At least one metre across, which keeps a zero or negative setting from breaking the
    // division. A 200 pixel map showing 400 m gives 0.5 pixels per metre.
    const float pixelsPerMetre = area.width / std::max(1.0f, metresAcross);
    const Vec2 middle = area.center();
    auto toMap = [&](Vec3 world) {
        return Vec2(middle.x + (world.x - centre.x) * pixelsPerMetre,
                    middle.y - (world.z - centre.z) * pixelsPerMetre);
    };
    for (Spline* track : shownTracks()) {
        const auto points = track->sampleEvery(kSampleMetres);
        for (std::size_t i = 1; i < points.size(); ++i)
            stroke(painter, toMap(points[i - 1].position), toMap(points[i].position), 3 * scale, trackColor);
    }
    // Without a target the view stays on the world origin and has no marker.
    if (marker) {
        painter.circle(middle, 7 * scale, {1, 1, 1, 1});
        painter.circle(middle, 5 * scale, markerColor);
    }
    painter.popClip();
}

} // namespace rd
