/*
 * Keeps one renderer texture per sprite, keyed by the sprite's address; the weak reference beside
 * it lets the sprite die while its entry remains, until releaseUnused sweeps it.
 */
#include "platform/ui/SpriteTextures.h"

#include "platform/render/Renderer.h"

namespace rd {

TextureHandle SpriteTextures::textureOf(Renderer& renderer, const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite || sprite->picture().empty()) return {};
    auto it = entries_.find(sprite.get());
    // A sprite made where a gone one lived must not inherit its texture.
    if (it != entries_.end() && it->second.sprite.lock() == sprite) return it->second.texture;
    // The address now belongs to another sprite, so the old texture goes before its entry is
    // overwritten and the handle is lost.
    if (it != entries_.end()) renderer.destroyTexture(it->second.texture);
    const TextureHandle texture = renderer.createTexture(sprite->picture(), TextureFilter::Smooth);
    entries_[sprite.get()] = {sprite, texture};
    return texture;
}

void SpriteTextures::releaseUnused(Renderer& renderer) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.sprite.expired()) {
            renderer.destroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace rd
