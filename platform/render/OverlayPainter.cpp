/*
 * Turns shapes, images and text into coloured triangles, in pixels with y down, and adds them to
 * one OverlayList. A frame runs from begin() through the drawing calls to finish(), with an
 * opacity and a stack of clips as the state between calls. Solid shapes become an outline for
 * convex(), and shapes with a hole become two outlines for band(); both give their edges a soft
 * rim that fades to transparent. Rectangles, images and glyphs are plain quads without that rim.
 */
#include "platform/render/OverlayPainter.h"

#include "platform/render/Utf8.h"

#include <algorithm>
#include <cmath>

namespace rd {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kFeather = 0.5f; // half a pixel of soft edge each side of a shape's outline

Vec2 rotateAbout(Vec2 p, Vec2 centre, float degrees) {
    // Returned untouched, so unrotated shapes keep their exact coordinates with no rounding from
    // the sine and cosine.
    if (degrees == 0) return p;
    float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    Vec2 d = p - centre;
    return centre + Vec2(d.x * c - d.y * s, d.x * s + d.y * c); // clockwise on a y-down screen
}

// Keeps the colour and drops only the alpha, so a soft edge fades out without shifting towards
// black.
Color transparent(Color c) {
    return {c.r, c.g, c.b, 0};
}

// Outward normals at each point of a closed outline, whichever way round it runs.
std::vector<Vec2> outwardNormals(const std::vector<Vec2>& outline) {
    // Sums to twice the signed area; with y down, a positive sum means the outline runs clockwise
    // on screen.
    float area = 0;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2& a = outline[i];
        const Vec2& b = outline[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    const float side = area >= 0 ? 1.0f : -1.0f;
    // On a clockwise outline the top edge runs right, d = (1, 0), and gets (0, -1), which is up
    // and so outward; `side` turns this round for the other direction. An edge of no length gives
    // zero rather than a division by zero.
    auto edgeNormal = [&](std::size_t i) {
        Vec2 d = outline[(i + 1) % n] - outline[i];
        float len = glm::length(d);
        return len > 1e-6f ? side * Vec2(d.y, -d.x) / len : Vec2(0);
    };
    std::vector<Vec2> normals(n);
    for (std::size_t i = 0; i < n; ++i) {
        // A point's normal is the unit direction between those of its two edges: the top-left
        // corner of a rectangle gets about (-0.71, -0.71), so a feather of 0.5 moves it about 0.35
        // pixels along each axis.
        Vec2 sum = edgeNormal((i + n - 1) % n) + edgeNormal(i);
        float len = glm::length(sum);
        normals[i] = len > 1e-6f ? sum / len : Vec2(0);
    }
    return normals;
}

int cornerSegments(float radius) {
    // Radius 10 gives 5 + 2 = 7 segments; the count stays at 3 for small radii and stops growing
    // at 16, from radius 28 on.
    return std::clamp(int(radius / 2.0f) + 2, 3, 16);
}

// The outline of a rounded rectangle, clockwise on screen; with segments given, each corner has
// that many whatever its radius, so that two outlines can be joined point by point.
std::vector<Vec2> roundedOutline(const Rect& r, float radius, int segments = 0) {
    // Corners may not reach past the middle of the shorter side: a radius of 40 on a 100 by 60
    // rectangle becomes 30.
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    // Only when the caller leaves the count open: with segments given, even a radius of 0 must
    // yield the full number of points.
    if (segments == 0 && radius < 0.5f)
        return {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    if (segments == 0) segments = cornerSegments(radius);
    const Vec2 centres[4] = {{r.x + radius, r.y + radius},
                             {r.x + r.width - radius, r.y + radius},
                             {r.x + r.width - radius, r.y + r.height - radius},
                             {r.x + radius, r.y + r.height - radius}};
    std::vector<Vec2> out;
    for (int corner = 0; corner < 4; ++corner) {
        // Angles grow clockwise with y down: the top-left corner goes from pi (left) to 1.5 pi
        // (up), and each further corner starts a quarter turn on. Both ends of each arc are
        // included, so the outline has 4 * (segments + 1) points.
        float start = kPi + float(corner) * kPi * 0.5f;
        for (int i = 0; i <= segments; ++i) {
            float a = start + kPi * 0.5f * float(i) / float(segments);
            out.push_back(centres[corner] + radius * Vec2(std::cos(a), std::sin(a)));
        }
    }
    return out;
}

std::vector<Vec2> circleOutline(Vec2 centre, float radius) {
    // Radius 10 gives 8 + 12 = 20 points; from radius 105 on it stays at 96.
    const int segments = std::clamp(int(radius * 0.8f) + 12, 12, 96);
    std::vector<Vec2> out;
    for (int i = 0; i < segments; ++i) {
        float a = 2.0f * kPi * float(i) / float(segments);
        out.push_back(centre + radius * Vec2(std::cos(a), std::sin(a)));
    }
    return out;
}

// Where a ray from the centre of the square [-1, 1]^2 at an angle meets its edge.
Vec2 squareEdge(float angle) {
    Vec2 d{std::cos(angle), std::sin(angle)};
    // Scales the longer component to 1 in size: 0 degrees gives (1, 0) and 45 degrees gives the
    // corner (1, 1).
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

float originAngle(ImageFill::Origin origin) {
    switch (origin) {
    case ImageFill::Origin::Bottom:
        // With y down, a positive quarter turn points to the bottom of the screen.
        return kPi * 0.5f;
    case ImageFill::Origin::Right:
        return 0;
    case ImageFill::Origin::Top:
        return -kPi * 0.5f;
    case ImageFill::Origin::Left:
        return kPi;
    }
    return 0;
}

std::vector<std::u32string> splitParagraphs(const std::u32string& text) {
    // Starts with one empty paragraph, so the result is never empty; text() relies on this when it
    // takes the number of lines minus one. "a\r\nb" gives "a" and "b", and a line break at the end
    // gives an empty last paragraph.
    std::vector<std::u32string> out(1);
    for (char32_t c : text) {
        if (c == U'\n')
            out.emplace_back();
        else if (c != U'\r')
            out.back().push_back(c);
    }
    return out;
}

} // namespace

OverlayPainter::OverlayPainter(FontLibrary& fonts) : fonts_(fonts) {}

// Resets the opacity and the clips too, so a clip left pushed in one frame doesn't reach the next.
void OverlayPainter::begin() {
    list_.clear();
    opacity_ = 1;
    clips_.clear();
}

// Call it after the frame's last text, so that changes to the glyph atlases are uploaded before
// the list is drawn. The list returned is the painter's own and is emptied by the next begin().
const OverlayList& OverlayPainter::finish() {
    fonts_.uploadChanged();
    return list_;
}

void OverlayPainter::setOpacity(float opacity) {
    opacity_ = clamp01(opacity);
}

void OverlayPainter::pushClip(const Rect& r) {
    ClipRect clip{r.x, r.y, std::max(r.width, 0.0f), std::max(r.height, 0.0f)};
    // A nested clip is cut to the one around it, so the top of the stack alone is the area that
    // shows: x from 80 to 130 inside 0 to 100 becomes 80 to 100.
    if (!clips_.empty()) {
        const ClipRect& outer = clips_.back();
        float x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
        float x1 = std::min(clip.x + clip.width, outer.x + outer.width);
        float y1 = std::min(clip.y + clip.height, outer.y + outer.height);
        clip = {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
    }
    // An empty intersection must still hide everything: keep a one-pixel clip far outside.
    if (!clip.active()) clip = {-10, -10, 1, 1};
    clips_.push_back(clip);
}

void OverlayPainter::popClip() {
    // A pop without a push is ignored.
    if (!clips_.empty()) clips_.pop_back();
}

void OverlayPainter::quad(const Rect& r, TextureHandle texture, Color color, float rotation,
                          const UvRect& uv) {
    if (r.width <= 0 || r.height <= 0) return;
    const Color c = faded(color);
    const Vec2 centre = r.center();
    // Only the positions turn; the texture coordinates stay with their corners, so the picture
    // turns with the rectangle.
    auto at = [&](float x, float y) { return rotateAbout({x, y}, centre, rotation); };
    std::vector<OverlayVertex> v{{at(r.x, r.y), {uv.u0, uv.v0}, c},
                                 {at(r.x + r.width, r.y), {uv.u1, uv.v0}, c},
                                 {at(r.x + r.width, r.y + r.height), {uv.u1, uv.v1}, c},
                                 {at(r.x, r.y + r.height), {uv.u0, uv.v1}, c}};
    // Corners run clockwise from the top left, and the two triangles share the diagonal from there
    // to the bottom right.
    list_.add(texture, currentClip(), v, {0, 1, 2, 0, 2, 3});
}

void OverlayPainter::rect(const Rect& r, Color color, float rotation) {
    quad(r, {}, color, rotation, {});
}

void OverlayPainter::image(const Rect& r, TextureHandle texture, Color tint, float rotation,
                           const UvRect& uv) {
    quad(r, texture, tint, rotation, uv);
}

void OverlayPainter::filledImage(const Rect& r, TextureHandle texture, Color tint, const ImageFill& fill,
                                 const UvRect& uv) {
    const float a = clamp01(fill.amount);
    if (a <= 0) return;
    // A full image needs no cutting, whatever the method.
    if (a >= 1) return quad(r, texture, tint, 0, uv);
    using Method = ImageFill::Method;
    using Origin = ImageFill::Origin;
    Rect part = r;
    UvRect partUv = uv;
    switch (fill.method) {
    case Method::Horizontal:
        // The rectangle and its texture coordinates shrink together, so the image is cut off
        // rather than squeezed. A width of 200 at 0.25 from the right gives the last 50 pixels,
        // with u from 0.75 to 1 when the whole texture is used. Any origin but Right fills from
        // the left.
        part.width = r.width * a;
        if (fill.origin == Origin::Right) {
            part.x = r.x + r.width - part.width;
            partUv.u0 = uv.u1 - (uv.u1 - uv.u0) * a;
        } else {
            partUv.u1 = uv.u0 + (uv.u1 - uv.u0) * a;
        }
        return quad(part, texture, tint, 0, partUv);
    case Method::Vertical:
        // The same along the height; any origin but Top fills from the bottom.
        part.height = r.height * a;
        if (fill.origin == Origin::Top) {
            partUv.v1 = uv.v0 + (uv.v1 - uv.v0) * a;
        } else {
            part.y = r.y + r.height - part.height;
            partUv.v0 = uv.v1 - (uv.v1 - uv.v0) * a;
        }
        return quad(part, texture, tint, 0, partUv);
    case Method::Radial:
        return radialFill(r, texture, tint, fill, uv);
    }
}

// Works in the square [-1, 1]^2, where the corners lie at odd multiples of 45 degrees, and
// stretches the result to the rectangle. The image is uncovered by a fan about the centre.
void OverlayPainter::radialFill(const Rect& r, TextureHandle texture, Color color, const ImageFill& fill,
                                const UvRect& uv) {
    const float sweep = clamp01(fill.amount) * 2.0f * kPi;
    const float direction = fill.clockwise ? 1.0f : -1.0f;
    const float start = originAngle(fill.origin);
    // The swept edge is straight between the square's corners, so the corners it passes and
    // its two ends are all the points the fan needs.
    std::vector<float> along{0};
    // The range of k goes round far enough in both directions to hold every corner within a full
    // turn of any origin. `t` is how far the sweep has turned when it reaches the corner.
    for (int k = -8; k <= 8; ++k) {
        float corner = kPi * 0.25f + float(k) * kPi * 0.5f;
        float t = direction * (corner - start);
        // Corners that fall on either end of the sweep are left out, as the ends are added anyway
        // and would give a triangle of no area.
        if (t > 1e-5f && t < sweep - 1e-5f) along.push_back(t);
    }
    along.push_back(sweep);
    // Going anticlockwise, the corners are found in falling order of t, but the fan needs them
    // rising. A quarter clockwise from the top has t at 0, 45 and 90 degrees: the points (0, -1),
    // (1, -1) and (1, 0), so two triangles.
    std::sort(along.begin(), along.end());

    const Color c = faded(color);
    const Vec2 centre = r.center();
    auto vertexAt = [&](Vec2 s) {
        // Maps the square's -1..1 to the rectangle's edges and, in the same proportion, to the
        // texture's u0..u1 and v0..v1.
        return OverlayVertex{
            centre + Vec2(s.x * r.width, s.y * r.height) * 0.5f,
            {uv.u0 + (s.x + 1) * 0.5f * (uv.u1 - uv.u0), uv.v0 + (s.y + 1) * 0.5f * (uv.v1 - uv.v0)},
            c};
    };
    std::vector<OverlayVertex> v{vertexAt({0, 0})};
    std::vector<std::uint32_t> indices;
    for (float t : along)
        v.push_back(vertexAt(squareEdge(start + direction * t)));
    for (std::uint32_t i = 1; i + 1 < v.size(); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    list_.add(texture, currentClip(), v, indices);
}

// Fills the outline with a fan about the average of its points, which lies inside as long as the
// outline is convex. The solid part stops half a pixel inside the outline and a strip one pixel
// wide fades to transparent half a pixel outside it.
void OverlayPainter::convex(const std::vector<Vec2>& outline, Color color) {
    if (outline.size() < 3) return;
    const Color c = faded(color), edge = transparent(c);
    const auto normals = outwardNormals(outline);
    const auto n = std::uint32_t(outline.size());
    Vec2 centre{0};
    for (auto p : outline)
        centre += p;
    centre /= float(n);
    // Vertex 0 is the centre, 1 to n the solid ring and n + 1 to 2n the transparent ring; the
    // indices below count on this order. There is no texture, so the texture coordinates have no
    // effect.
    std::vector<OverlayVertex> v{{centre, {0.5f, 0.5f}, c}};
    for (std::uint32_t i = 0; i < n; ++i)
        v.push_back({outline[i] - normals[i] * kFeather, {0.5f, 0.5f}, c});
    for (std::uint32_t i = 0; i < n; ++i)
        v.push_back({outline[i] + normals[i] * kFeather, {0.5f, 0.5f}, edge});
    std::vector<std::uint32_t> indices;
    for (std::uint32_t i = 0; i < n; ++i) {
        // The last point joins up with the first. Each edge gets one triangle of the fan and two
        // of the soft strip.
        std::uint32_t j = (i + 1) % n;
        indices.insert(indices.end(), {0, 1 + i, 1 + j});
        indices.insert(indices.end(), {1 + i, 1 + n + i, 1 + n + j, 1 + i, 1 + n + j, 1 + j});
    }
    list_.add({}, currentClip(), v, indices);
}

// The outlines are joined point by point, so they must have the same number of points, starting at
// the same place and running the same way round.
void OverlayPainter::band(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, Color color) {
    if (outer.size() < 3 || outer.size() != inner.size()) return;
    const Color c = faded(color), edge = transparent(c);
    const auto no = outwardNormals(outer), ni = outwardNormals(inner);
    const auto n = std::uint32_t(outer.size());
    // Four rings from the outside in: soft outer edge, outer line, inner line, soft inner edge.
    std::vector<OverlayVertex> v;
    for (std::uint32_t i = 0; i < n; ++i)
        v.push_back({outer[i] + no[i] * kFeather, {0.5f, 0.5f}, edge});
    for (std::uint32_t i = 0; i < n; ++i)
        v.push_back({outer[i] - no[i] * kFeather, {0.5f, 0.5f}, c});
    // The inner outline's outward normals point into the band, so adding them stays in the solid
    // part and subtracting them goes into the hole.
    for (std::uint32_t i = 0; i < n; ++i)
        v.push_back({inner[i] + ni[i] * kFeather, {0.5f, 0.5f}, c});
    for (std::uint32_t i = 0; i < n; ++i)
        v.push_back({inner[i] - ni[i] * kFeather, {0.5f, 0.5f}, edge});
    std::vector<std::uint32_t> indices;
    // Ring k starts at vertex k * n; the three strips between neighbouring rings are the outer
    // fade, the solid band and the inner fade.
    for (std::uint32_t ring = 0; ring < 3; ++ring) {
        for (std::uint32_t i = 0; i < n; ++i) {
            std::uint32_t j = (i + 1) % n, a = ring * n, b = (ring + 1) * n;
            indices.insert(indices.end(), {a + i, b + i, b + j, a + i, b + j, a + j});
        }
    }
    list_.add({}, currentClip(), v, indices);
}

void OverlayPainter::roundedRect(const Rect& r, float radius, Color color) {
    if (r.width <= 0 || r.height <= 0) return;
    convex(roundedOutline(r, radius), color);
}

void OverlayPainter::roundedRectOutline(const Rect& r, float radius, float thickness, Color color) {
    // At most half the shorter side, where the hole closes; a larger thickness would give the
    // inner rectangle a negative size.
    thickness = std::min(thickness, std::min(r.width, r.height) * 0.5f);
    if (r.width <= 0 || r.height <= 0 || thickness <= 0) return;
    Rect inner{r.x + thickness, r.y + thickness, r.width - 2 * thickness, r.height - 2 * thickness};
    // Counted once, from the outer radius, and used for both outlines, as band() needs matching
    // points. Radius 12 and thickness 2 give 8 segments, so 36 points each, with an inner radius
    // of 10.
    const int segments = cornerSegments(radius);
    band(roundedOutline(r, radius, segments),
         roundedOutline(inner, std::max(radius - thickness, 0.0f), segments), color);
}

void OverlayPainter::circle(Vec2 centre, float radius, Color color) {
    if (radius <= 0) return;
    convex(circleOutline(centre, radius), color);
}

void OverlayPainter::ring(Vec2 centre, float radius, float thickness, Color color) {
    if (radius <= 0 || thickness <= 0) return;
    auto outer = circleOutline(centre, radius);
    std::vector<Vec2> inner;
    // A thickness of the radius or more puts all inner points on the centre, which makes a full
    // disc.
    float innerRadius = std::max(radius - thickness, 0.0f);
    // Scales the outer points towards the centre rather than making a second circle, whose smaller
    // radius could give it fewer points. Radius 20 and thickness 5 scale by 0.75.
    for (auto p : outer)
        inner.push_back(centre + (p - centre) * (innerRadius / radius));
    band(outer, inner, color);
}

// Fills each line with as many words as fit, breaking at spaces only, so a word wider than `width`
// stays whole on a line of its own. Empty text gives one empty line.
std::vector<std::u32string> OverlayPainter::wrapLines(std::u32string_view text, float width,
                                                      GlyphAtlas& atlas) {
    std::vector<std::u32string> lines;
    std::u32string line;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find(U' ', i);
        if (end == std::u32string_view::npos) end = text.size();
        std::u32string word(text.substr(i, end - i));
        std::u32string candidate = line.empty() ? word : line + U' ' + word;
        // Measures the whole line again, not just the new word. At 10 pixels for each character,
        // "aaa bb c" in a width of 60 gives "aaa bb", exactly 60 and so still fitting, and then
        // "c".
        if (!line.empty() && atlas.measure(candidate) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        i = end + 1;
    }
    lines.push_back(line);
    return lines;
}

// The width of the widest line, broken at line breaks only and not wrapped; 0 when there is no
// atlas for the font.
float OverlayPainter::measureText(std::string_view utf8, float pixelSize, FontStyle font) {
    GlyphAtlas* atlas = fonts_.atlas(font, pixelSize);
    if (!atlas) return 0;
    float widest = 0;
    for (const auto& line : splitParagraphs(Utf8::decode(utf8)))
        widest = std::max(widest, atlas->measure(line));
    return widest;
}

void OverlayPainter::text(std::string_view utf8, const Rect& box, const TextStyle& style) {
    GlyphAtlas* atlas = fonts_.atlas(style.font, style.pixelSize);
    if (!atlas || utf8.empty()) return;
    const TextureHandle texture = fonts_.texture(*atlas);
    std::vector<std::u32string> lines;
    // How many characters of the text come before each line: the space or line break that ends a
    // line is not drawn but is still one of the text's characters.
    std::vector<std::size_t> firstOfLine;
    std::size_t counted = 0;
    for (auto& paragraph : splitParagraphs(Utf8::decode(utf8))) {
        if (!style.wrap) {
            firstOfLine.push_back(counted);
            counted += paragraph.size() + 1;
            lines.push_back(std::move(paragraph));
            continue;
        }
        for (auto& line : wrapLines(paragraph, box.width, *atlas)) {
            firstOfLine.push_back(counted);
            // The extra one stands for the space or break after the line: "ab cd" wrapped at its
            // space has lines starting at 0 and 3, so 4 visible characters show "ab" and "c".
            counted += line.size() + 1;
            lines.push_back(std::move(line));
        }
    }

    const float lineHeight = float(atlas->lineHeight()) * style.lineSpacing;
    // Line spacing counts between lines but not after the last: three lines of height 20 at
    // spacing 1.5 take 30 * 2 + 20 = 80.
    const float blockHeight = lineHeight * float(lines.size() - 1) + float(atlas->lineHeight());
    float top = box.y;
    if (style.verticalAlign == TextStyle::VerticalAlign::Middle)
        top = box.y + (box.height - blockHeight) * 0.5f;
    if (style.verticalAlign == TextStyle::VerticalAlign::Bottom) top = box.y + box.height - blockHeight;

    const Color c = faded(style.color);
    std::vector<OverlayVertex> v;
    std::vector<std::uint32_t> indices;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::u32string& line = lines[l];
        // Measured over the whole line, hidden characters included, so centred or right-aligned
        // text doesn't shift while it is being revealed.
        const float width = atlas->measure(line);
        float pen = box.x;
        if (style.align == TextStyle::Align::Center) pen = box.x + (box.width - width) * 0.5f;
        if (style.align == TextStyle::Align::Right) pen = box.x + box.width - width;
        // Only the drawn position is rounded: `top` keeps its fraction, so rounding doesn't add up
        // from line to line.
        pen = std::round(pen);
        const float y = std::round(top);
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (firstOfLine[l] + i >= style.visibleCharacters) break;
            if (i > 0) pen += atlas->kerning(line[i - 1], line[i]);
            const Glyph& g = atlas->glyph(line[i]);
            // A glyph with no picture in the atlas gets no quad but still moves the pen on.
            if (g.inAtlas) {
                // Whole pixels keep the glyphs as sharp as the atlas drew them.
                float x = std::round(pen + g.offsetX);
                auto base = std::uint32_t(v.size());
                // In pixels of the atlas rather than fractions, matching the `true` passed to
                // add() below.
                float u0 = float(g.x), v0 = float(g.y);
                float u1 = float(g.x + g.width), v1 = float(g.y + g.height);
                v.push_back({{x, y}, {u0, v0}, c});
                v.push_back({{x + float(g.width), y}, {u1, v0}, c});
                v.push_back({{x + float(g.width), y + float(g.height)}, {u1, v1}, c});
                v.push_back({{x, y + float(g.height)}, {u0, v1}, c});
                indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
            pen += g.advance;
        }
        top += lineHeight;
    }
    // One add for the whole text, so it joins a single batch; if no glyph gave a quad, add()
    // returns without adding anything.
    list_.add(texture, currentClip(), v, indices, true);
}

} // namespace rd
