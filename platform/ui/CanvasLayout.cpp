#include "platform/ui/CanvasLayout.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/CameraComponent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace rd {
namespace {

bool hasCanvasAbove(const GameObject& object) {
    for (const GameObject* o = object.parent(); o; o = o->parent())
        if (o->getComponent<Canvas>()) return true;
    return false;
}

// Places an element inside its parent's pixels. Layout runs in canvas units with y up; the
// screen has y down.
Rect place(const GameObject& object, const Rect& parent, float scale) {
    const auto* rt = object.getComponent<RectTransform>();
    if (!rt) return parent;
    const RectTransform::Rect units{0, 0, parent.width / scale, parent.height / scale};
    const RectTransform::Rect r = rt->layout(units);
    return {parent.x + r.x * scale, parent.y + (units.height - r.y - r.height) * scale, r.width * scale,
            r.height * scale};
}

void applyGroups(const GameObject& object, CanvasElement& e) {
    for (const CanvasGroup* group : object.getComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        e.opacity *= clamp01(group->alpha);
        e.blocksRaycasts = e.blocksRaycasts && group->blocksRaycasts;
    }
}

void walk(GameObject& object, const CanvasElement& parent, std::vector<CanvasElement>& out) {
    if (!object.activeSelf()) return;
    CanvasElement e = parent;
    e.object = &object;
    e.pixels = place(object, parent.pixels, parent.scale);
    applyGroups(object, e);
    out.push_back(e);
    for (std::size_t i = 0; i < object.childCount(); ++i)
        walk(object.child(i), e, out);
}

// A canvas in camera mode is laid out in its camera's part of the screen; without a camera it
// is an overlay like any other.
const CameraComponent* cameraOf(const Canvas& canvas) {
    if (canvas.renderMode != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
    const GameObject* camera = canvas.worldCamera.get();
    return camera ? camera->getComponent<CameraComponent>() : nullptr;
}

CanvasElement canvasElement(Canvas& canvas, int width, int height) {
    CanvasElement e;
    e.object = &canvas.gameObject();
    e.pixels = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    if (const CameraComponent* camera = cameraOf(canvas))
        e.pixels = {camera->viewportPosition.x * width, camera->viewportPosition.y * height,
                    camera->viewportSize.x * width, camera->viewportSize.y * height};
    // An overlay keeps clear of a shown banner: it is laid out in the screen above the banner,
    // as on a slightly wider screen, so that every control stays whole and none overlaps.
    if (!cameraOf(canvas) && !canvas.drawsBanner) {
        const float banner = Canvas::bannerSpace() * CanvasLayout::scaleOf(canvas, height);
        e.pixels.height = std::max(0.0f, e.pixels.height - banner);
    }
    e.scale = CanvasLayout::scaleOf(canvas, static_cast<int>(e.pixels.height));
    applyGroups(canvas.gameObject(), e);
    return e;
}

// A camera-mode canvas shows only while its camera draws.
bool drawn(const Canvas& canvas) {
    if (canvas.renderMode != CanvasRenderMode::ScreenSpaceCamera || !canvas.worldCamera) return true;
    const CameraComponent* camera = cameraOf(canvas);
    return camera && camera->isActiveAndEnabled();
}

} // namespace

float CanvasLayout::scaleOf(const Canvas& canvas, int height) {
    // A screen of no height (a minimised window) still gives a usable, if tiny, scale.
    return std::max(1e-3f, static_cast<float>(height) / std::max(1.0f, canvas.referenceResolution.y));
}

namespace {

// Where an object stands in its scenes' trees: the active scene's first, then the persistent
// one's, each depth first in child order; what canvases of one sorting order are drawn in.
std::vector<std::size_t> treePosition(const GameObject& object) {
    std::vector<std::size_t> position;
    const GameObject* at = &object;
    for (; at->parent(); at = at->parent()) {
        const GameObject& parent = *at->parent();
        for (std::size_t i = 0; i < parent.childCount(); ++i)
            if (&parent.child(i) == at) position.push_back(i);
    }
    const Scene* scene = at->scene();
    if (scene)
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            if (&scene->root(i) == at) position.push_back(i);
    position.push_back(scene == Scene::active() ? 0 : 1);
    std::reverse(position.begin(), position.end());
    return position;
}

} // namespace

std::vector<Canvas*> CanvasLayout::canvases() {
    struct Found {
        Canvas* canvas;
        std::vector<std::size_t> position;
    };
    std::vector<Found> found;
    for (const auto& ref : Canvas::enabledCanvases()) {
        Canvas* canvas = ref.get();
        if (!canvas || !canvas->isActiveAndEnabled() || hasCanvasAbove(canvas->gameObject()) ||
            !drawn(*canvas))
            continue;
        const Scene* scene = canvas->gameObject().scene();
        if (scene != Scene::active() && scene != &Scene::persistent()) continue;
        found.push_back({canvas, treePosition(canvas->gameObject())});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.position < b.position;
    });
    std::vector<Canvas*> out;
    for (const Found& f : found)
        out.push_back(f.canvas);
    return out;
}

std::vector<CanvasElement> CanvasLayout::elements(int width, int height) {
    std::vector<CanvasElement> out;
    for (Canvas* canvas : canvases()) {
        const CanvasElement root = canvasElement(*canvas, width, height);
        out.push_back(root);
        GameObject& object = canvas->gameObject();
        for (std::size_t i = 0; i < object.childCount(); ++i)
            walk(object.child(i), root, out);
    }
    return out;
}

Canvas* CanvasLayout::canvasOf(const GameObject& object) {
    Canvas* top = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>()) top = c;
    return top;
}

std::optional<CanvasElement> CanvasLayout::locate(const GameObject& object, int width, int height) {
    Canvas* canvas = canvasOf(object);
    if (!canvas) return std::nullopt;
    std::vector<const GameObject*> chain; // from just below the canvas down to the object
    for (const GameObject* o = &object; o != &canvas->gameObject(); o = o->parent())
        chain.push_back(o);
    CanvasElement e = canvasElement(*canvas, width, height);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        e.object = const_cast<GameObject*>(*it);
        e.pixels = place(**it, e.pixels, e.scale);
        applyGroups(**it, e);
    }
    return e;
}

} // namespace rd
