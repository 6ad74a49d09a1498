#pragma once

#include "platform/render/RenderHandles.h"
#include "platform/ui/Sprite.h"

#include <map>
#include <memory>

namespace rd {

class Renderer;

// The textures of the sprites that the interface draws, made on a sprite's first draw and let
// go once no image holds the sprite any more.
class SpriteTextures {
public:
    TextureHandle textureOf(Renderer& renderer, const std::shared_ptr<const Sprite>& sprite);
    // Destroys the textures of sprites that are gone.
    void releaseUnused(Renderer& renderer);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        TextureHandle texture;
    };
    std::map<const Sprite*, Entry> entries_;
};

} // namespace rd
