#pragma once

#include <cstdint>

namespace rd {

// Names of resources that live on the graphics side. Zero names nothing; a renderer gives out
// its own numbers and ignores numbers it does not know.
struct MeshHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const MeshHandle&) const = default;
};

struct TextureHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TextureHandle&) const = default;
};

} // namespace rd
