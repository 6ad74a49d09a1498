#pragma once

#include "platform/render/Renderer.h"

namespace rd {

// The renderer of headless runs: hands out resource names and draws nothing. Its frame
// statistics stay at zero.
class NullRenderer final : public Renderer {
public:
    MeshHandle createMesh(const Mesh& mesh) override;
    void destroyMesh(MeshHandle) override {}
    TextureHandle createTexture(const Image& image, TextureFilter filter = TextureFilter::Smooth) override;
    void updateTexture(TextureHandle, const Image&) override {}
    void destroyTexture(TextureHandle) override {}

    void beginFrame(int, int) override {}
    void drawWorld(const std::vector<Camera>&, const RenderWorld&) override {}
    void drawOverlay(const OverlayList&) override {}
    FrameStats endFrame() override { return {}; }
    const FrameStats& lastFrameStats() const override { return stats_; }
    std::optional<Image> readPixels() override { return std::nullopt; }

private:
    std::uint32_t nextId_ = 1;
    FrameStats stats_{};
};

} // namespace rd
