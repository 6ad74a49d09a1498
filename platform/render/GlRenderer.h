#pragma once

#include "platform/render/GraphicsApi.h"
#include "platform/render/Renderer.h"

#include <memory>
#include <string>

namespace rd {

// The renderer on OpenGL 3.3 core or OpenGL ES 3.0 (same shaders). It draws into whatever
// context is current: create it after the window has opened.
class GlRenderer final : public Renderer {
public:
    // Builds the shaders and the shared buffers; on failure returns nothing with the reason.
    static std::unique_ptr<GlRenderer> create(GraphicsApi api, std::string* error);
    // The dialect of the context that is current: desktop GL 3.3, or ES 3.0 (the browser's WebGL 2).
    static GraphicsApi currentContextApi();
    ~GlRenderer() override;

    MeshHandle createMesh(const Mesh& mesh) override;
    void destroyMesh(MeshHandle mesh) override;
    TextureHandle createTexture(const Image& image, TextureFilter filter = TextureFilter::Smooth) override;
    void updateTexture(TextureHandle texture, const Image& image) override;
    void destroyTexture(TextureHandle texture) override;

    void beginFrame(int width, int height) override;
    void drawWorld(const std::vector<Camera>& cameras, const RenderWorld& world) override;
    void drawOverlay(const OverlayList& overlay) override;
    FrameStats endFrame() override;
    const FrameStats& lastFrameStats() const override;
    std::optional<Image> readPixels() override;

    // True when the driver draws on the CPU (llvmpipe and the like), as its renderer string says.
    bool software() const;

    // For tools and benchmarks: the items one camera would draw after culling (each with the
    // mesh it draws at its distance), and a mesh read back from graphics memory (desktop
    // OpenGL only; nothing on OpenGL ES).
    std::vector<DrawItem> visibleItems(const Camera& camera, const RenderWorld& world, float aspect);
    std::optional<Mesh> readMesh(MeshHandle mesh);

    // Blocks until the graphics driver has finished every command so far, so that a frame's
    // time can be measured whole.
    void waitForGpu();

    std::size_t meshCount() const;
    std::size_t textureCount() const;

private:
    struct Impl;
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace rd
