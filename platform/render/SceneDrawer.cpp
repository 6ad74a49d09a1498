/*
 * Gathers one frame's cameras, draw items and lighting from the components that are switched on. A
 * static initialiser adds collect to the render system's world collectors. Cameras are gathered
 * and sorted before the items, because the track renderers are handed the camera list when they
 * build theirs.
 */
#include "platform/render/SceneDrawer.h"

#include "platform/core/EnabledList.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/StaticBatchGroup.h"
#include "platform/render/TrackRenderer.h"

#include <algorithm>

namespace rd {
namespace {

[[maybe_unused]] const bool registered = [] {
    RenderSystem::worldCollectors().push_back(&SceneDrawer::collect);
    return true;
}();

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The first switched-on component of the type, in the order they were switched on.
template <class T> T* firstActive() {
    for (const auto& ref : EnabledList<T>::all())
        if (T* t = ref.get(); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}

// Without RenderSettings the ambient, fog and sky values stay as the caller passed them. Without a
// light only the intensity changes; direction and colour keep their values.
void applyLighting(Lighting& lighting) {
    if (const Light* sun = firstActive<Light>()) {
        lighting.sunDirection = sun->transform().forward();
        lighting.sunColor = sun->color;
        lighting.sunIntensity = sun->intensity;
    } else {
        lighting.sunIntensity = 0; // switched off (endless mode at night): ambient light only
    }
    if (const RenderSettings* air = firstActive<RenderSettings>()) {
        lighting.ambientSky = air->ambientSky;
        lighting.ambientGround = air->ambientGround;
        lighting.fog = air->fog;
        lighting.fogColor = air->fogColor;
        lighting.fogStart = air->fogStart;
        lighting.fogEnd = air->fogEnd;
        lighting.skyZenith = air->skyZenith;
        lighting.skyHorizon = air->skyHorizon;
        lighting.skyGround = air->skyGround;
    }
}

} // namespace

void SceneDrawer::collect(RenderSystem& render, std::vector<Camera>& cameras, RenderWorld& world) {
    for (const auto& ref : CameraComponent::enabledCameras())
        if (CameraComponent* c = ref.get(); c && c->isActiveAndEnabled()) cameras.push_back(c->view());
    // A stable sort, so cameras of equal depth keep the order in which they were gathered.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera& a, const Camera& b) { return a.depth < b.depth; });
    for (const auto& ref : MeshRenderer::enabledRenderers()) {
        MeshRenderer* r = ref.get();
        // Batched renderers are drawn by their StaticBatchGroup below; taking them here as well
        // would draw them twice.
        if (!r || r->batched || !r->isActiveAndEnabled()) continue;
        const Mat4 pose = r->transform().localToWorld();
        for (const DrawItem& part : render.modelParts(r->model)) {
            // A copy, because modelParts is shared by every renderer of that model. A part of red
            // 0.8 under a tint of red 0.5 becomes 0.4 here and stays 0.8 in the shared list.
            DrawItem item = part;
            item.material.color = multiply(part.material.color, r->tint);
            // Plain assignment is enough, since the shared parts carry identity transforms.
            item.transform = pose;
            world.items.push_back(item);
        }
    }
    for (const auto& ref : TrackRenderer::enabledTracks())
        if (TrackRenderer* t = ref.get(); t && t->isActiveAndEnabled())
            for (const DrawItem& item : t->items(render, cameras))
                world.items.push_back(item);
    for (const auto& ref : StaticBatchGroup::enabledGroups())
        if (StaticBatchGroup* g = ref.get(); g && g->isActiveAndEnabled())
            for (const DrawItem& item : g->items(render))
                world.items.push_back(item);
    applyLighting(world.lighting);
}

} // namespace rd
