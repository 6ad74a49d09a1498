/*
 * Replaces many separately drawn models with a few combined meshes. combine records model name,
 * tint and world pose of each renderer and marks it batched; the geometry is built later, when
 * items is first called with a render system, and kept for that one. Enabling and disabling only
 * change the list of groups to draw, while the meshes stay until onDestroy or another combine.
 */
#include "platform/render/StaticBatchGroup.h"

#include "platform/core/EnabledList.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/StaticBatch.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace rd {
namespace {

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace

RD_COMPONENT(StaticBatchGroup) {}

// May be called again on the same root: new pieces join the earlier ones, and the latest cell size
// and decoration flag apply to them all.
StaticBatchGroup* StaticBatchGroup::combine(GameObject& root, float cellSize, bool decoration) {
    auto* group = root.getComponent<StaticBatchGroup>();
    if (!group) group = root.addComponent<StaticBatchGroup>();
    group->cellSize_ = cellSize;
    group->decoration_ = decoration;
    for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>()) {
        if (r->batched || !r->enabled()) continue;
        // Keeps the renderer from drawing itself and from being taken again by a later combine.
        r->batched = true;
        group->pieces_.push_back({r->model, r->tint, r->transform().localToWorld()});
    }
    RenderSystem::releaseItems(group->builtFor_, group->items_); // rebuilt at the next draw
    // Cleared after the release, which needs the old value; items then sees a mismatch and
    // rebuilds.
    group->builtFor_ = nullptr;
    return group;
}

const std::vector<DrawItem>& StaticBatchGroup::items(RenderSystem& render) {
    if (builtFor_ == &render) return items_;
    RenderSystem::releaseItems(builtFor_, items_);
    StaticBatch batch(cellSize_);
    // Each model near and far, built once for all its copies.
    std::map<std::string, std::optional<std::pair<Model, Model>>, std::less<>> models;
    const Mesh nothing;
    for (const Piece& p : pieces_) {
        auto [found, fresh] = models.try_emplace(p.model);
        // An unknown model keeps its empty entry, so its build is tried once and not for each
        // copy.
        if (fresh)
            if (auto near = ModelLibrary::build(p.model))
                found->second.emplace(std::move(*near),
                                      ModelLibrary::build(p.model, ModelDetail::Distant).value_or(Model{}));
        if (!found->second) continue;
        const auto& [near, far] = *found->second;
        for (const auto& part : near.parts) {
            Material m = part.material;
            // The batch moves red, green and blue into the vertices, so tints alone do not split
            // it; a different opacity does.
            m.color = multiply(m.color, p.tint);
            const ModelPart* distant = far.part(part.name);
            batch.add(part.mesh, distant ? distant->mesh : nothing, m, p.transform);
        }
    }
    items_ = batch.upload(render.renderer());
    for (DrawItem& item : items_)
        item.decoration = decoration_;
    builtFor_ = &render;
    return items_;
}

void StaticBatchGroup::onEnable() {
    EnabledList<StaticBatchGroup>::add(*this);
}

void StaticBatchGroup::onDisable() {
    EnabledList<StaticBatchGroup>::remove(*this);
}

void StaticBatchGroup::onDestroy() {
    RenderSystem::releaseItems(builtFor_, items_);
    builtFor_ = nullptr;
}

const std::vector<Ref<StaticBatchGroup>>& StaticBatchGroup::enabledGroups() {
    return EnabledList<StaticBatchGroup>::all();
}

} // namespace rd
