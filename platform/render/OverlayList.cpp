/*
 * Collects triangles in pending batches, each with its own index list, while all vertices go into
 * one shared array. Each add finds the earliest batch it may join without being drawn under
 * something it should cover. The flat index array and the final batches are made from the pending
 * ones when first asked for after a change, and kept until the next add or clear.
 */
#include "platform/render/OverlayList.h"

#include <algorithm>

namespace rd {
namespace {

// Shapes whose boxes come within this many pixels of each other are taken to overlap, so that
// two shapes sharing an edge keep their order.
constexpr float kMargin = 0.5f;

// The index range is not compared, as it is only filled in by settle().
bool drawsLike(const OverlayBatch& a, const OverlayBatch& b) {
    return a.texture == b.texture && a.clip == b.clip && a.pixelUv == b.pixelUv;
}

} // namespace

bool OverlayList::Bounds::overlaps(const Bounds& o) const {
    // Boxes that meet at x = 100 overlap, as 100 < 100.5; with a gap of half a pixel or more they
    // don't.
    return left < o.right + kMargin && o.left < right + kMargin && top < o.bottom + kMargin &&
           o.top < bottom + kMargin;
}

void OverlayList::clear() {
    vertices_.clear();
    pending_.clear();
    placed_.clear();
    indices_.clear();
    batches_.clear();
    settled_ = true;
}

std::size_t OverlayList::batchFrom(std::size_t earliest, const OverlayBatch& batch) {
    for (std::size_t i = earliest; i < pending_.size(); ++i)
        if (drawsLike(pending_[i].batch, batch)) return i;
    pending_.push_back({batch, {}});
    return pending_.size() - 1;
}

void OverlayList::add(TextureHandle texture, const ClipRect& clip, const std::vector<OverlayVertex>& vertices,
                      const std::vector<std::uint32_t>& indices, bool pixelUv) {
    if (indices.empty() || vertices.empty()) return;
    Bounds bounds{vertices[0].position.x, vertices[0].position.y, vertices[0].position.x,
                  vertices[0].position.y};
    for (const OverlayVertex& v : vertices) {
        bounds.left = std::min(bounds.left, v.position.x);
        bounds.top = std::min(bounds.top, v.position.y);
        bounds.right = std::max(bounds.right, v.position.x);
        bounds.bottom = std::max(bounds.bottom, v.position.y);
    }
    // Nothing shows outside the clip, so only the part inside it can overlap other shapes; this
    // lets more adds share a batch.
    if (clip.active()) {
        bounds.left = std::max(bounds.left, clip.x);
        bounds.top = std::max(bounds.top, clip.y);
        bounds.right = std::min(bounds.right, clip.x + clip.width);
        bounds.bottom = std::min(bounds.bottom, clip.y + clip.height);
    }
    // Drawn after every batch holding something it overlaps.
    std::size_t earliest = 0;
    // Of the batches holding something this shape overlaps, the last one is the earliest it may
    // join: its indices go at the end of that batch and so are still drawn on top. The search
    // stops once that is the last batch, since it can go no higher.
    for (auto p = placed_.rbegin(); p != placed_.rend() && earliest + 1 < pending_.size(); ++p)
        if (p->batch > earliest && p->bounds.overlaps(bounds)) earliest = p->batch;
    const std::size_t batch = batchFrom(earliest, {texture, clip, 0, 0, pixelUv});
    placed_.push_back({bounds, batch});

    // Indices are moved to the shared array: with 40 vertices already there, index 2 becomes 42.
    const auto base = std::uint32_t(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    auto& into = pending_[batch].indices;
    for (auto i : indices)
        if (i < vertices.size()) into.push_back(base + i);
    settled_ = false;
}

// Const because it only refreshes the mutable copies that indices() and batches() return.
void OverlayList::settle() const {
    if (settled_) return;
    indices_.clear();
    batches_.clear();
    for (const Pending& p : pending_) {
        if (p.indices.empty()) continue;
        OverlayBatch batch = p.batch;
        batch.firstIndex = std::uint32_t(indices_.size());
        batch.indexCount = std::uint32_t(p.indices.size());
        indices_.insert(indices_.end(), p.indices.begin(), p.indices.end());
        batches_.push_back(batch);
    }
    settled_ = true;
}

const std::vector<std::uint32_t>& OverlayList::indices() const {
    settle();
    return indices_;
}

const std::vector<OverlayBatch>& OverlayList::batches() const {
    settle();
    return batches_;
}

} // namespace rd
