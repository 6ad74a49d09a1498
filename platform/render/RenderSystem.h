#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rd {

class Renderer;
class FontLibrary;
class OverlayPainter;

// Draws each frame where a renderer runs (in the window, or offscreen with --render): first
// the 3D view of every camera that the scene's collectors report (black when none draws), then
// the interface that the overlay drawers paint on top. It also takes the script runner's
// screenshots. Modules plug in through the two lists below, so the renderer knows no scene
// components and the components know no GL.
class RenderSystem : public EngineSystem {
public:
    // Adds this frame's cameras and draw items of the scene.
    using WorldCollector =
        std::function<void(RenderSystem&, std::vector<Camera>& cameras, RenderWorld& world)>;
    // Paints interface on top, in frame pixels.
    using OverlayDrawer = std::function<void(RenderSystem&, OverlayPainter& painter, int width, int height)>;
    static std::vector<WorldCollector>& worldCollectors();
    static std::vector<OverlayDrawer>& overlayDrawers();

    explicit RenderSystem(std::unique_ptr<Renderer> renderer);
    ~RenderSystem() override;

    Renderer& renderer() { return *renderer_; }
    FontLibrary& fonts() { return *fonts_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The parts of a named model, uploaded once per renderer (transforms are identity); empty
    // for an unknown name.
    const std::vector<DrawItem>& modelParts(const std::string& name);

    // Destroys the meshes of draw items that a component uploaded for `builtFor`, when that is
    // still the running engine's render system (once it is gone, its meshes went with it).
    static void releaseItems(RenderSystem* builtFor, std::vector<DrawItem>& items);

    void setFrameSize(int width, int height);
    void render() override;
    std::string screenshot(const std::string& file);

private:
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<OverlayPainter> painter_;
    std::vector<Camera> cameras_;
    RenderWorld world_;
    std::map<std::string, std::vector<DrawItem>, std::less<>> models_;
    int width_ = 1280;
    int height_ = 720;
};

} // namespace rd
