/*
 * Keeps the shared list of enabled renderers up to date through the enable and disable hooks, and
 * registers `model` and `tint` as the component's fields.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/EnabledList.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/ModelLibrary.h"

namespace rd {
RD_COMPONENT(MeshRenderer) {
    type.field("model", &MeshRenderer::model)
        .field("tint", &MeshRenderer::tint)
        .check([](const MeshRenderer& r, std::vector<std::string>& problems) {
            // Looks the name up among the registered sets; no model is built for this.
            if (!ModelLibrary::has(r.model)) problems.push_back("no model named '" + r.model + "'");
        });
}

void MeshRenderer::onEnable() {
    EnabledList<MeshRenderer>::add(*this);
}

void MeshRenderer::onDisable() {
    EnabledList<MeshRenderer>::remove(*this);
}

const std::vector<Ref<MeshRenderer>>& MeshRenderer::enabledRenderers() {
    return EnabledList<MeshRenderer>::all();
}

} // namespace rd
