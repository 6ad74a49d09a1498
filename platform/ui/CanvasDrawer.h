#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/SpriteTextures.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rd {

class Label;
class OverlayPainter;
class Renderer;
class RenderSystem;
class UiImage;

// Paints every active canvas on top of the 3D view, where frames are drawn: canvases by
// sorting order, each element after its parent and before its children. On one element the
// images come first, then the built-in looks of its widgets (WidgetPainter), then its labels.
// Images take the tint of the widget whose graphic they are, and canvas groups fade whole
// branches.
class CanvasDrawer : public EngineSystem {
public:
    void draw(Renderer& renderer, OverlayPainter& painter, int width, int height);
    // Lists what a new scene's interface may show, shown or not: the picture of every image
    // and every label's text at its size. prepareSome then makes their textures and glyphs a few
    // milliseconds a frame, in the first frames of the scene (behind its fader), so that a panel
    // or the controls appear later without a stall in the middle of play.
    void sceneLoaded(Scene& scene) override;
    // Makes ready some of what the last scene listed, for at most kPrepareBudget of this frame;
    // true while some is left.
    bool prepareSome(RenderSystem& render);
    static constexpr std::chrono::milliseconds kPrepareBudget{4};
    // The textures of the sprites that images show or were made ready to show.
    std::size_t textureCount() const { return textures_.size(); }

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
    struct TextToPrepare {
        FontStyle font;
        float pixelSize;
        std::string text;
        auto operator<=>(const TextToPrepare&) const = default;
    };
    std::vector<std::shared_ptr<const Sprite>> spritesToPrepare_;
    std::vector<TextToPrepare> textsToPrepare_;
};

} // namespace rd
