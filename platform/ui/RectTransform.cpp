/*
 * Turns anchors, pivot, offset and size into an element's rectangle inside its parent's, and
 * registers those five fields by name.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/TypeRegistry.h"

namespace rd {

RD_COMPONENT(RectTransform) {
    type.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

RectTransform::Rect RectTransform::layout(const Rect& parent) const {
    const float left = parent.x + parent.width * anchorMin.x;
    const float bottom = parent.y + parent.height * anchorMin.y;
    const float spanW = parent.width * (anchorMax.x - anchorMin.x);
    const float spanH = parent.height * (anchorMax.y - anchorMin.y);
    Rect r;
    r.width = spanW + sizeDelta.x;
    r.height = spanH + sizeDelta.y;
    // The pivot picks both a point in the anchors' span and the point of the element that lands on
    // it: in a parent 200 wide at x 0, the default fields give 100 - 50 = 50.
    const float anchorX = left + spanW * pivot.x;
    const float anchorY = bottom + spanH * pivot.y;
    r.x = anchorX + anchoredPosition.x - r.width * pivot.x;
    r.y = anchorY + anchoredPosition.y - r.height * pivot.y;
    return r;
}

} // namespace rd
