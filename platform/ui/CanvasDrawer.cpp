/*
 * Turns the elements laid out by CanvasLayout into painter calls for each rendered frame. Start-up
 * code registers the system, made only when rendering is on, and an overlay callback that first
 * spends a small time budget on the textures and glyphs queued by sceneLoaded, then draws. Drawing
 * takes two passes over the elements: the first collects widget tints, the second paints. The
 * renderer and painter pointers are set only for the length of draw, so the private drawing
 * methods must not be called from outside it.
 */
#include "platform/ui/CanvasDrawer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SystemOrder.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/OverlayPainter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Minimap.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/WidgetPainter.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace rd {
namespace {

// Made only where frames are drawn, next to the renderer.
[[maybe_unused]] const bool registered = [] {
    EngineSystems::add("canvas drawing", SystemOrder::kCanvasDrawing, [](const EngineOptions& o) {
        std::unique_ptr<EngineSystem> system;
        if (o.render) system = std::make_unique<CanvasDrawer>();
        return system;
    });
    RenderSystem::overlayDrawers().push_back(
        [](RenderSystem& render, OverlayPainter& painter, int width, int height) {
            Engine* engine = Engine::current();
            if (CanvasDrawer* drawer = engine ? engine->system<CanvasDrawer>() : nullptr) {
                drawer->prepareSome(render);
                drawer->draw(render.renderer(), painter, width, height);
            }
        });
    return true;
}();

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Shared by sceneLoaded and drawLabel, so that glyphs are prepared for the same font and pixel
// size as they are later drawn in, as long as the scale stays the same.
TextStyle styleOf(const Label& label, float scale) {
    TextStyle style;
    style.pixelSize = label.fontSize * scale;
    style.color = label.color;
    style.font = label.bold ? FontStyle::Bold : FontStyle::Regular;
    // The value is read as row * 3 + column: 5 gives 5 % 3 = 2, right, and 5 / 3 = 1, middle. The
    // alignment enum has to keep that order.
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

// The largest rectangle of the sprite's shape that fits, centred.
Rect fitted(const Rect& r, const Sprite& sprite) {
    // A 200 x 100 sprite has aspect 2. In a 300 x 100 rectangle 3 > 2, so the width is cut to 200
    // and x moves in by 50.
    const float aspect = float(sprite.width()) / float(std::max(1, sprite.height()));
    if (r.width / std::max(r.height, 1e-3f) > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

// The part of a rectangle that a straight fill shows.
Rect filledPart(const Rect& r, const ImageFill& fill) {
    const float a = clamp01(fill.amount);
    if (fill.method == ImageFill::Method::Horizontal) {
        const float w = r.width * a;
        return {fill.origin == ImageFill::Origin::Right ? r.x + r.width - w : r.x, r.y, w, r.height};
    }
    // Screen y runs down, so a fill from the bottom starts lower: an amount of 0.25 on a height of
    // 80 gives a strip 20 high at r.y + 60.
    const float h = r.height * a;
    return {r.x, fill.origin == ImageFill::Origin::Top ? r.y : r.y + r.height - h, r.width, h};
}

ImageFill fillOf(const UiImage& image) {
    ImageFill fill;
    // The casts carry the raw values over, so UiImage and ImageFill must number their methods and
    // origins alike.
    fill.method = static_cast<ImageFill::Method>(image.fillMethod);
    fill.origin = static_cast<ImageFill::Origin>(image.fillOrigin);
    // A NaN or infinite amount counts as full; clamping alone would not reliably keep NaN out of
    // the geometry.
    fill.amount = std::isfinite(image.fillAmount) ? clamp01(image.fillAmount) : 1;
    fill.clockwise = image.fillClockwise;
    return fill;
}

} // namespace

void CanvasDrawer::draw(Renderer& renderer, OverlayPainter& painter, int width, int height) {
    renderer_ = &renderer;
    painter_ = &painter;
    textures_.releaseUnused(renderer);
    const std::vector<CanvasElement> elements = CanvasLayout::elements(width, height);
    // Tints are gathered from all elements before any is painted, because a widget's graphic may
    // lie on an object that is painted before the widget's own. If two enabled widgets share a
    // graphic, the later one in drawing order decides the tint.
    tints_.clear();
    for (const CanvasElement& e : elements)
        for (const Selectable* s : e.object->getComponents<Selectable>())
            if (const UiImage* g = s->graphic(); g && s->enabled()) tints_[g] = s->tint();
    for (const CanvasElement& e : elements)
        drawElement(e);
    // The painter still has the last element's opacity here; without the reset it would carry over
    // to whatever is painted next.
    painter.setOpacity(1);
    renderer_ = nullptr;
    painter_ = nullptr;
}

void CanvasDrawer::sceneLoaded(Scene& scene) {
    // What the previous scene left in the queues is dropped first, even if there is no render
    // system and nothing new gets listed.
    spritesToPrepare_.clear();
    textsToPrepare_.clear();
    Engine* engine = Engine::current();
    const RenderSystem* render = engine ? engine->system<RenderSystem>() : nullptr;
    if (!render) return;
    // These sets only weed out duplicates. Two labels with equal text, font and pixel size queue
    // one entry; the same text at another size is an entry of its own.
    std::set<const Sprite*> sprites;
    std::set<TextToPrepare> texts;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        GameObject& root = scene.root(i);
        for (const UiImage* image : root.getComponentsInChildren<UiImage>(true))
            if (image->sprite && sprites.insert(image->sprite.get()).second)
                spritesToPrepare_.push_back(image->sprite.shared());
        for (const Label* label : root.getComponentsInChildren<Label>(true)) {
            if (label->text.empty()) continue;
            // The pixel size depends on the canvas scale at the present screen size. A label that
            // is not on a canvas has no such scale and is left out.
            const auto element = CanvasLayout::locate(label->gameObject(), render->width(), render->height());
            if (!element) continue;
            const TextStyle style = styleOf(*label, element->scale);
            TextToPrepare text{style.font, style.pixelSize, label->text};
            if (texts.insert(text).second) textsToPrepare_.push_back(std::move(text));
        }
    }
}

bool CanvasDrawer::prepareSome(RenderSystem& render) {
    using Clock = std::chrono::steady_clock;
    // The clock is read only between items, so a single slow texture or text can overrun the
    // budget. Sprites go first; texts get what time remains.
    const auto until = Clock::now() + kPrepareBudget;
    while (!spritesToPrepare_.empty() && Clock::now() < until) {
        textures_.textureOf(render.renderer(), spritesToPrepare_.back());
        spritesToPrepare_.pop_back();
    }
    while (!textsToPrepare_.empty() && Clock::now() < until) {
        // This refers into the vector, so the entry may be popped only after its last use below.
        const TextToPrepare& text = textsToPrepare_.back();
        // The measured size is not needed: the call is made to get the glyphs into the atlas. A
        // text whose atlas is unavailable is dropped from the queue, not tried again.
        if (GlyphAtlas* atlas = render.fonts().atlas(text.font, text.pixelSize))
            atlas->measure(Utf8::decode(text.text));
        textsToPrepare_.pop_back();
    }
    return !spritesToPrepare_.empty() || !textsToPrepare_.empty();
}

void CanvasDrawer::drawElement(const CanvasElement& e) {
    // The opacity already includes the groups of all ancestors, so below a group with alpha 0
    // every element stops here too.
    if (e.opacity <= 0) return;
    painter_->setOpacity(e.opacity);
    for (const UiImage* image : e.object->getComponents<UiImage>())
        if (image->enabled()) drawImage(*image, e);
    for (const Minimap* map : e.object->getComponents<Minimap>())
        if (map->enabled()) map->paint(*painter_, e.pixels, e.scale);
    drawWidgets(e);
    for (const Label* label : e.object->getComponents<Label>())
        if (label->enabled() && !label->text.empty()) drawLabel(*label, e);
}

void CanvasDrawer::drawImage(const UiImage& image, const CanvasElement& e) {
    const auto tint = tints_.find(&image);
    // Only the graphic of an enabled widget has an entry; other images keep their own colour. The
    // tint multiplies alpha as well, so it can hide an image altogether.
    const Color color = tint == tints_.end() ? image.color : times(image.color, tint->second);
    const ImageFill fill = fillOf(image);
    if (color.a <= 0 || fill.amount <= 0) return;
    const Sprite* sprite = image.sprite.get();
    const TextureHandle texture =
        sprite ? textures_.textureOf(*renderer_, image.sprite.shared()) : TextureHandle{};
    Rect r = e.pixels;
    if (sprite && image.preserveAspect) r = fitted(r, *sprite);
    // A radial fill cannot be cut out with a clip rectangle, so a sliced sprite with that method
    // goes on to the code below and is drawn as one stretched picture.
    if (sprite && sprite->sliced() && fill.method != ImageFill::Method::Radial) {
        // Cutting a sliced picture keeps its corners: clip it instead of squeezing it.
        const bool partial = fill.amount < 1;
        if (partial) painter_->pushClip(filledPart(r, fill));
        drawSliced(*sprite, texture, r, color, e.scale);
        if (partial) painter_->popClip();
        return;
    }
    // Only this path hands on the object's rotation; sliced and partly filled images are drawn
    // upright.
    if (fill.amount >= 1) {
        // Images turn with their object about the screen's depth axis (counter-clockwise).
        painter_->image(r, texture, color, -e.object->transform().localEulerAngles().z);
        return;
    }
    painter_->filledImage(r, texture, color, fill);
}

// Cuts the sprite into a 3 x 3 grid, with xs and ys as the cut lines on the screen and us and vs
// as the same lines in the texture. Corners keep their shape unless the rectangle is too small,
// the sides stretch in one direction and the centre in both.
void CanvasDrawer::drawSliced(const Sprite& sprite, TextureHandle texture, const Rect& r, Color color,
                              float scale) {
    const Vec4 border = sprite.border(); // left, bottom, right, top in picture pixels
    // Dividing by pixelsPerUnit gives canvas units, and scale turns those into screen pixels: a
    // border of 24 at 2 pixels per unit and scale 1.5 becomes 18.
    const float toScreen = scale / sprite.pixelsPerUnit();
    float left = border.x * toScreen, right = border.z * toScreen;
    float top = border.w * toScreen, bottom = border.y * toScreen;
    // Edges wider than the rectangle shrink together, so that a short bar becomes a pill.
    if (left + right > r.width && left + right > 0) {
        // With left 30, right 10 and a width of 20, k is 0.5: the edges become 15 and 5, fill the
        // width exactly and leave no middle column.
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > r.height && top + bottom > 0) {
        const float k = r.height / (top + bottom);
        top *= k;
        bottom *= k;
    }
    const float w = float(sprite.width()), h = float(sprite.height());
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + top, r.y + r.height - bottom, r.y + r.height};
    const float us[4] = {0, border.x / w, 1 - border.z / w, 1};
    // Texture v starts at the picture's top, like ys, so the top border (w) makes the first cut
    // and the bottom one (y) the second.
    const float vs[4] = {0, border.w / h, 1 - border.y / h, 1};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const Rect part{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            // Leaves out strips without area, such as those of a zero border or a middle that the
            // edges have used up.
            if (part.width <= 0 || part.height <= 0) continue;
            painter_->image(part, texture, color, 0, {us[column], vs[row], us[column + 1], vs[row + 1]});
        }
}

void CanvasDrawer::drawLabel(const Label& label, const CanvasElement& e) {
    TextStyle style = styleOf(label, e.scale);
    // While a text is being typed out, `text` is a growing beginning of `layoutText`. Laying out
    // the whole text and showing only its first characters keeps a word from jumping to the next
    // line halfway through.
    const bool typing = !label.layoutText.empty() && label.layoutText.starts_with(label.text);
    if (!typing) {
        painter_->text(label.text, e.pixels, style);
        return;
    }
    // Counted after decoding, since a character can take several bytes in UTF-8: "né" is three
    // bytes but two characters.
    style.visibleCharacters = Utf8::decode(label.text).size();
    painter_->text(label.layoutText, e.pixels, style);
}

void CanvasDrawer::drawWidgets(const CanvasElement& e) {
    for (const Selectable* s : e.object->getComponents<Selectable>()) {
        if (!s->enabled()) continue;
        // Input fields are tested before the graphic, so they are painted here even when they have
        // one. For the other widgets a graphic means that no built-in look is drawn.
        if (const auto* field = dynamic_cast<const InputField*>(s)) {
            WidgetPainter::inputField(*painter_, *field, e);
        } else if (s->graphic()) {
            continue; // the scene's own pictures show it
        } else if (const auto* slider = dynamic_cast<const Slider*>(s)) {
            // One part of its own, fill or handle, is enough to switch off the slider's built-in
            // look.
            if (!slider->fillRect && !slider->handleRect) WidgetPainter::slider(*painter_, *slider, e);
        } else if (const auto* toggle = dynamic_cast<const Toggle*>(s)) {
            if (!toggle->checkmark) WidgetPainter::toggle(*painter_, *toggle, e);
        } else if (const auto* button = dynamic_cast<const Button*>(s)) {
            WidgetPainter::button(*painter_, *button, e);
        }
    }
}

} // namespace rd
