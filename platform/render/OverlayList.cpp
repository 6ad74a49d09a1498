#include "platform/render/OverlayList.h"

namespace rd {

void OverlayList::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void OverlayList::add(TextureHandle texture, const ClipRect& clip, const std::vector<OverlayVertex>& vertices,
                      const std::vector<std::uint32_t>& indices, bool pixelUv) {
    if (indices.empty()) return;
    auto base = std::uint32_t(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip != clip ||
        batches_.back().pixelUv != pixelUv)
        batches_.push_back({texture, clip, std::uint32_t(indices_.size()), 0, pixelUv});
    for (auto i : indices)
        if (i < vertices.size()) indices_.push_back(base + i);
    batches_.back().indexCount = std::uint32_t(indices_.size()) - batches_.back().firstIndex;
}

} // namespace rd
