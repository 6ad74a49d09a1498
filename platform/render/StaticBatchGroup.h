#pragma once

#include "platform/core/Component.h"
#include "platform/render/RenderWorld.h"

#include <string>
#include <vector>

namespace rd {

class RenderSystem;

// The combined geometry of the models under one object (scenery copied from a template):
// drawn in a few calls per material instead of one per model. Made by combine(); the models it
// took no longer draw themselves. The pieces keep the poses they had when combined.
//
// The geometry is cut into square cells of the ground plan (a large piece of ground, too, is
// cut along them), so that the renderer leaves out what lies behind the camera or beyond what
// it sees. Decoration is further left out beyond the render quality's scenery distance.
class StaticBatchGroup : public Component {
public:
    static constexpr float kDefaultCellSize = 500; // metres

    // Combines every active MeshRenderer under `root` (the root included) and returns the group.
    static StaticBatchGroup* combine(GameObject& root, float cellSize = kDefaultCellSize,
                                     bool decoration = false);

    std::size_t pieceCount() const { return pieces_.size(); }
    // This group's draw items for the renderer, built on first use.
    const std::vector<DrawItem>& items(RenderSystem& render);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    static const std::vector<Ref<StaticBatchGroup>>& enabledGroups();

private:
    struct Piece {
        std::string model;
        Color tint;
        Mat4 transform;
    };
    std::vector<Piece> pieces_;
    float cellSize_ = kDefaultCellSize;
    bool decoration_ = false;
    std::vector<DrawItem> items_;
    RenderSystem* builtFor_ = nullptr;
};

} // namespace rd
