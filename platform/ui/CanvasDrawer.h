#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/SpriteTextures.h"

#include <map>

namespace rd {

class Label;
class OverlayPainter;
class Renderer;
class UiImage;

// Paints every active canvas on top of the 3D view, where frames are drawn: canvases by
// sorting order, each element after its parent and before its children. On one element the
// images come first, then the built-in looks of its widgets (WidgetPainter), then its labels.
// Images take the tint of the widget whose graphic they are, and canvas groups fade whole
// branches.
class CanvasDrawer : public EngineSystem {
public:
    void draw(Renderer& renderer, OverlayPainter& painter, int width, int height);
    // Makes ready, while a new scene is switched on behind its loading screen, what its
    // interface may show later: the texture of every image's picture and the glyphs of every
    // label's text at its size, shown or not, so that a panel or the controls appear without a
    // stall in the middle of play.
    void sceneLoaded(Scene& scene) override;

private:
    void drawElement(const CanvasElement& element);
    void drawImage(const UiImage& image, const CanvasElement& element);
    void drawSliced(const Sprite& sprite, TextureHandle texture, const Rect& r, Color color, float scale);
    void drawLabel(const Label& label, const CanvasElement& element);
    void drawWidgets(const CanvasElement& element);

    Renderer* renderer_ = nullptr; // of the frame being drawn
    OverlayPainter* painter_ = nullptr;
    std::map<const UiImage*, Color> tints_;
    SpriteTextures textures_;
};

} // namespace rd
