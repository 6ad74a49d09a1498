#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rd {

// Where an interface element sits inside its parent's rectangle: anchors (fractions of the
// parent, 0,0 at the bottom left), a pivot inside the element, an offset from the anchor and a
// size added to the anchors' span. The layout keeps its shape when the window is resized.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    struct Rect {
        float x = 0, y = 0, width = 0, height = 0; // bottom-left origin, canvas units
        bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
        Vec2 center() const { return {x + width / 2, y + height / 2}; }
    };
    // This element's rectangle inside `parent`.
    Rect layout(const Rect& parent) const;
};

} // namespace rd
