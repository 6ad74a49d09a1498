#pragma once

#include "platform/core/Math.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/OverlayList.h"

#include <string_view>
#include <vector>

namespace rd {

// A rectangle in frame pixels, from its top-left corner, y running down.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// The part of a texture to show, in texture coordinates (v = 0 is the picture's top row).
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// How much of an image shows: from one side across or up, or swept round its centre starting
// at the origin side (like a clock hand when clockwise).
struct ImageFill {
    enum class Method { Horizontal, Vertical, Radial };
    enum class Origin { Left, Right, Bottom, Top };
    Method method = Method::Horizontal;
    Origin origin = Origin::Left;
    float amount = 1;
    bool clockwise = true;
};

struct TextStyle {
    enum class Align { Left, Center, Right };
    enum class VerticalAlign { Top, Middle, Bottom };
    float pixelSize = 24;
    Color color{1, 1, 1, 1};
    FontStyle font = FontStyle::Regular;
    Align align = Align::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    bool wrap = false; // break lines between words to fit the rectangle's width
    float lineSpacing = 1;
    std::size_t visibleCharacters = static_cast<std::size_t>(-1); // of the text, counted in characters
};

// Paints the interface of one frame into an overlay list, in pixels of the frame: rectangles,
// images with fills, rounded shapes and text. Later calls paint over earlier ones. Rotations
// are in degrees, clockwise on screen, about the rectangle's centre.
class OverlayPainter {
public:
    explicit OverlayPainter(FontLibrary& fonts);

    void begin();
    // Sends new glyphs to their textures and hands over the frame's triangles.
    const OverlayList& finish();
    const OverlayList& list() const { return list_; }

    // Multiplies the opacity of everything painted after it (a fading panel), 0 to 1.
    void setOpacity(float opacity);
    float opacity() const { return opacity_; }
    // Paints only inside the rectangle (within any clip already pushed) until popClip.
    void pushClip(const Rect& rect);
    void popClip();

    void rect(const Rect& r, Color color, float rotation = 0);
    void image(const Rect& r, TextureHandle texture, Color tint = {}, float rotation = 0,
               const UvRect& uv = {});
    void filledImage(const Rect& r, TextureHandle texture, Color tint, const ImageFill& fill,
                     const UvRect& uv = {});
    void roundedRect(const Rect& r, float radius, Color color);
    void roundedRectOutline(const Rect& r, float radius, float thickness, Color color);
    void circle(Vec2 centre, float radius, Color color);
    void ring(Vec2 centre, float radius, float thickness, Color color);

    void text(std::string_view utf8, const Rect& box, const TextStyle& style);
    // The width in pixels of one line of text at a size (the widest line when it has several).
    float measureText(std::string_view utf8, float pixelSize, FontStyle font = FontStyle::Regular);
    // The lines text breaks into to fit a width, for wrapped text.
    std::vector<std::u32string> wrapLines(std::u32string_view text, float width, GlyphAtlas& atlas);

private:
    Color faded(Color c) const { return {c.r, c.g, c.b, c.a * opacity_}; }
    ClipRect currentClip() const { return clips_.empty() ? ClipRect{} : clips_.back(); }
    void quad(const Rect& r, TextureHandle texture, Color color, float rotation, const UvRect& uv);
    void convex(const std::vector<Vec2>& outline, Color color);
    void band(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, Color color);
    void radialFill(const Rect& r, TextureHandle texture, Color color, const ImageFill& fill,
                    const UvRect& uv);

    FontLibrary& fonts_;
    OverlayList list_;
    float opacity_ = 1;
    std::vector<ClipRect> clips_;
};

} // namespace rd
