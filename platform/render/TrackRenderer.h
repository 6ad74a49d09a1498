#pragma once

#include "platform/core/Component.h"
#include "platform/render/RenderWorld.h"
#include "platform/spline/Spline.h"

#include <cstdint>
#include <vector>

namespace rd {

class RenderSystem;

// Draws a track — two rails on sleepers over a ballast bed — along a Spline (its own object's
// unless `spline` names another), rebuilt whenever the spline's points change.
class TrackRenderer : public Component {
public:
    Ref<Spline> spline;
    float sampleSpacing = 1.0f; // metres between the points the track mesh is bent through

    const std::vector<DrawItem>& items(RenderSystem& render);
    Spline* track() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    static const std::vector<Ref<TrackRenderer>>& enabledTracks();

private:
    void rebuild(RenderSystem& render, Spline& track);

    std::vector<DrawItem> items_;
    RenderSystem* builtFor_ = nullptr;
    std::uint64_t builtRevision_ = ~std::uint64_t(0);
};

} // namespace rd
