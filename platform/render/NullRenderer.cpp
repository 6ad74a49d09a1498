/*
 * Mesh and texture handles are numbered from one shared counter, so none repeat.
 */
#include "platform/render/NullRenderer.h"

namespace rd {

MeshHandle NullRenderer::createMesh(const Mesh&) {
    return {nextId_++};
}

TextureHandle NullRenderer::createTexture(const Image&, TextureFilter) {
    return {nextId_++};
}

} // namespace rd
