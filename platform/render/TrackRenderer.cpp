#include "platform/render/TrackRenderer.h"

#include "platform/core/EnabledList.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/PieceModels.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

#include <cmath>

namespace rd {
RD_COMPONENT(TrackRenderer) {
    type.field("spline", &TrackRenderer::spline)
        .field("sampleSpacing", &TrackRenderer::sampleSpacing)
        .check([](const TrackRenderer& t, std::vector<std::string>& problems) {
            if (!t.track()) problems.push_back("no Spline to lay the track along");
            if (!(t.sampleSpacing > 0.05f)) problems.push_back("sampleSpacing must be above 0.05");
        });
}

Spline* TrackRenderer::track() const {
    if (Spline* s = spline.get()) return s;
    return getComponent<Spline>();
}

const std::vector<DrawItem>& TrackRenderer::items(RenderSystem& render) {
    Spline* along = track();
    if (!along) {
        items_.clear();
        return items_;
    }
    along->refresh();
    if (builtFor_ != &render || builtRevision_ != along->revision()) rebuild(render, *along);
    return items_;
}

namespace {

constexpr float kPieceLength = 80;  // metres of track per draw item, culled on its own
constexpr float kDistantFrom = 150; // metres: farther, a sleeper is about a pixel
constexpr int kDistantEvery = 4;    // far off, every fourth point of the bend is enough

// The points of the centre line in pieces of about kPieceLength, each sharing its first point
// with the end of the one before, so that the pieces join without a gap.
std::vector<std::vector<TrackPoint>> piecesOf(const std::vector<TrackPoint>& points) {
    std::vector<std::vector<TrackPoint>> pieces(1);
    float length = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        auto& piece = pieces.back();
        if (!piece.empty()) length += glm::length(points[i].position - piece.back().position);
        piece.push_back(points[i]);
        if (length >= kPieceLength && i + 1 < points.size()) {
            pieces.push_back({points[i]});
            length = 0;
        }
    }
    return pieces;
}

std::vector<TrackPoint> everyFew(const std::vector<TrackPoint>& piece) {
    std::vector<TrackPoint> fewer;
    for (std::size_t i = 0; i < piece.size(); i += kDistantEvery)
        fewer.push_back(piece[i]);
    if ((piece.size() - 1) % kDistantEvery != 0) fewer.push_back(piece.back());
    return fewer;
}

} // namespace

void TrackRenderer::rebuild(RenderSystem& render, Spline& along) {
    Renderer& renderer = render.renderer();
    RenderSystem::releaseItems(builtFor_, items_);
    std::vector<TrackPoint> points;
    for (const auto& p : along.sampleEvery(std::max(0.05f, sampleSpacing)))
        points.push_back({p.position, glm::degrees(std::atan2(p.tangent.x, p.tangent.z))});
    if (points.size() >= 2)
        for (const auto& piece : piecesOf(points)) {
            if (piece.size() < 2) continue;
            Mesh near;
            for (const auto& part : PieceModels::track(piece).parts)
                near.append(part.mesh);
            if (near.empty()) continue;
            // The model's track stands its rails' tops on the line; the distant one likewise.
            const TrackStyle style;
            const float railTop = style.ballastHeight + style.sleeperHeight + style.railHeight;
            std::vector<TrackPoint> lowered = everyFew(piece);
            for (auto& p : lowered)
                p.position.y -= railTop;
            DrawItem item{renderer.createMesh(near), {}, Mat4(1.0f)};
            item.distantMesh = renderer.createMesh(MeshBuilder::distantTrack(lowered, style));
            item.distantFrom = kDistantFrom;
            items_.push_back(item);
        }
    builtFor_ = &render;
    builtRevision_ = along.revision();
}

void TrackRenderer::onEnable() {
    EnabledList<TrackRenderer>::add(*this);
}

void TrackRenderer::onDisable() {
    EnabledList<TrackRenderer>::remove(*this);
}

void TrackRenderer::onDestroy() {
    RenderSystem::releaseItems(builtFor_, items_);
    builtFor_ = nullptr;
}

const std::vector<Ref<TrackRenderer>>& TrackRenderer::enabledTracks() {
    return EnabledList<TrackRenderer>::all();
}

} // namespace rd
