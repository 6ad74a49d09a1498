/*
 * Draws widgets from rounded rectangles, circles and text, using the state each widget has at the
 * moment of the call and keeping nothing between calls. Fixed sizes are multiplied by the
 * element's scale, and palette colours by the widget's tint. Later shapes cover earlier ones, so
 * the order of the painter calls is part of the look: lip before face, track before fill before
 * knob.
 */
#include "platform/ui/WidgetPainter.h"

#include "platform/render/OverlayPainter.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiPalette.h"

#include <algorithm>

namespace rd {
namespace {

// Channel by channel, so a white tint changes nothing and a tint with opacity 0.5 halves the
// opacity of what is drawn.
Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Reads the value as row * 3 + column: 5 is column 2 and row 1, so right here and middle in
// verticalOf.
TextStyle::Align horizontalOf(TextAlignment a) {
    const int column = static_cast<int>(a) % 3;
    return column == 0   ? TextStyle::Align::Left
           : column == 1 ? TextStyle::Align::Center
                         : TextStyle::Align::Right;
}

TextStyle::VerticalAlign verticalOf(TextAlignment a) {
    const int row = static_cast<int>(a) / 3;
    return row == 0   ? TextStyle::VerticalAlign::Top
           : row == 1 ? TextStyle::VerticalAlign::Middle
                      : TextStyle::VerticalAlign::Bottom;
}

} // namespace

void WidgetPainter::button(OverlayPainter& painter, const Button& button, const CanvasElement& at) {
    const Rect r = at.pixels;
    // At most a tenth of the height: at scale 1 a button 30 high gets a lip of 3, one 60 high a
    // lip of 4.
    const float lip = std::min(4 * at.scale, r.height * 0.1f);
    const float radius = std::min(r.height / 2, 14 * at.scale);
    const Color tint = button.tint();
    // A raised face on a darker lip; pressing pushes the face down onto it. A see-through
    // (disabled) button lies flat, so that the lip does not show through its face.
    const float sink = button.isPressed() ? lip * 0.75f : 0;
    if (tint.a >= 1)
        painter.roundedRect({r.x, r.y + lip, r.width, r.height - lip}, radius,
                            times(UiPalette::kEmber, tint));
    // The face is shorter than the button by the lip, so it has room to sink. With a lip of 4 a
    // pressed face moves down 3 and leaves 1 showing.
    painter.roundedRect({r.x, r.y + sink, r.width, r.height - lip}, radius, times(UiPalette::kAmber, tint));
}

void WidgetPainter::slider(OverlayPainter& painter, const Slider& slider, const CanvasElement& at) {
    const Rect r = at.pixels;
    const bool horizontal = slider.horizontal();
    const float length = horizontal ? r.width : r.height;
    const float cross = horizontal ? r.height : r.width;
    const float knob = std::min(cross / 2, 18 * at.scale);
    const float thickness = std::clamp(cross * 0.3f, 4 * at.scale, 14 * at.scale);
    const Color tint = slider.tint();
    // The track runs between the knob's two end positions so that the knob never leaves it.
    const float start = knob, span = std::max(0.0f, length - 2 * knob);
    const float n = slider.normalizedValue();
    // For a horizontal slider of 200 by 40 at scale 1 the knob's radius is 18 and the span 164: a
    // value of 0.25 lies at 18 + 41 = 59, or at 18 + 123 = 141 when reversed.
    const float along = slider.reversed() ? start + span * (1 - n) : start + span * n;
    // Turns a distance along the track into a point on its centre line. A vertical slider measures
    // from the bottom edge, so a greater distance has a smaller y.
    auto point = [&](float t) {
        return horizontal ? Vec2(r.x + t, r.y + r.height / 2) : Vec2(r.x + r.width / 2, r.y + r.height - t);
    };
    // The band reaches half a thickness past both points, so that its round ends are centred on
    // them. When vertical, the top comes from b, the greater distance.
    auto bar = [&](float from, float to) {
        const Vec2 a = point(std::min(from, to)), b = point(std::max(from, to));
        const Rect band =
            horizontal ? Rect{a.x - thickness / 2, a.y - thickness / 2, b.x - a.x + thickness, thickness}
                       : Rect{a.x - thickness / 2, b.y - thickness / 2, thickness, a.y - b.y + thickness};
        painter.roundedRect(band, thickness / 2, times(UiPalette::kSteel, tint));
    };
    bar(start, start + span);
    // A reversed slider fills from the far end back to the knob; ordering the two ends by min and
    // max keeps the rectangle's length from turning negative.
    const float fillFrom = slider.reversed() ? start + span : start;
    const Vec2 a = point(std::min(fillFrom, along)), b = point(std::max(fillFrom, along));
    const Rect fill = horizontal
                          ? Rect{a.x - thickness / 2, a.y - thickness / 2, b.x - a.x + thickness, thickness}
                          : Rect{a.x - thickness / 2, b.y - thickness / 2, thickness, a.y - b.y + thickness};
    painter.roundedRect(fill, thickness / 2, times(UiPalette::kAmber, tint));
    const Vec2 centre = point(along);
    painter.circle(centre, knob, times(UiPalette::kSun, tint));
    painter.ring(centre, knob, std::max(1.5f, 2.5f * at.scale), times(UiPalette::kCream, tint));
}

void WidgetPainter::toggle(OverlayPainter& painter, const Toggle& toggle, const CanvasElement& at) {
    const Rect r = at.pixels;
    // The track keeps a shape of 1.8 to 1: in 90 by 60 it is 50 high and starts 5 below the top.
    // Spare width is left on the right.
    const float height = std::min(r.height, r.width / 1.8f);
    const Rect track{r.x, r.y + (r.height - height) / 2, height * 1.8f, height};
    const Color tint = toggle.tint();
    painter.roundedRect(track, height / 2, times(toggle.isOn ? UiPalette::kAmber : UiPalette::kSteel, tint));
    // The knob's centre is half a height from the track's end, so this margin is the same at the
    // end, above and below.
    const float knob = height / 2 - std::max(2.0f, 3 * at.scale);
    const Vec2 centre{toggle.isOn ? track.x + track.width - height / 2 : track.x + height / 2,
                      track.y + height / 2};
    painter.circle(centre, knob, times(UiPalette::kCream, tint));
}

void WidgetPainter::inputField(OverlayPainter& painter, const InputField& field, const CanvasElement& at) {
    const Rect r = at.pixels;
    const Color tint = field.tint();
    if (!field.graphic()) {
        const float radius = std::min(r.height / 2, 10 * at.scale);
        painter.roundedRect(r, radius, times(UiPalette::kNight, tint));
        const Color edge = field.isFocused() ? UiPalette::kSun : UiPalette::kSteel;
        painter.roundedRectOutline(r, radius, std::max(1.0f, 2 * at.scale), times(edge, tint));
    }
    const float pad = 12 * at.scale;
    const Rect inner{r.x + pad, r.y, std::max(0.0f, r.width - 2 * pad), r.height};
    const bool empty = field.text.empty();
    TextStyle style;
    style.pixelSize = field.fontSize * at.scale;
    style.color = times(empty ? field.placeholderColor : field.textColor, tint);
    style.align = horizontalOf(field.alignment);
    style.verticalAlign = verticalOf(field.alignment);
    const std::string& shown = empty ? field.placeholder : field.text;
    // An empty field counts as width 0, which puts the caret where typing will start and not after
    // the placeholder.
    const float width = empty ? 0 : painter.measureText(field.text, style.pixelSize);
    // Text longer than the box keeps its end, where the caret is, in sight.
    if (width > inner.width) style.align = TextStyle::Align::Right;
    // Cuts overlong text at the padding; without the matching popClip at the end, later drawing
    // would be cut as well.
    painter.pushClip(inner);
    if (!shown.empty()) painter.text(shown, inner, style);
    if (field.caretVisible()) {
        // The caret follows the end of the text: with an inner width of 200 and text 80 wide it is
        // 80 from the left edge when left-aligned, 140 when centred and 200 when right-aligned.
        float x = inner.x + std::min(width, inner.width);
        if (style.align == TextStyle::Align::Center) x = inner.x + (inner.width + width) / 2;
        if (style.align == TextStyle::Align::Right) x = inner.x + inner.width;
        const float height = style.pixelSize * 1.15f;
        const float caretWidth = std::max(2.0f, 2 * at.scale);
        // Held back by its own width at the right edge, where the clip would otherwise hide it.
        painter.rect({std::min(x, inner.x + inner.width - caretWidth), r.y + (r.height - height) / 2,
                      caretWidth, height},
                     times(field.textColor, tint));
    }
    painter.popClip();
}

} // namespace rd
