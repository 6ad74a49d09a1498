#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <string>

namespace rd {

enum class TextAlignment : int {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text label of the interface, drawn inside its RectTransform with the game's font. Labels
// let the pointer through to what lies under them unless `raycastTarget` is set.
class Label : public Component {
public:
    std::string text;
    float fontSize = 32;
    Color color{1, 1, 1, 1};
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool bold = false;
    bool raycastTarget = false;
    // When `text` is the beginning of this, the label is laid out as this whole text and shows
    // only its first characters: a text being typed keeps every word where it will end up.
    std::string layoutText;

    void setText(std::string newText) { text = std::move(newText); }
};

} // namespace rd
