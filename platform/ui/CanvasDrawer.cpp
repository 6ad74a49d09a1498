#include "platform/ui/CanvasDrawer.h"

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/render/OverlayPainter.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace rd {
namespace {

[[maybe_unused]] const bool registered = [] {
    RenderSystem::overlayDrawers().push_back([](RenderSystem&, OverlayPainter& painter, int width,
                                                int height) { CanvasDrawer::draw(painter, width, height); });
    return true;
}();

TextStyle styleOf(const Label& label, float scale) {
    TextStyle style;
    style.pixelSize = label.fontSize * scale;
    style.color = label.color;
    style.font = label.bold ? FontStyle::Bold : FontStyle::Regular;
    const int a = static_cast<int>(label.alignment);
    style.align = a % 3 == 0   ? TextStyle::Align::Left
                  : a % 3 == 1 ? TextStyle::Align::Center
                               : TextStyle::Align::Right;
    style.verticalAlign = a / 3 == 0   ? TextStyle::VerticalAlign::Top
                          : a / 3 == 1 ? TextStyle::VerticalAlign::Middle
                                       : TextStyle::VerticalAlign::Bottom;
    style.wrap = true;
    return style;
}

} // namespace

void CanvasDrawer::draw(OverlayPainter& painter, int width, int height) {
    for (Scene* scene : {Scene::active(), &Scene::persistent()}) {
        if (!scene) continue;
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            for (Canvas* canvas : scene->root(i).getComponentsInChildren<Canvas>()) {
                if (!canvas->isActiveAndEnabled()) continue;
                // The canvas keeps its reference height on screen; its width follows the window.
                const float scale =
                    static_cast<float>(height) / std::max(1.0f, canvas->referenceResolution.y);
                const Rect frame{0, 0, static_cast<float>(width), static_cast<float>(height)};
                GameObject& root = canvas->gameObject();
                for (std::size_t c = 0; c < root.childCount(); ++c)
                    drawTree(painter, root.child(c), frame, scale);
            }
    }
}

void CanvasDrawer::drawTree(OverlayPainter& painter, GameObject& object, const Rect& parentPixels,
                            float scale) {
    if (!object.activeInHierarchy()) return;
    Rect pixels = parentPixels;
    if (auto* rt = object.getComponent<RectTransform>()) {
        // Layout runs in canvas units with y up; the painter wants pixels with y down.
        const RectTransform::Rect parentUnits{0, 0, parentPixels.width / scale, parentPixels.height / scale};
        const RectTransform::Rect r = rt->layout(parentUnits);
        pixels = {parentPixels.x + r.x * scale,
                  parentPixels.y + (parentUnits.height - r.y - r.height) * scale, r.width * scale,
                  r.height * scale};
    }
    if (auto* label = object.getComponent<Label>();
        label && label->isActiveAndEnabled() && !label->text.empty())
        painter.text(label->text, pixels, styleOf(*label, scale));
    for (std::size_t c = 0; c < object.childCount(); ++c)
        drawTree(painter, object.child(c), pixels, scale);
}

} // namespace rd
