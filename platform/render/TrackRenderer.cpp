#include "platform/render/TrackRenderer.h"

#include "platform/core/EnabledList.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneryModels.h"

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

void TrackRenderer::rebuild(RenderSystem& render, Spline& along) {
    if (builtFor_ == &render)
        for (const DrawItem& item : items_)
            render.renderer().destroyMesh(item.mesh);
    items_.clear();
    std::vector<TrackPoint> points;
    for (const auto& p : along.sampleEvery(std::max(0.05f, sampleSpacing)))
        points.push_back({p.position, glm::degrees(std::atan2(p.tangent.x, p.tangent.z))});
    if (points.size() >= 2)
        for (const auto& part : SceneryModels::track(points).parts)
            if (!part.mesh.empty())
                items_.push_back({render.renderer().createMesh(part.mesh), part.material, Mat4(1.0f)});
    builtFor_ = &render;
    builtRevision_ = along.revision();
}

void TrackRenderer::onEnable() {
    EnabledList<TrackRenderer>::add(*this);
}

void TrackRenderer::onDisable() {
    EnabledList<TrackRenderer>::remove(*this);
}

const std::vector<Ref<TrackRenderer>>& TrackRenderer::enabledTracks() {
    return EnabledList<TrackRenderer>::all();
}

} // namespace rd
