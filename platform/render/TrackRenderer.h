#pragma once

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/spline/Spline.h"

#include <cstdint>
#include <vector>

namespace rd {

class RenderSystem;

// Draws a track — two rails on sleepers over a ballast bed — along a Spline (its own object's
// unless `spline` names another), rebuilt whenever the spline's points change.
//
// The track comes in pieces of about 80 m, each culled on its own and drawn in a lighter form
// from 150 m. Stretches of a few pieces that lie all that far from every camera are drawn in
// one call, their pieces' distant forms joined.
class TrackRenderer : public Component {
public:
    Ref<Spline> spline;
    float sampleSpacing = 1.0f; // metres between the points the track mesh is bent through

    // What to draw for these cameras: the pieces near any of them, and the far stretches.
    const std::vector<DrawItem>& items(RenderSystem& render, const std::vector<Camera>& cameras);
    std::size_t pieceCount() const { return pieces_.size(); }
    Spline* track() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    static const std::vector<Ref<TrackRenderer>>& enabledTracks();

private:
    void rebuild(RenderSystem& render, Spline& track);
    // Gives back the meshes of the pieces and stretches built for the render system.
    void releaseMeshes();

    struct Stretch {
        std::size_t first = 0, count = 0; // of the pieces
        MeshHandle distant{};
        Bounds bounds;
    };
    std::vector<DrawItem> pieces_;
    std::vector<Stretch> stretches_;
    std::vector<DrawItem> items_; // this frame's
    RenderSystem* builtFor_ = nullptr;
    std::uint64_t builtRevision_ = ~std::uint64_t(0);
};

} // namespace rd
