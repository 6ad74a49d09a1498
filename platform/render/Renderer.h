#pragma once

#include "platform/render/Camera.h"
#include "platform/render/FrameStats.h"
#include "platform/render/Image.h"
#include "platform/render/Mesh.h"
#include "platform/render/OverlayList.h"
#include "platform/render/RenderWorld.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rd {

enum class TextureFilter { Smooth, Pixelated };

// Draws frames: the world through each camera in order, then the interface on top. A frame
// runs beginFrame, drawWorld, drawOverlay, endFrame; with no camera the frame stays black.
// The OpenGL renderer draws; the null renderer stands in for it on headless runs.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Uploads a mesh and remembers its bounds for culling. A mesh with a problem is refused
    // (logged, empty handle) rather than drawn wrongly.
    virtual MeshHandle createMesh(const Mesh& mesh) = 0;
    virtual void destroyMesh(MeshHandle mesh) = 0;
    virtual TextureHandle createTexture(const Image& image, TextureFilter filter = TextureFilter::Smooth) = 0;
    // Replaces a texture's picture; its size may change.
    virtual void updateTexture(TextureHandle texture, const Image& image) = 0;
    virtual void destroyTexture(TextureHandle texture) = 0;

    // Starts a frame of the given size in pixels, cleared to black.
    virtual void beginFrame(int width, int height) = 0;
    // Draws the world once per camera, in ascending camera depth.
    virtual void drawWorld(const std::vector<Camera>& cameras, const RenderWorld& world) = 0;
    virtual void drawOverlay(const OverlayList& overlay) = 0;
    // Ends the frame and tells what it cost. Call before the window swaps its buffers.
    virtual FrameStats endFrame() = 0;
    virtual const FrameStats& lastFrameStats() const = 0;

    // The frame's pixels as drawn so far, rows top-down; read before the buffers swap.
    // Nothing when there is nothing to read (the null renderer).
    virtual std::optional<Image> readPixels() = 0;

    // Reads the frame and writes it as a PNG; false with the reason in error on failure.
    bool saveScreenshot(const std::filesystem::path& path, std::string* error = nullptr);
};

} // namespace rd
