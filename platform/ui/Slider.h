#pragma once

#include "platform/render/OverlayPainter.h"
#include "platform/ui/EventBinding.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <optional>
#include <vector>

namespace rd {

enum class SliderDirection : int { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between `minValue` and `maxValue` that the finger drags along the slider's direction.
// Its fill stretches from the start to the value and its handle stands at the value (both are
// optional RectTransforms inside a slide area, usually children of the slider; without them the
// slider draws its own track, fill and knob). Every change of the value, by a drag or by code
// through setValue, calls the `onValueChanged` bindings and then the listeners of
// `valueChanged`, with the new value. Code sets the value through setValue, not by writing the
// field, so that the slider can tell.
class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    // A release of the finger within this share of the travel from an end puts the value on that
    // end exactly (0: the value stays where the finger left it).
    float endSnap = 0;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    std::vector<EventBinding> onValueChanged;
    UiEvent<float> valueChanged;

    // Kept inside the range and rounded for whole numbers; tells when the value changes.
    void setValue(float newValue);
    void setValueWithoutNotify(float newValue);
    // A new end of the range keeps the value inside it, telling when that moves the value.
    void setMinValue(float newMin);
    void setMaxValue(float newMax);
    // The value as a share of the range, 0 at the start, 1 at the end.
    float normalizedValue() const;
    void setNormalizedValue(float share);
    bool horizontal() const {
        return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    }
    bool reversed() const {
        return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    }

    // Places the fill and the handle for the value; the interface does it every frame.
    void refreshVisuals();
    // Where the value runs on the screen: the handle's or the fill's parent, else the slider.
    std::optional<Rect> slideArea() const;

    void onEnable() override { refreshVisuals(); }
    void onPointerDown(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;

private:
    float constrain(float v) const;
    void moveTo(Vec2 screenPoint);
    void tellValueChanged();

    Vec2 grabOffset_{0, 0}; // where on the handle the finger holds it
};

} // namespace rd
