#include "platform/render/MeshRenderer.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/ModelLibrary.h"

namespace rd {
namespace {

std::vector<Ref<MeshRenderer>>& renderers() {
    static std::vector<Ref<MeshRenderer>> list;
    return list;
}

} // namespace

RD_COMPONENT(MeshRenderer) {
    type.field("model", &MeshRenderer::model)
        .field("tint", &MeshRenderer::tint)
        .check([](const MeshRenderer& r, std::vector<std::string>& problems) {
            if (!ModelLibrary::has(r.model)) problems.push_back("no model named '" + r.model + "'");
        });
}

void MeshRenderer::onEnable() {
    renderers().emplace_back(this);
}

void MeshRenderer::onDisable() {
    std::erase_if(renderers(), [this](const Ref<MeshRenderer>& r) { return !r || r.get() == this; });
}

const std::vector<Ref<MeshRenderer>>& MeshRenderer::enabledRenderers() {
    std::erase_if(renderers(), [](const Ref<MeshRenderer>& r) { return !r; });
    return renderers();
}

} // namespace rd
