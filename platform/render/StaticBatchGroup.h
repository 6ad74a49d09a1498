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
class StaticBatchGroup : public Component {
public:
    // Combines every active MeshRenderer under `root` (the root included) and returns the group.
    static StaticBatchGroup* combine(GameObject& root);

    std::size_t pieceCount() const { return pieces_.size(); }
    // This group's draw items for the renderer, built on first use.
    const std::vector<DrawItem>& items(RenderSystem& render);

    void onEnable() override;
    void onDisable() override;
    static const std::vector<Ref<StaticBatchGroup>>& enabledGroups();

private:
    struct Piece {
        std::string model;
        Color tint;
        Mat4 transform;
    };
    std::vector<Piece> pieces_;
    std::vector<DrawItem> items_;
    RenderSystem* builtFor_ = nullptr;
};

} // namespace rd
