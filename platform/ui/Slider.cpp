/*
 * Keeps a slider's value inside its range and converts between that value, its share of the range
 * and a point on the screen. A press or drag becomes a share in moveTo, then passes through
 * setNormalizedValue into setValue, which constrains, stores, draws and announces it. Code that
 * calls setValue joins the same path, while setValueWithoutNotify leaves out the announcement.
 */
#include "platform/ui/Slider.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/CanvasLayout.h"

#include <algorithm>
#include <cmath>

namespace rd {

RD_ENUM(SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom");

RD_COMPONENT(Slider) {
    type.extends<Selectable>()
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("endSnap", &Slider::endSnap)
        .field("direction", &Slider::direction)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .operation("SetValue", &Slider::setValue)
        .operation("SetMinValue", &Slider::setMinValue)
        .operation("SetMaxValue", &Slider::setMaxValue)
        .check([](const Slider& s, std::vector<std::string>& problems) {
            EventBinding::checkAll(s.onValueChanged, s, "onValueChanged", problems);
            // Only equal ends count as a problem: a minimum above the maximum still works, because
            // constrain sorts the two.
            if (s.minValue == s.maxValue)
                problems.push_back(
                    format("its range is empty (minValue and maxValue are both {})", s.minValue));
        });
}

namespace {

bool contains(const Rect& r, Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

} // namespace

float Slider::constrain(float v) const {
    // std::clamp requires its lower bound first, so a range from 10 down to 0 is turned round
    // here.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float newValue) {
    if (!std::isfinite(newValue)) {
        Log::error(format("{}: refused the value {}: not a number", describe(), newValue));
        return;
    }
    const float next = constrain(newValue);
    // Compared after constraining, so a drag beyond an end, or within one whole-number step, tells
    // nobody.
    if (next == value) return;
    // Stored and drawn before anyone is told, so a listener that reads the slider finds the new
    // state.
    value = next;
    refreshVisuals();
    tellValueChanged();
}

void Slider::setValueWithoutNotify(float newValue) {
    if (!std::isfinite(newValue)) return;
    value = constrain(newValue);
    refreshVisuals();
}

void Slider::setMinValue(float newMin) {
    minValue = newMin;
    // Runs the current value through the new range: a value of 3 moves to 5, and tells, when the
    // minimum becomes 5.
    setValue(value);
}

void Slider::setMaxValue(float newMax) {
    maxValue = newMax;
    setValue(value);
}

float Slider::normalizedValue() const {
    // Equal ends would divide by zero below.
    if (minValue == maxValue) return 0;
    return clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float share) {
    setValue(minValue + clamp01(share) * (maxValue - minValue));
}

void Slider::tellValueChanged() {
    EventBinding::callAll(onValueChanged, *this, "onValueChanged", Value(value));
    tell(valueChanged, "value-changed listener", value);
}

// Writes the anchors along the slide axis only. At share 0.3 a left-to-right fill spans 0 to 0.3,
// a right-to-left one 0.7 to 1 with its handle at 0.7.
void Slider::refreshVisuals() {
    const float n = normalizedValue();
    const int axis = horizontal() ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin[axis] = reversed() ? 1 - n : 0;
        fill->anchorMax[axis] = reversed() ? 1 : n;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin[axis] = reversed() ? 1 - n : n;
        handle->anchorMax[axis] = handle->anchorMin[axis];
    }
}

std::optional<Rect> Slider::slideArea() const {
    const GameObject* area = &gameObject();
    if (const RectTransform* handle = handleRect.get(); handle && handle->gameObject().parent())
        area = handle->gameObject().parent();
    else if (const RectTransform* fill = fillRect.get(); fill && fill->gameObject().parent())
        area = fill->gameObject().parent();
    auto placed = CanvasLayout::locate(*area, Screen::width(), Screen::height());
    // moveTo divides by the width or height, so an area without size counts as none.
    if (!placed || placed->pixels.width <= 0 || placed->pixels.height <= 0) return std::nullopt;
    return placed->pixels;
}

void Slider::moveTo(Vec2 p) {
    const auto area = slideArea();
    if (!area) return;
    // Screen y runs downwards, so a vertical share is measured up from the bottom edge: with y 100
    // and height 200, a finger at 150 gives (300 - 150) / 200 = 0.75.
    float share =
        horizontal() ? (p.x - area->x) / area->width : (area->y + area->height - p.y) / area->height;
    if (reversed()) share = 1 - share;
    setNormalizedValue(share);
}

void Slider::onPointerDown(const PointerEvent& event) {
    Selectable::onPointerDown(event);
    if (!isInteractable()) return;
    // Cleared first, so that a press on the track does not inherit the grip of an earlier press.
    grabOffset_ = {0, 0};
    // Taking hold of the handle leaves the value where it is; pressing the track jumps to it.
    if (const RectTransform* handle = handleRect.get()) {
        const auto placed = CanvasLayout::locate(handle->gameObject(), Screen::width(), Screen::height());
        if (placed && contains(placed->pixels, event.position)) {
            // onDrag subtracts this offset, so a handle held off its centre does not jump to
            // centre itself under the finger.
            grabOffset_ = event.position - placed->pixels.center();
            return;
        }
    }
    moveTo(event.position);
}

void Slider::onDrag(const PointerEvent& event) {
    if (!isInteractable()) return;
    moveTo(event.position - grabOffset_);
}

void Slider::onPointerUp(const PointerEvent& event) {
    Selectable::onPointerUp(event);
    if (!isInteractable() || endSnap <= 0) return;
    // Read once, before either snap, so both tests judge where the finger left the value. With
    // endSnap 0.05, a share of 0.97 goes to 1.
    const float share = normalizedValue();
    if (share <= endSnap && share > 0) setNormalizedValue(0);
    if (share >= 1 - endSnap && share < 1) setNormalizedValue(1);
}

} // namespace rd
