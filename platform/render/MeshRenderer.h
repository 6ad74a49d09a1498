#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace rd {

// Draws one of the game's procedural models (ModelLibrary) at its object's pose. `tint`
// multiplies the model's own colours (white keeps them). Once its geometry has been combined
// into a static batch (StaticBatchGroup), the batch draws it instead.
class MeshRenderer : public Component {
public:
    std::string model;
    Color tint{1, 1, 1, 1};
    bool batched = false;

    void onEnable() override;
    void onDisable() override;

    static const std::vector<Ref<MeshRenderer>>& enabledRenderers();
};

} // namespace rd
