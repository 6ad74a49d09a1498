#include "platform/render/TrackRenderer.h"

#include "platform/core/EnabledList.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/PieceModels.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

#include <algorithm>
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

namespace {

constexpr float kPieceLength = 80;  // metres of track per draw item, culled on its own
constexpr float kDistantFrom = 150; // metres: farther, a sleeper is about a pixel
constexpr int kDistantEvery = 4;    // far off, every fourth point of the bend is enough
constexpr int kStretchEvery = 8;    // and a whole stretch that far off, every eighth
constexpr std::size_t kStretch = 4; // pieces drawn in one call when all are far off

// How far a point is from a box (0 inside it).
float distanceTo(const Bounds& box, Vec3 point) {
    return glm::length(glm::max(glm::max(box.min() - point, point - box.max()), Vec3(0)));
}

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

// Every few points of a piece, the last one included, lowered from the rails' tops (where the
// line runs) to the foot of the ballast (where the distant track is built up from).
std::vector<TrackPoint> everyFew(const std::vector<TrackPoint>& piece, int every) {
    std::vector<TrackPoint> fewer;
    for (std::size_t i = 0; i < piece.size(); i += std::size_t(every))
        fewer.push_back(piece[i]);
    if ((piece.size() - 1) % std::size_t(every) != 0) fewer.push_back(piece.back());
    const TrackStyle style;
    for (auto& p : fewer)
        p.position.y -= style.ballastHeight + style.sleeperHeight + style.railHeight;
    return fewer;
}

} // namespace

const std::vector<DrawItem>& TrackRenderer::items(RenderSystem& render, const std::vector<Camera>& cameras) {
    items_.clear();
    Spline* along = track();
    if (!along) return items_;
    along->refresh();
    if (builtFor_ != &render || builtRevision_ != along->revision()) rebuild(render, *along);
    for (const Stretch& stretch : stretches_) {
        const bool far = std::all_of(cameras.begin(), cameras.end(), [&](const Camera& camera) {
            return distanceTo(stretch.bounds, camera.position) > kDistantFrom;
        });
        if (far && stretch.distant) {
            items_.push_back({stretch.distant, {}, Mat4(1.0f)});
            continue;
        }
        items_.insert(items_.end(), pieces_.begin() + std::ptrdiff_t(stretch.first),
                      pieces_.begin() + std::ptrdiff_t(stretch.first + stretch.count));
    }
    return items_;
}

void TrackRenderer::rebuild(RenderSystem& render, Spline& along) {
    Renderer& renderer = render.renderer();
    releaseMeshes();
    std::vector<TrackPoint> points;
    for (const auto& p : along.sampleEvery(std::max(0.05f, sampleSpacing)))
        points.push_back({p.position, glm::degrees(std::atan2(p.tangent.x, p.tangent.z))});
    Mesh stretch;         // the distant forms of the stretch so far
    Bounds stretchBounds; // and where its pieces lie
    auto endStretch = [&] {
        if (stretches_.empty() || stretches_.back().count == 0) return;
        stretches_.back().bounds = stretchBounds;
        stretches_.back().distant = renderer.createMesh(stretch);
        stretch = {};
        stretchBounds = {};
    };
    if (points.size() >= 2)
        for (const auto& piece : piecesOf(points)) {
            if (piece.size() < 2) continue;
            Mesh near;
            for (const auto& part : PieceModels::track(piece).parts)
                near.append(part.mesh);
            if (near.empty()) continue;
            // The model's track stands its rails' tops on the line; the distant one likewise.
            const Mesh distant = MeshBuilder::distantTrack(everyFew(piece, kDistantEvery));
            if (stretches_.empty() || stretches_.back().count == kStretch) {
                endStretch();
                stretches_.push_back({pieces_.size(), 0, {}, {}});
            }
            DrawItem item{renderer.createMesh(near), {}, Mat4(1.0f)};
            item.distantMesh = renderer.createMesh(distant);
            item.distantFrom = kDistantFrom;
            pieces_.push_back(item);
            stretch.append(MeshBuilder::distantTrack(everyFew(piece, kStretchEvery)));
            stretchBounds.add(near.bounds());
            ++stretches_.back().count;
        }
    endStretch();
    builtFor_ = &render;
    builtRevision_ = along.revision();
}

void TrackRenderer::onEnable() {
    EnabledList<TrackRenderer>::add(*this);
}

void TrackRenderer::onDisable() {
    EnabledList<TrackRenderer>::remove(*this);
}

void TrackRenderer::releaseMeshes() {
    std::vector<DrawItem> owned = std::move(pieces_);
    for (const Stretch& stretch : stretches_)
        owned.push_back({stretch.distant, {}, Mat4(1.0f)});
    RenderSystem::releaseItems(builtFor_, owned);
    pieces_.clear();
    stretches_.clear();
    items_.clear();
}

void TrackRenderer::onDestroy() {
    releaseMeshes();
    builtFor_ = nullptr;
}

const std::vector<Ref<TrackRenderer>>& TrackRenderer::enabledTracks() {
    return EnabledList<TrackRenderer>::all();
}

} // namespace rd
