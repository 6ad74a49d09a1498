/*
 * Draws each frame from what other code registers: world collectors fill the cameras and the
 * world, then overlay drawers paint the interface over it. The system is made at engine start only
 * if rendering is wanted and a renderer can be created. It also turns named models into meshes on
 * the graphics side, cached by name for later calls.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RunStats.h"
#include "platform/engine/SystemOrder.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/OverlayPainter.h"
#include "platform/render/RenderQuality.h"

namespace rd {
namespace {

// Made only where frames are drawn; the GL context is current by then (the window opens first).
[[maybe_unused]] const bool registered =
    EngineSystems::add("render", SystemOrder::kRender, [](const EngineOptions& o) {
        // Stays empty both when rendering is off and when no renderer could be made; only the
        // second case logs an error.
        std::unique_ptr<EngineSystem> system;
        if (!o.render) return system;
        std::string error;
        auto renderer = GlRenderer::create(GlRenderer::currentContextApi(), &error);
        if (!renderer) {
            Log::error("no renderer: " + error);
            return system;
        }
        // The quality's defaults depend on what draws: no multisampling on a software renderer.
        RenderQuality::setSoftwareRenderer(renderer->software());
        // Must follow setSoftwareRenderer, whose flag forLevel reads: at High, a software renderer
        // then gets 0 multisamples instead of 4. The level already chosen is kept.
        RenderQuality::set(RenderQuality::forLevel(RenderQuality::current().level));
        system = std::make_unique<RenderSystem>(std::move(renderer));
        return system;
    });

} // namespace

// The list is built on the first call, so code that registers during static initialisation finds
// it ready in whatever order files are initialised.
std::vector<RenderSystem::WorldCollector>& RenderSystem::worldCollectors() {
    static std::vector<WorldCollector> collectors;
    return collectors;
}

std::vector<RenderSystem::OverlayDrawer>& RenderSystem::overlayDrawers() {
    static std::vector<OverlayDrawer> drawers;
    return drawers;
}

// Each member is built from the one before, so the class must declare renderer_, fonts_ and
// painter_ in that order.
RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer)
    : renderer_(std::move(renderer)), fonts_(std::make_unique<FontLibrary>(*renderer_)),
      painter_(std::make_unique<OverlayPainter>(*fonts_)) {}

RenderSystem::~RenderSystem() = default;

const std::vector<DrawItem>& RenderSystem::modelParts(const std::string& name) {
    if (auto it = models_.find(name); it != models_.end()) return it->second;
    std::vector<DrawItem> parts;
    if (auto model = ModelLibrary::build(name)) {
        const auto distant = ModelLibrary::build(name, ModelDetail::Distant);
        for (const auto& part : model->parts) {
            if (part.mesh.empty()) continue;
            DrawItem item{renderer_->createMesh(part.mesh), part.material, Mat4(1.0f)};
            // A part with nothing left far off keeps its near form: it is too small to cost much.
            const ModelPart* far = distant ? distant->part(part.name) : nullptr;
            // The far form is used only if it saves triangles: with 200 near and 200 far, the near
            // mesh serves at every distance.
            if (far && !far->mesh.empty() && far->mesh.triangleCount() < part.mesh.triangleCount()) {
                item.distantMesh = renderer_->createMesh(far->mesh);
                item.distantFrom = kDistantDetailFrom;
            }
            parts.push_back(item);
        }
    } else {
        Log::error("no model named '" + name + "'");
    }
    // An unknown name is stored too, with an empty list, so its error is logged once and not on
    // each request.
    return models_.emplace(name, std::move(parts)).first->second;
}

// Pass only items whose meshes the caller owns: a copy of a modelParts list shares handles that
// models_ goes on giving out.
void RenderSystem::releaseItems(RenderSystem* builtFor, std::vector<DrawItem>& items) {
    const Engine* engine = Engine::current();
    // builtFor is compared with the running engine's system before it is used, since it may have
    // outlived that system. If they differ, the handles are just dropped.
    if (builtFor && engine && engine->system<RenderSystem>() == builtFor)
        for (const DrawItem& item : items) {
            builtFor->renderer().destroyMesh(item.mesh);
            builtFor->renderer().destroyMesh(item.distantMesh);
        }
    items.clear();
}

void RenderSystem::setFrameSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void RenderSystem::render() {
    cameras_.clear();
    world_ = RenderWorld{};
    for (auto& collect : worldCollectors())
        collect(*this, cameras_, world_);
    renderer_->beginFrame(width_, height_);
    renderer_->drawWorld(cameras_, world_);
    painter_->begin();
    for (auto& draw : overlayDrawers())
        draw(*this, *painter_, width_, height_);
    // Comes after the drawers, whose text may have added glyphs, and before drawOverlay, which
    // needs them in the textures.
    fonts_->uploadChanged();
    renderer_->drawOverlay(painter_->finish());
    const FrameStats drawn = renderer_->endFrame();
    RunStats::current().setDrawn(drawn.drawCalls, drawn.triangles);
}

// Returns an empty string on success, otherwise the reason.
std::string RenderSystem::screenshot(const std::string& file) {
    // Draw the current frame again and read it before anything is swapped.
    render();
    std::string error;
    if (!renderer_->saveScreenshot(file, &error))
        return error.empty() ? "the frame could not be written" : error;
    return "";
}

} // namespace rd
